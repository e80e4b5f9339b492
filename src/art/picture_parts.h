#pragma once
// The drawings of the built-in pictures, one function per picture, and the pieces they share.
#include <string_view>

#include "art/picture_canvas.h"
#include "art/picture_words.h"
#include "platform/picture.h"

namespace tavo::art {

Picture drawBackground(const PictureWords& words);  // BITMAP_TLO
Picture drawTiles();           // BITMAP_KRATKA
Picture drawBombs();           // BITMAP_BOMBA
Picture drawBonusButtons();    // BITMAP_BONUSY
Picture drawStreakBar();       // BITMAP_PASEK
Picture drawMouse();           // BITMAP_MYSZ
Picture drawWarningIcon();     // BITMAP_UWAGA
Picture drawQuestionIcon();    // BITMAP_PYTANIE
Picture drawSymbols();         // BITMAP_SYMBOLE
// The splash and the about picture show the version of the build, e.g. "1.0.0".
Picture drawSplash(std::string_view version, const PictureWords& words);  // BITMAP_WCZ
Picture drawAbout(std::string_view version, const PictureWords& words);   // BITMAP_ABOUT

// The board square of the given tint (0 grey, 1 pink, 2 blue, 3 violet), 44 × 44, opaque.
Layer drawTile(int tint);

}  // namespace tavo::art

#pragma once
// The drawings of the built-in pictures, one function per picture, and the pieces they share.
#include "art/picture_canvas.h"
#include "platform/picture.h"

namespace tavo::art {

Picture drawBackground();      // BITMAP_TLO
Picture drawTiles();           // BITMAP_KRATKA
Picture drawBombs();           // BITMAP_BOMBA
Picture drawBonusButtons();    // BITMAP_BONUSY
Picture drawStreakBar();       // BITMAP_PASEK
Picture drawMouse();           // BITMAP_MYSZ
Picture drawSplash();          // BITMAP_WCZ
Picture drawAbout();           // BITMAP_ABOUT

// The board square of the given tint (0 grey, 1 pink, 2 blue, 3 violet), 44 × 44, opaque.
Layer drawTile(int tint);

}  // namespace tavo::art

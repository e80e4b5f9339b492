#include "art/picture_balls.h"
#include "art/picture_parts.h"
#include "art/pictures.h"

// The version is the project's, given by the build.
#ifndef TAVO_VERSION
#error "TAVO_VERSION must be defined by the build"
#endif

namespace tavo::art {

const std::vector<PictureRecipe>& allPictures() {
  // The pictures without words ignore them.
  const auto plain = [](Picture (*draw)()) { return [draw](const PictureWords&) { return draw(); }; };
  static const std::vector<PictureRecipe> recipes = {
      {"BITMAP_TLO", drawBackground, true},
      {"BITMAP_KRATKA", plain(drawTiles)},
      {"BITMAP_BOMBA", plain(drawBombs)},
      {"BITMAP_BONUSY", plain(drawBonusButtons)},
      {"BITMAP_PASEK", plain(drawStreakBar)},
      {"BITMAP_MYSZ", plain(drawMouse)},
      {"BITMAP_KULKI", [](const PictureWords&) { return drawBallSheet(BallBody::Red); }},
      {"BITMAP_JOKER", [](const PictureWords&) { return drawBallSheet(BallBody::Pearl); }},
      {"BITMAP_WCZ", [](const PictureWords& words) { return drawSplash(TAVO_VERSION, words); }, true},
      {"BITMAP_ABOUT", [](const PictureWords& words) { return drawAbout(TAVO_VERSION, words); }, true},
      {"BITMAP_UWAGA", plain(drawWarningIcon)},
      {"BITMAP_PYTANIE", plain(drawQuestionIcon)},
      {"BITMAP_SYMBOLE", plain(drawSymbols)},
      // The pointer shape that leaves only the large cursor sprite to be seen: wholly transparent.
      {"cursor_pusty", [](const PictureWords&) { return Picture(32, 32); }},
  };
  return recipes;
}

}  // namespace tavo::art

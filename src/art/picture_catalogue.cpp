#include "art/picture_balls.h"
#include "art/picture_parts.h"
#include "art/pictures.h"

// The version is the project's, given by the build.
#ifndef TAVO_VERSION
#error "TAVO_VERSION must be defined by the build"
#endif

namespace tavo::art {

const std::vector<PictureRecipe>& allPictures() {
  static const std::vector<PictureRecipe> recipes = {
      {"BITMAP_TLO", drawBackground},
      {"BITMAP_KRATKA", drawTiles},
      {"BITMAP_BOMBA", drawBombs},
      {"BITMAP_BONUSY", drawBonusButtons},
      {"BITMAP_PASEK", drawStreakBar},
      {"BITMAP_MYSZ", drawMouse},
      {"BITMAP_KULKI", [] { return drawBallSheet(BallBody::Red); }},
      {"BITMAP_JOKER", [] { return drawBallSheet(BallBody::Pearl); }},
      {"BITMAP_WCZ", [] { return drawSplash(TAVO_VERSION); }},
      {"BITMAP_ABOUT", [] { return drawAbout(TAVO_VERSION); }},
      {"BITMAP_UWAGA", drawWarningIcon},
      {"BITMAP_PYTANIE", drawQuestionIcon},
      {"BITMAP_SYMBOLE", drawSymbols},
      // The pointer shape that leaves only the large cursor sprite to be seen: wholly transparent.
      {"cursor_pusty", [] { return Picture(32, 32); }},
  };
  return recipes;
}

}  // namespace tavo::art

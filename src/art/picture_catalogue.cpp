#include "art/pictures.h"

namespace tavo::art {

// Stand-ins of the right sizes until the drawings land.
const std::vector<PictureRecipe>& allPictures() {
  static const std::vector<PictureRecipe> recipes = {
      {"BITMAP_TLO", [] { return Picture(640, 480); }},
      {"BITMAP_KRATKA", [] { return Picture(44, 176); }},
      {"BITMAP_BOMBA", [] { return Picture(40, 1760); }},
      {"BITMAP_BONUSY", [] { return Picture(92, 600); }},
      {"BITMAP_PASEK", [] { return Picture(33, 196); }},
      {"BITMAP_MYSZ", [] { return Picture(40, 80); }},
      {"BITMAP_KULKI", [] { return Picture(40, 10560); }},
      {"BITMAP_JOKER", [] { return Picture(40, 10560); }},
      {"BITMAP_WCZ", [] { return Picture(340, 171); }},
      {"BITMAP_ABOUT", [] { return Picture(400, 300); }},
  };
  return recipes;
}

}  // namespace tavo::art

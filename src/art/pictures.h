#pragma once
// The generator of the built-in pictures: each is drawn procedurally at its fixed size.
#include <functional>
#include <string>
#include <vector>

#include "art/picture_words.h"
#include "platform/picture.h"

namespace tavo::art {

struct PictureRecipe {
  std::string name;  // resource name, e.g. "BITMAP_TLO"
  std::function<Picture(const PictureWords&)> draw;
  // Drawn with words: drawn again for every other language, as <name>_<language>.
  bool worded = false;
};

const std::vector<PictureRecipe>& allPictures();

}  // namespace tavo::art

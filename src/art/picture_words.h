#pragma once
// The words drawn into the pictures (the playing screen's labels, the splash, the about picture),
// in one language. The Polish ones are the source texts of the game's catalogue: the generator
// draws the pictures once with them and once more for every language of the catalogue.
#include <functional>
#include <string>

namespace tavo::art {

struct PictureWords {
  std::string score, next, streak;           // the labels of the playing screen
  std::string loading, version;              // the splash; version with the place {1}
  std::string kind, credits, clickToClose;   // the about picture
};

// Each word as `translate` gives it for its Polish text.
PictureWords pictureWords(const std::function<std::string(const char*)>& translate);
PictureWords polishPictureWords();

}  // namespace tavo::art

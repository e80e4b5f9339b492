#pragma once
// The synthesiser of the built-in recordings: each is made at its fixed format and length.
#include <functional>
#include <string>
#include <vector>

#include "platform/wave.h"

namespace tavo::art {

struct RecordingRecipe {
  std::string name;  // resource name, e.g. "SOUND_3", "VOICE_hmm"
  std::function<Wave()> make;
};

const std::vector<RecordingRecipe>& allRecordings();

}  // namespace tavo::art

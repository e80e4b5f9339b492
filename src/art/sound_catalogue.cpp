#include "art/sounds.h"

namespace tavo::art {

namespace {
Wave silence(double seconds, int bits) {
  Wave w;
  w.bitsPerSample = bits;
  w.samples.assign(static_cast<std::size_t>(seconds * 22050), 0);
  return w;
}
}  // namespace

// Silent stand-ins of the right formats and lengths until the synthesis lands.
const std::vector<RecordingRecipe>& allRecordings() {
  static const std::vector<RecordingRecipe> recipes = [] {
    const double lengths[21] = {0.031, 0.038, 0.948, 0.638, 0.550, 2.122, 0.939, 1.335, 1.506, 1.011, 0.409,
                                1.873, 0.189, 1.373, 0.933, 0.606, 1.126, 0.526, 1.275, 0.577, 1.179};
    std::vector<RecordingRecipe> r;
    for (int i = 0; i < 21; ++i)
      r.push_back({"SOUND_" + std::to_string(i), [len = lengths[i]] { return silence(len, 8); }});
    r.push_back({"VOICE_ziew", [] { return silence(1.883, 8); }});
    r.push_back({"VOICE_mrug", [] { return silence(0.302, 16); }});
    r.push_back({"VOICE_wee", [] { return silence(0.949, 8); }});
    r.push_back({"VOICE_hop", [] { return silence(0.237, 16); }});
    r.push_back({"VOICE_hmm", [] { return silence(0.459, 16); }});
    return r;
  }();
  return recipes;
}

}  // namespace tavo::art

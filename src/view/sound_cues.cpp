// The sound cues: the gate every play goes through, and switching sound on and off.
#include <array>
#include <string>

#include "art/resources.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

constexpr int kCueCount = 21;
constexpr int kLoopedCue = 10;
constexpr std::array<const char*, 5> kVoiceNames = {"ziew", "mrug", "wee", "hop", "hmm"};

// The bytes are released only after decodeWav has read them; a sound that does not decode gives a
// null wave.
std::shared_ptr<const Wave> builtinWave(const std::string& name) {
  const auto bytes = builtinResource(name);
  auto wave = decodeWav(bytes);
  releaseBuiltinResource(bytes);
  return wave ? std::make_shared<const Wave>(std::move(*wave)) : nullptr;
}

}  // namespace

// The order of adding is the index used to play: SOUND_0 becomes item 0. A sound without a wave is
// still added, so the later ones keep their places.
void TForm1::loadWaveLists() {
  for (int i = 0; i < kCueCount; ++i) Sound.add("", builtinWave("SOUND_" + std::to_string(i)), i == kLoopedCue);
  for (const char* name : kVoiceNames) soundn.add(name, builtinWave(std::string("VOICE_") + name));
}

void TForm1::graj(WaveItem& item, bool animationVolume) {
  if (!options.soundOn) return;
  item.volume = animationVolume ? options.animVolume : options.otherVolume;
  host.audio().play(item);
}

// A device that fails to initialize turns the option back off, so finalize runs in the same call
// and soundChecked shows the final state.
void TForm1::ActionDzwiekExecute() {
  options.soundOn = options.soundOn ? 0 : 1;
  AudioDevice& device = host.audio();
  if (options.soundOn && !device.initialized()) {
    if (!device.initialize()) options.soundOn = 0;
  }
  if (!options.soundOn) device.finalize();
  soundChecked = options.soundOn != 0;
}

}  // namespace tavo

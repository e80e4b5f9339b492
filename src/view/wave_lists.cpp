#include "view/wave_lists.h"

#include <memory>
#include <string>

#include "platform/resources.h"
#include "rules/sound_cue.h"

namespace tavo {

namespace {

// A built-in recording stays in the program's own pages (read in when it plays); only one that is
// not mono 8-bit is decoded into memory, and its pages let go.
std::shared_ptr<const Wave> builtinWave(const std::string& name) {
  const auto bytes = builtinResource(name);
  auto wave = decodeWavInPlace(bytes);
  if (!wave || !wave->samples.empty()) releaseBuiltinResource(bytes);
  return wave ? std::make_shared<const Wave>(std::move(*wave)) : nullptr;
}

}  // namespace

void loadWaveLists(WaveList& sound, WaveList& soundn) {
  for (int i = 0; i < kSoundCueCount; ++i)
    sound.add("", builtinWave("SOUND_" + std::to_string(i)), i == cueIndex(kLoopedCue));
  for (const char* name : kFaceVoiceNames) soundn.add(name, builtinWave(std::string("VOICE_") + name));
}

void playGated(const GameOptions& options, AudioDevice& device, WaveItem& item, bool animationVolume) {
  if (!options.soundOn) return;
  item.volume = animationVolume ? options.animVolume : options.otherVolume;
  device.play(item);
}

bool toggleSound(GameOptions& options, AudioDevice& device) {
  options.soundOn = options.soundOn ? 0 : 1;
  if (options.soundOn && !device.initialized()) {
    if (!device.initialize()) options.soundOn = 0;
  }
  if (!options.soundOn) device.finalize();
  return options.soundOn != 0;
}

}  // namespace tavo

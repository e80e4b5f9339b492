#pragma once
// The sound device over SDL audio, mixing through our own mixer. The device rests (paused) while
// nothing sounds; the host lets it know now and then that it may.
#include <memory>

#include "platform/audio.h"

namespace tavo {

class SdlAudio : public AudioDevice {
 public:
  // Pauses the device if nothing sounds any more; cheap when there is nothing to do.
  virtual void rest() = 0;
};

std::unique_ptr<SdlAudio> makeSdlAudioDevice();

}  // namespace tavo

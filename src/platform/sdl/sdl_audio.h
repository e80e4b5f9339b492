#pragma once
// The sound device over SDL audio, mixing through our own mixer. Its stream is open only while
// something sounds (see AudioStream); the host lets it know now and then that it may rest.
#include <memory>

#include "platform/audio.h"

namespace tavo {

class SdlAudio : public AudioDevice {
 public:
  // Lets the stream go after a silence, or when its device is lost; cheap when there is nothing
  // to do. Returns the milliseconds until it should be called again, -1 when it need not be.
  virtual int rest() = 0;
};

std::unique_ptr<SdlAudio> makeSdlAudioDevice();

}  // namespace tavo

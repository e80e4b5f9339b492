#pragma once
// The sound device over SDL audio, mixing through our own mixer.
#include <memory>

#include "platform/audio.h"

namespace tavo {

std::unique_ptr<AudioDevice> makeSdlAudioDevice();

}  // namespace tavo

#include "platform/sdl/sdl_audio.h"

namespace tavo {

namespace {
// Stand-in until the mixer lands: no device.
class NoAudioDevice : public AudioDevice {
 public:
  bool initialize() override { return false; }
  void finalize() override {}
  bool initialized() const override { return false; }
  void play(const WaveItem&) override {}
  void stop(const WaveItem&) override {}
};
}  // namespace

std::unique_ptr<AudioDevice> makeSdlAudioDevice() { return std::make_unique<NoAudioDevice>(); }

}  // namespace tavo

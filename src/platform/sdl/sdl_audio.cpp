#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/mixer.h"

namespace tavo {

namespace {

// The device rate we ask for; SDL may give its own native rate instead, which the mixer adopts.
constexpr int kWantedRate = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// An item is known by its list and its place in it, so that a copy of the item stops the
// voices of the original too.
Mixer::Key keyOf(const WaveItem& item) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  const auto feed = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (char c : std::string_view(item.list)) feed(static_cast<unsigned char>(c));
  feed(0);
  for (int i = 0; i < 4; ++i) feed(static_cast<unsigned char>(static_cast<std::uint32_t>(item.index) >> (8 * i)));
  return h;
}

// Standard error points to /dev/null while it lives (the start-up runs on one thread).
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudioDevice final : public SdlAudio, private PausingMixer::Device {
 public:
  ~SdlAudioDevice() override { finalize(); }

  bool initialize() override {
    if (device_) return true;
    // The sound libraries under SDL report a missing device on the terminal; without one the
    // game stays silent about it.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // The device opens paused, and stays so until the first play: the callback runs only once
    // the mixer exists.
    PausingMixer::Device& device = *this;
    mixer_ = std::make_unique<PausingMixer>(device, have.freq, kChannels);
    return true;
  }

  void finalize() override {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool initialized() const override { return device_ != 0; }

  void play(const WaveItem& item) override {
    if (!device_ || !item.wave) return;
    mixer_->play(item.wave, keyOf(item), item.volume, item.frequency, item.looped);
  }

  void stop(const WaveItem& item) override {
    if (!device_) return;
    mixer_->stop(keyOf(item));
  }

  void rest() override {
    if (mixer_) mixer_->rest();
  }

 private:
  void lock() override { SDL_LockAudioDevice(device_); }
  void unlock() override { SDL_UnlockAudioDevice(device_); }
  void pause(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  static void SDLCALL feed(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kChannels);
    device->mixer_->fill(reinterpret_cast<std::int16_t*>(stream), frames);
  }

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<PausingMixer> mixer_;
};

}  // namespace

std::unique_ptr<SdlAudio> makeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace tavo

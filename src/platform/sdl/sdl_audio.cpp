#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/hash.h"
#include "platform/audio_stream.h"

namespace tavo {

namespace {

// The device rate we ask for; SDL may give its own native rate instead, which the mixer adopts.
constexpr int kWantedRate = 44100;
constexpr int kChannels = 2;
// About 12 ms at 44.1 kHz. A cue waits for the next buffer and then for the one the server holds
// (SDL asks PulseAudio for a target of one buffer): 12 to 24 ms and the card's own. 256 frames
// would halve that and double what the stream costs the server while it is open.
constexpr Uint16 kBufferFrames = 512;

// An item is known by its list and its place in it, so that a copy of the item stops the
// voices of the original too.
Mixer::Key keyOf(const WaveItem& item) {
  Fnv1a hash;
  for (char c : std::string_view(item.list)) hash.feed(static_cast<unsigned char>(c));
  hash.feed(0);
  for (int i = 0; i < 4; ++i) hash.feed(static_cast<unsigned char>(static_cast<std::uint32_t>(item.index) >> (8 * i)));
  return hash.value();
}

// Standard error points to /dev/null while it lives (no other thread of the game writes to it).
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

// What a mixer shows of the stream and a desktop's policies (ducking, routing) go by: its
// application.name, media.name and media.role. SDL names both and, on PipeWire, gives the role;
// its PulseAudio backend gives no role, which libpulse takes from the environment (PULSE_PROP)
// for the connections SDL makes when its audio starts and when it opens a device, and the server
// passes on to the connection's streams. The player's own properties there come after, so they
// win; the environment is as it was once the device is open, so that nothing the game starts
// later inherits the role.
constexpr const char* kApplicationName = "Tavo";
constexpr const char* kStreamName = "Tavo";
constexpr const char* kStreamRole = "game";

void nameTheStream() {
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationName);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kStreamRole);
}

class PulseStreamRole {
 public:
  PulseStreamRole() {
    if (const char* own = std::getenv("PULSE_PROP")) saved_ = own;
    std::string properties = std::string("media.role=") + kStreamRole;
    if (saved_) properties += " " + *saved_;
    ::setenv("PULSE_PROP", properties.c_str(), 1);
  }
  ~PulseStreamRole() {
    if (saved_)
      ::setenv("PULSE_PROP", saved_->c_str(), 1);
    else
      ::unsetenv("PULSE_PROP");
  }
  PulseStreamRole(const PulseStreamRole&) = delete;
  PulseStreamRole& operator=(const PulseStreamRole&) = delete;

 private:
  std::optional<std::string> saved_;
};

class SdlAudioDevice final : public SdlAudio, private AudioStream::Device {
 public:
  SdlAudioDevice() : stream_(static_cast<AudioStream::Device&>(*this), kChannels) {}
  ~SdlAudioDevice() override {
    fadeOutAndClose();
    quitSubsystem();
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Sound is on when a stream could be opened; it is let go again when nothing sounds.
  bool initialize() override {
    if (on_) return true;
    on_ = stream_.open();
    if (!on_) quitSubsystem();
    return on_;
  }

  // What sounds fades out; the stream and the audio subsystem go once the fade has played.
  void finalize() override {
    if (!on_) return;
    on_ = false;
    stream_.stopAll();
    rest();
  }

  bool initialized() const override { return on_; }

  void play(const WaveItem& item) override {
    if (!on_ || !item.wave) return;
    stream_.play(item.wave, keyOf(item), item.volume, item.frequency, item.looped);
  }

  void stop(const WaveItem& item) override {
    if (!on_) return;
    stream_.stop(keyOf(item));
  }

  int rest() override {
    const int wait = stream_.rest();
    if (!on_ && !stream_.isOpen()) quitSubsystem();
    return wait;
  }

 private:
  // --- AudioStream::Device ----------------------------------------------------------------------
  int open() override {
    // The sound libraries under SDL report a missing device on the terminal; without one the
    // game stays silent about it.
    const QuietStandardError quiet;
    // An audio subsystem still up from an earlier stream may hold a connection to a sound server
    // that has since restarted: it is started afresh once before giving up.
    const bool wasUp = subsystemUp_;
    if (const int rate = openDevice()) return rate;
    quitSubsystem();
    return wasUp ? openDevice() : 0;
  }

  void start() override { SDL_PauseAudioDevice(device_, 0); }

  void close() override {
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
    // The connection to a server that went away is of no more use.
    if (lost_) quitSubsystem();
    lost_ = false;
  }

  bool lost() override {
    lost_ = lost_ || SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
    return lost_;
  }

  void lock() override { SDL_LockAudioDevice(device_); }
  void unlock() override { SDL_UnlockAudioDevice(device_); }

  // ------------------------------------------------------------------------------------------------
  // The device's rate, 0 when none opens.
  int openDevice() {
    nameTheStream();
    const PulseStreamRole role;
    if (!subsystemUp_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
      subsystemUp_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    return device_ ? have.freq : 0;
  }

  void quitSubsystem() {
    if (!subsystemUp_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }

  // At the end, a sound still playing fades out first (for at most a moment).
  void fadeOutAndClose() {
    stream_.stopAll();
    for (int waited = 0; stream_.rest() >= 0 && waited < 2 * AudioStream::kStoppedReleaseMilliseconds; waited += 10)
      SDL_Delay(10);
    stream_.close();
  }

  static void SDLCALL feed(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kChannels);
    device->stream_.fill(reinterpret_cast<std::int16_t*>(stream), frames);
  }

  AudioStream stream_;
  SDL_AudioDeviceID device_ = 0;
  bool on_ = false;
  bool subsystemUp_ = false;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<SdlAudio> makeSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace tavo

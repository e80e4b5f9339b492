#pragma once
// Our software mixer: up to kMaxVoices mono recordings sounding at once, each with its own
// volume, playback rate and loop flag, mixed to 16-bit output. A mix louder than 3/4 of full
// scale is saturated with a soft knee, never wrapped or cut flat.
//
// Output: `channels` interleaved 16-bit signed samples per frame at `outputRate` frames per
// second; with 2 channels both carry the same (centred) mix. A voice advances through its
// recording by playbackRate / outputRate samples per output frame, with linear interpolation,
// so a 22050 Hz recording played at 22050 Hz keeps its pitch and length at any output rate.
//
// A voice stopped before its end (stop(), stopAll(), or giving way to a newer one over the cap)
// fades out over kFadeMilliseconds instead of being cut mid-wave, which would click. A fading
// voice no longer counts as playing, nor against the cap.
//
// Not thread-safe: the device that runs mix() on its audio thread locks around the other calls.
// mix() never allocates.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/wave.h"

namespace tavo {

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  // Slots beyond the cap for voices fading out; when they are all taken too, the fading voice
  // nearest its end is cut.
  static constexpr int kFadingVoices = 16;
  static constexpr int kFadeMilliseconds = 5;
  // Volumes at or below this many hundredths of a decibel are silent.
  static constexpr int kSilentVolume = -10000;
  // What identifies the item a voice plays, for stopping it.
  using Key = std::uint64_t;

  explicit Mixer(int outputRate = 44100, int channels = 2);

  // The linear gain of a volume in hundredths of a decibel: 10^(volume / 2000); 0 and above
  // is full, kSilentVolume and below is silence.
  static double gainOf(int volume);

  // Starts a further voice of `wave` at `volume`, playing it at `frequency` samples per second
  // (0: the wave's own rate), round and round when `looped`. When every voice is busy, the one
  // that started longest ago gives way, one-shots before loops. An empty or missing wave plays
  // nothing.
  void play(std::shared_ptr<const Wave> wave, Key key, int volume, int frequency, bool looped);
  // Fades out every voice of the item.
  void stop(Key key);
  void stopAll();
  // Every voice stops at once, fading or not (for a stream that is gone).
  void clear();
  // The rate of a device opened again; the voices keep their pitch.
  void setOutputRate(int outputRate);

  // Adds all voices into `frames` frames of `out` (channels() samples each), overwriting it.
  void mix(std::int16_t* out, int frames);

  // Voices that play and are not fading out.
  int voiceCount() const;
  bool playing(Key key) const;
  // No voice sounds, not even fading: mix() gives silence.
  bool silent() const;
  int outputRate() const { return outputRate_; }
  int fadeFrames() const { return outputRate_ * kFadeMilliseconds / 1000; }
  int channels() const { return channels_; }

 private:
  static constexpr int kChunk = 256;  // frames mixed at a time into the accumulator
  struct Voice {
    std::shared_ptr<const Wave> wave;  // keeps the samples alive while they play
    const std::int16_t* data = nullptr;       // the samples, 16-bit signed
    const std::uint8_t* storedBytes = nullptr;  // or 8-bit unsigned
    std::uint64_t length = 0;    // samples
    std::uint64_t position = 0;  // 32.32 fixed point, in samples
    std::uint64_t step = 0;      // 32.32 fixed point, per output frame
    int rate = 0;                // playback rate, samples per second
    float gain = 0.0f;
    int fadeLeft = 0;            // frames until a fading voice is silent; 0: not fading
    float fadeStep = 0.0f;       // gain lost per frame while fading
    bool looped = false;
    bool active = false;
    Key key = 0;
    std::uint64_t started = 0;  // order of starting, to find the oldest
  };

  static bool sounding(const Voice& v) { return v.active && v.fadeLeft == 0; }
  Voice* slotForPlay();
  void fadeOut(Voice& v) const;
  void setStep(Voice& v) const;
  static void render(Voice& v, float* acc, int frames);
  template <typename Sample>
  static void renderSamples(Voice& v, const Sample* data, float* acc, int frames);

  int outputRate_;
  int channels_;
  std::uint64_t plays_ = 0;
  std::array<Voice, kMaxVoices + kFadingVoices> voices_{};
  std::array<float, kChunk> acc_{};
};

}  // namespace tavo

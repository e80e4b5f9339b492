#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {
constexpr double kFixedOne = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr int kMinRate = 100, kMaxRate = 200000;
constexpr int kMinOutputRate = 8000, kMaxOutputRate = 384000;

// Up to the knee the mix passes unchanged; above it, it bends smoothly towards full scale
// instead of being cut flat, so that many loud voices at once distort gently.
constexpr float kKnee = 24576.0f, kHeadroom = 32767.0f - kKnee;
float saturate(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + kHeadroom * std::tanh((a - kKnee) / kHeadroom);
  return std::min(bent, 32767.0f) * (x < 0 ? -1.0f : 1.0f);
}
}  // namespace

Mixer::Mixer(int outputRate, int channels)
    : outputRate_(std::clamp(outputRate, kMinOutputRate, kMaxOutputRate)), channels_(channels == 1 ? 1 : 2) {}

double Mixer::gainOf(int volume) {
  if (volume <= kSilentVolume) return 0.0;
  if (volume >= 0) return 1.0;
  return std::pow(10.0, volume / 2000.0);
}

// Over the cap the oldest sounding voice gives way, a one-shot before a loop, so that a loop that
// is meant to run until it is stopped is not lost to a burst of short sounds. It fades out in a
// slot of its own; the new voice takes a free slot, or the fading voice nearest its end.
Mixer::Voice* Mixer::slotForPlay() {
  if (voiceCount() >= kMaxVoices) {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
      if (!sounding(v)) continue;
      if (!oldest || (v.looped != oldest->looped ? !v.looped : v.started < oldest->started)) oldest = &v;
    }
    fadeOut(*oldest);
  }
  Voice* nearestEnd = nullptr;
  for (Voice& v : voices_) {
    if (!v.active) return &v;
    if (!sounding(v) && (!nearestEnd || v.fadeLeft < nearestEnd->fadeLeft)) nearestEnd = &v;
  }
  return nearestEnd;
}

void Mixer::fadeOut(Voice& v) const {
  if (!sounding(v)) return;
  v.fadeLeft = std::max(fadeFrames(), 1);
  v.fadeStep = v.gain / static_cast<float>(v.fadeLeft);
}

void Mixer::setStep(Voice& v) const {
  v.step = static_cast<std::uint64_t>(static_cast<double>(v.rate) / outputRate_ * kFixedOne);
}

void Mixer::play(std::shared_ptr<const Wave> wave, Key key, int volume, int frequency, bool looped) {
  if (!wave || wave->length() == 0) return;
  Voice* slot = slotForPlay();
  slot->data = wave->samples.empty() ? nullptr : wave->samples.data();
  slot->storedBytes = wave->samples.empty() ? wave->storedBytes.data() : nullptr;
  slot->length = std::min<std::uint64_t>(wave->length(), 0x7FFFFFFFu);
  slot->rate = std::clamp(frequency > 0 ? frequency : wave->sampleRate, kMinRate, kMaxRate);
  slot->wave = std::move(wave);
  slot->position = 0;
  setStep(*slot);
  slot->gain = static_cast<float>(gainOf(volume));
  slot->fadeLeft = 0;
  slot->looped = looped;
  slot->active = true;
  slot->key = key;
  slot->started = ++plays_;
}

void Mixer::stop(Key key) {
  for (Voice& v : voices_)
    if (v.key == key) fadeOut(v);
}

void Mixer::stopAll() {
  for (Voice& v : voices_) fadeOut(v);
}

void Mixer::clear() {
  for (Voice& v : voices_) {
    v.active = false;
    v.wave.reset();
  }
}

void Mixer::setOutputRate(int outputRate) {
  outputRate_ = std::clamp(outputRate, kMinOutputRate, kMaxOutputRate);
  for (Voice& v : voices_) setStep(v);
}

int Mixer::voiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), sounding));
}

bool Mixer::playing(Key key) const {
  return std::any_of(voices_.begin(), voices_.end(), [key](const Voice& v) { return sounding(v) && v.key == key; });
}

// Adds up to `frames` frames of one voice into the accumulator. A voice that runs out is only
// marked inactive: its wave is let go on the controlling thread, never in here.
namespace {
inline float sampleValue(std::int16_t s) { return s; }
inline float sampleValue(std::uint8_t s) { return static_cast<float>((s - 128) * 256); }
}  // namespace

void Mixer::render(Voice& v, float* acc, int frames) {
  if (v.data)
    renderSamples(v, v.data, acc, frames);
  else
    renderSamples(v, v.storedBytes, acc, frames);
}

template <typename Sample>
void Mixer::renderSamples(Voice& v, const Sample* data, float* acc, int frames) {
  const std::uint64_t length = v.length;
  const std::uint64_t end = length << 32;
  const std::uint64_t step = v.step;
  const bool fading = v.fadeLeft > 0;
  const float fadeStep = v.fadeStep;
  float gain = v.gain;
  std::uint64_t pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (fading) {
      if (v.fadeLeft == 0) break;
      gain = std::max(gain - fadeStep, 0.0f);
      --v.fadeLeft;
    }
    if (pos >= end) {
      if (!v.looped) {
        v.active = false;
        break;
      }
      pos %= end;
    }
    const std::uint64_t at = pos >> 32;
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const float a = sampleValue(data[at]);
    const float b = at + 1 < length ? sampleValue(data[at + 1]) : (v.looped ? sampleValue(data[0]) : 0.0f);
    acc[i] += gain * (a + (b - a) * frac);
    pos += step;
  }
  v.position = pos;
  v.gain = gain;
  if (fading && v.fadeLeft == 0) v.active = false;
}

bool Mixer::silent() const {
  return std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; });
}

void Mixer::mix(std::int16_t* out, int frames) {
  if (silent()) {
    std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_), std::int16_t{0});
    return;
  }
  while (frames > 0) {
    const int n = std::min(frames, kChunk);
    std::fill_n(acc_.begin(), n, 0.0f);
    for (Voice& v : voices_)
      if (v.active) render(v, acc_.data(), n);
    for (int i = 0; i < n; ++i) {
      const auto sample = static_cast<std::int16_t>(std::lrint(saturate(acc_[static_cast<std::size_t>(i)])));
      for (int c = 0; c < channels_; ++c) *out++ = sample;
    }
    frames -= n;
  }
}

}  // namespace tavo

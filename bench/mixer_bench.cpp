// Cost of the software mixer: 32 voices mixed for one second of 44.1 kHz stereo output, in
// device-sized buffers. The time per iteration is the CPU share of one core (1 s of audio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mixer.h"

namespace {

std::shared_ptr<const tavo::Wave> tone(double hz, double seconds) {
  auto w = std::make_shared<tavo::Wave>();
  const auto n = static_cast<std::size_t>(seconds * w->sampleRate);
  for (std::size_t i = 0; i < n; ++i)
    w->samples.push_back(static_cast<std::int16_t>(3000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 22050.0)));
  return w;
}

void BM_Mix32VoicesOneSecond(benchmark::State& state) {
  constexpr int kRate = 44100, kBuffer = 1024, kVoices = 32;
  tavo::Mixer mixer(kRate, 2);
  std::vector<std::shared_ptr<const tavo::Wave>> waves;
  for (int i = 0; i < kVoices; ++i) waves.push_back(tone(200.0 + 37.0 * i, 0.3 + 0.05 * i));
  // Looped voices at varied rates keep all 32 sounding for the whole second.
  for (int i = 0; i < kVoices; ++i) mixer.play(waves[i], static_cast<tavo::Mixer::Key>(i), -300, 15000 + 300 * i, true);
  std::vector<std::int16_t> out(kBuffer * 2);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBuffer) {
      mixer.mix(out.data(), std::min(kBuffer, kRate - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

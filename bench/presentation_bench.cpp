// What a flip costs before anything reaches the display: finding the tiles whose pixels differ
// from what the display was last given, after a frame drawn whole again (the title screen fills
// the surface and draws everything every frame) and after a small change.
#include <benchmark/benchmark.h>

#include "platform/surface.h"

namespace tavo {
namespace {

void scatter(Surface& s, int frame) {
  // A few sprite-sized changes, as the title's sparks make.
  for (int i = 0; i < 40; ++i) {
    const int x = (i * 97 + frame * 3) % 600, y = (i * 53 + frame * 2) % 440;
    s.fillRect({x, y, x + 12, y + 12}, static_cast<std::uint16_t>(0x1234 + i));
  }
}

void BM_WholeFrameDrawnAgain(benchmark::State& state) {
  Surface s;
  s.fill(0);
  s.takeChangedRects();
  int frame = 0;
  std::size_t rects = 0;
  for (auto _ : state) {
    s.fill(0);
    scatter(s, frame++);
    rects += s.takeChangedRects().size();
  }
  state.counters["rects/frame"] = benchmark::Counter(static_cast<double>(rects) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeFrameDrawnAgain)->Unit(benchmark::kMicrosecond);

void BM_OneSquareChanged(benchmark::State& state) {
  Surface s;
  s.fill(0);
  s.takeChangedRects();
  int frame = 0;
  for (auto _ : state) {
    s.fillRect({300, 220, 340, 260}, (frame++ & 1) ? 0xFFFF : 0x001F);
    benchmark::DoNotOptimize(s.takeChangedRects());
  }
}
BENCHMARK(BM_OneSquareChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo

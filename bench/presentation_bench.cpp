// What a flip costs before anything reaches the display: finding the tiles whose pixels differ
// from what the display was last given, after a frame drawn whole again (the title screen fills
// the surface and draws everything every frame) and after a small change; and, where the game
// scales into the window itself (SDL's window surface: Wayland, a remote display), writing a
// square or the whole picture into a full screen scaled by 2 or filtered smoothly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/widgets/presentation.h"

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

// Full screen on a screen of state.range(0) x state.range(1); state.range(2) 1: the whole picture,
// 0: one 40 x 40 square.
void BM_PresentIntoFullScreen(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Surface picture;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.row(y)[x] = static_cast<std::uint16_t>(x * 131 + y * 977);
  const DisplayGeometry g = geometryFor(width, height, true);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const PixelTarget target{reinterpret_cast<std::uint8_t*>(window.data()), width * 4, width, height, 4, nullptr};
  const Rect r = state.range(2) ? picture.bounds() : Rect{300, 220, 340, 260};
  for (auto _ : state) benchmark::DoNotOptimize(presentLayers(picture, {}, r, g, target));
  state.SetLabel(g.smooth() ? "filtered" : "scaled by " + std::to_string(g.scale));
}
BENCHMARK(BM_PresentIntoFullScreen)
    ->Args({1366, 768, 0})
    ->Args({1366, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo

// One frame of the title screen: fireworks with all 804 sparks in flight and drawn, and the 65
// lines of the best-score list on the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "headless_form.h"
#include "view/sprite_sheets.h"

namespace tavo {
namespace {

void BM_TitleFrameOfFireworks(benchmark::State& state) {
  bench::HeadlessForm window("tavo-title-bench");
  TForm1& form = window.form;
  form.lastScoreShown = 1;
  form.lastScore = 12345;
  form.winietastart();
  form.title.titleEffect = title_effect::kFireworks;
  form.canvas.font = FontSpec{"Arial", 20, false};
  const int pitch = form.canvas.textHeight("AHIOM");
  for (auto _ : state) {
    state.PauseTiming();
    // Every group just burst in the middle of the screen, every spark shown, the list's 65 lines
    // spread over the screen's height.
    for (int g = 0; g < kTitleGroups; ++g) {
      form.title.titleGroups[static_cast<std::size_t>(g)].a = 2;
      int i = 0;
      for (TitleParticle& p : form.title.titleParticles[static_cast<std::size_t>(g)]) {
        p = {80.0 + 3 * i, 60.0 + 90 * g + (i % 7) * 5, 0.5, -0.5, (g * 3 + i) % 11, 44 + i % 20};
        ++i;
      }
    }
    form.title.titleScrollY = 470 - 6 * pitch * 2;
    state.ResumeTiming();
    form.winieta();
  }
}
BENCHMARK(BM_TitleFrameOfFireworks)->Unit(benchmark::kMicrosecond);

// The title with fireworks as it runs: one tick drawn and flipped (the changed tiles found and
// copied for the display) after the others, from a second after it started, with the sheets of
// every colour built; with argument 1 the ticks come 20 ms apart as in the window, so that what
// they touch has gone cold in between.
void BM_RunningTitleOfFireworks(benchmark::State& state) {
  bench::HeadlessForm window("tavo-title-bench");
  TForm1& form = window.form;
  HeadlessHost& host = window.host;
  form.winietastart();
  form.title.titleEffect = title_effect::kFireworks;
  const auto tick = [&] {
    form.winieta();
    host.flip();
  };
  for (int colour = 0; colour < form.Obrkul.count(); ++colour)
    drawPattern(form.Obrkul, colour, host.surface(), 0, 0, 44);
  for (int i = 0; i < 50; ++i) tick();
  const PresentationCount before = host.presented();
  const bool apart = state.range(0) != 0;
  for (auto _ : state) {
    if (apart) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      state.ResumeTiming();
    }
    tick();
  }
  const auto ticks = static_cast<double>(state.iterations());
  state.counters["pixels/tick"] = static_cast<double>(host.presented().pixels - before.pixels) / ticks;
  state.counters["rects/tick"] = static_cast<double>(host.presented().rects - before.rects) / ticks;
}
BENCHMARK(BM_RunningTitleOfFireworks)->Unit(benchmark::kMicrosecond)->Iterations(500)->Arg(0)->Arg(1);

}  // namespace
}  // namespace tavo

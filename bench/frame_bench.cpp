// One frame of play on a 10 x 10 board with every ball animating, the score rolling and a
// message scrolling: the per-frame cost of the running game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "headless_form.h"
#include "rules/new_game.h"

namespace tavo {
namespace {

void BM_FrameOfPlay(benchmark::State& state) {
  bench::HeadlessForm window("tavo-frame-bench");
  TForm1& form = window.form;
  form.storedProfiles[0].lastColumn = form.storedProfiles[0].lastRow = 9;
  form.options.extraAnimations = 0;
  form.nowa_gra();
  BoardPlanes& p = form.game.board.planes;
  for (int s = 0; s < kSquares - 1; ++s) p.cells[s] = static_cast<std::uint8_t>(1 + s % 11);
  p.cells[kSquares - 1] = 0;
  recountBalls(form.game.board, playArea(form.active()));
  form.odswiezekran();
  for (auto _ : state) {
    for (int s = 0; s < kSquares; ++s) {
      if (p.animFrames[s] == 0) {
        p.animFrames[s] = 22;
        p.animKind[s] = static_cast<std::uint8_t>(2 + s % 7);
        p.animSpeed[s] = 0;
      }
    }
    form.game.scoring.score = form.panel.displayedScore + 5000;
    if (form.game.comments.commentCount == 0)
      form.koment("Premia 32 pkt. za ułożenie kulek 2 razy pod rząd", CommentStyle::Normal);
    form.game.comments.commentTimer = 0;
    form.DXTimer1Timer();
  }
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// A game as the program starts it, playing, the idle animations off, the large cursor over the
// board and every animation of the start over: the ticks of a screen where nothing moves.
struct StillBoard {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavo-still-bench";
  HeadlessHost host;
  std::unique_ptr<TForm1> form;
  StillBoard() {
    std::filesystem::create_directories(dir);
    form = std::make_unique<TForm1>(host, dir);
    form->answerDialogsAtOnce();
    form->start();
    form->options.extraAnimations = 0;
    form->options.bigCursor = 1;
    form->odswiezkursor();
    form->nowa_gra();
    host.deliver(*form, InputEvent::mouseMove(300, 250));
    for (int i = 0; i < 300; ++i) form->DXTimer1Timer();
  }
  ~StillBoard() {
    form.reset();
    std::filesystem::remove_all(dir);
  }
};

// One tick with nothing changed: the resting cursor is neither drawn nor presented.
void BM_IdleTick(benchmark::State& state) {
  StillBoard still;
  const PresentationCount before = still.host.presented();
  for (auto _ : state) still.form->DXTimer1Timer();
  state.counters["rects/tick"] = benchmark::Counter(
      static_cast<double>(still.host.presented().rects - before.rects) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// One tick after the pointer moved to the next square and back: two squares repainted, the cursor
// taken off one place and drawn at the other, the changed tiles presented.
void BM_TickWithThePointerMoving(benchmark::State& state) {
  StillBoard still;
  int step = 0;
  const PresentationCount before = still.host.presented();
  for (auto _ : state) {
    still.host.deliver(*still.form, InputEvent::mouseMove(300 + 44 * (step++ % 2), 250));
    still.form->DXTimer1Timer();
  }
  state.counters["rects/tick"] = benchmark::Counter(
      static_cast<double>(still.host.presented().rects - before.rects) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickWithThePointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo

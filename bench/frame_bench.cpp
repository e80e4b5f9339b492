// One frame of play on a 10 x 10 board with every ball animating, the score rolling and a
// message scrolling: the per-frame cost of the running game.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/headless/headless_host.h"
#include "shell/main_window.h"

namespace tavo {
namespace {

void BM_FrameOfPlay(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tavo-frame-bench";
  std::filesystem::create_directories(dir);
  HeadlessHost host;
  TForm1 form(host, dir);
  form.loadSettings();
  form.loadSprites();
  form.DXDrawInitializeSurface();
  form.storedProfiles[0].lastColumn = form.storedProfiles[0].lastRow = 9;
  form.options.extraAnimations = 0;
  form.nowa_gra();
  BoardPlanes& p = form.board.planes;
  for (int s = 0; s < kSquares - 1; ++s) p.cells[s] = static_cast<std::uint8_t>(1 + s % 11);
  p.cells[kSquares - 1] = 0;
  form.recountBalls();
  form.odswiezekran();
  for (auto _ : state) {
    for (int s = 0; s < kSquares; ++s) {
      if (p.animFrames[s] == 0) {
        p.animFrames[s] = 22;
        p.animKind[s] = static_cast<std::uint8_t>(2 + s % 7);
        p.animSpeed[s] = 0;
      }
    }
    form.scoring.score = form.panel.displayedScore + 5000;
    if (form.comments.commentCount == 0) form.koment("Premia 32 pkt. za ułożenie kulek 2 razy pod rząd", 0);
    form.comments.commentTimer = 0;
    form.DXTimer1Timer();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavo

// Whole games per second, headless on the virtual clock: the settings defaults (9 x 9, 5 colours,
// 3 new balls, 5 to score, bonuses and bombs on), the sprite sheets loaded and every animation
// drawn. The player selects a random ball and sends it to a random square it can reach, through
// the mouse handlers and the frame tick, until the board is full.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/headless/headless_host.h"
#include "shell/main_window.h"

namespace tavo {
namespace {

void clickSquare(TForm1& form, int s) {
  form.DXDrawMouseMove(form.view.boardLeft + kSquarePixels * (s % kBoardSide) + kSquarePixels / 2,
                       form.view.boardTop + kSquarePixels * (s / kBoardSide) + kSquarePixels / 2);
  form.DXDrawMouseDown(MouseButton::Left);
  form.DXTimer1Timer();
}

// One move: a random ball, then a random empty square next to the free area around it.
bool randomMove(TForm1& form, Random& random) {
  const RuleProfile& r = form.active();
  const auto& cells = form.game.board.planes.cells;
  std::vector<int> balls;
  for (int y = 0; y <= r.lastRow; ++y)
    for (int x = 0; x <= r.lastColumn; ++x)
      if (cell::isPiece(cells[squareIndex(x, y)])) balls.push_back(squareIndex(x, y));
  if (balls.empty()) return false;
  const int from = balls[static_cast<std::size_t>(random.random(static_cast<int>(balls.size())))];
  // The empty squares reachable from the ball.
  std::array<std::uint8_t, kSquares> seen{};
  std::vector<int> stack{from}, reachable;
  seen[static_cast<std::size_t>(from)] = 1;
  while (!stack.empty()) {
    const int s = stack.back();
    stack.pop_back();
    const int x = s % kBoardSide, y = s / kBoardSide;
    const int next[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] > r.lastColumn || n[1] > r.lastRow) continue;
      const int t = squareIndex(n[0], n[1]);
      if (seen[static_cast<std::size_t>(t)] || cells[static_cast<std::size_t>(t)] != cell::kEmpty) continue;
      seen[static_cast<std::size_t>(t)] = 1;
      stack.push_back(t);
      reachable.push_back(t);
    }
  }
  if (reachable.empty()) return false;
  clickSquare(form, from);
  clickSquare(form, reachable[static_cast<std::size_t>(random.random(static_cast<int>(reachable.size())))]);
  return true;
}

void BM_WholeGames(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tavo-games-bench";
  std::filesystem::create_directories(dir);
  HeadlessHost host;
  TForm1 form(host, dir);
  form.answerDialogsAtOnce();
  form.game.rng.seedWith(1);
  form.loadSettings();
  form.loadSprites();
  host.initializeDisplay(false);
  form.DXDrawInitializeSurface();
  form.options.soundOn = 0;
  form.ActionDzwiekExecute();
  Random player(2);
  std::int64_t games = 0, ticks = 0;
  for (auto _ : state) {
    form.nowa_gra();
    int stuck = 0;
    while (form.gameMode == GameMode::Playing && stuck < 1000) {
      if (randomMove(form, player)) {
        ticks += 2;
        stuck = 0;
      } else {
        form.DXTimer1Timer();  // nothing can move: the board-full procedure ends the game
        ++ticks;
        ++stuck;
      }
      host.recordedAudio().plays.clear();
    }
    if (stuck >= 1000) {
      state.SkipWithError("a game did not end");
      break;
    }
    ++games;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks/game"] = static_cast<double>(ticks) / static_cast<double>(games ? games : 1);
  // The kept games are written on a thread of their own: the folder goes once they are done.
  form.waitForFiles(std::chrono::seconds(10));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo

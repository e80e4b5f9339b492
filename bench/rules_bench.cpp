// The path search and the detection step of the scoring pass on the largest board.
#include <benchmark/benchmark.h>

#include "platform/random.h"
#include "rules/path_search.h"
#include "rules/line_detection.h"

namespace tavo {
namespace {

RuleProfile largestBoard() {
  RuleProfile r;
  r.lastColumn = r.lastRow = 9;
  return r;
}

// Walls on rows 1, 3, 5 and 7 with their gap at alternate ends: the path from (0, 0) to (9, 9)
// winds through the whole board.
BoardPlanes windingBoard() {
  BoardPlanes p;
  for (int row = 1; row <= 7; row += 2)
    for (int x = 0; x < 10; ++x)
      if (x != (row % 4 == 1 ? 9 : 0)) p.cells[squareIndex(x, row)] = 1;
  return p;
}

// The ball shut in at (0, 0): the search floods the whole rest of the board in vain.
BoardPlanes walledInBoard() {
  BoardPlanes p;
  p.cells[squareIndex(1, 0)] = 2;
  p.cells[squareIndex(0, 1)] = 3;
  return p;
}

void searchFrom00To99(benchmark::State& state, BoardPlanes planes) {
  const RuleProfile rules = largestBoard();
  for (auto _ : state) {
    BallMove m;
    m.targetX = m.targetY = 9;
    findPath(m, planes, rules);
    benchmark::DoNotOptimize(m.stepsLeft);
  }
}

void BM_FindPathWinding(benchmark::State& state) { searchFrom00To99(state, windingBoard()); }
void BM_FindPathUnreachable(benchmark::State& state) { searchFrom00To99(state, walledInBoard()); }

void BM_FindPathAndWalkWinding(benchmark::State& state) {
  BoardPlanes planes = windingBoard();
  const RuleProfile rules = largestBoard();
  for (auto _ : state) {
    BallMove m;
    m.targetX = m.targetY = 9;
    findPath(m, planes, rules);
    while (stepAlongPath(m, planes, rules)) {
    }
    benchmark::DoNotOptimize(m.curX);
  }
}

// Full boards: 0 random colours (5 and a few jokers), 1 one colour, 2 all jokers.
BoardPlanes fullBoard(int kind) {
  BoardPlanes p;
  Random random(5);
  for (auto& c : p.cells) {
    if (kind == 0) c = random.random(20) == 0 ? cell::kJoker : static_cast<std::uint8_t>(1 + random.random(5));
    if (kind == 1) c = 1;
    if (kind == 2) c = cell::kJoker;
  }
  return p;
}

void BM_Detection(benchmark::State& state) {
  const int gameType = static_cast<int>(state.range(0));
  const BoardPlanes planes = fullBoard(static_cast<int>(state.range(1)));
  const RuleProfile rules = largestBoard();
  const int need = gameType == 0 ? 5 : 9;
  RemovalMarks marks;
  for (auto _ : state) {
    benchmark::DoNotOptimize(markRemovals(planes, rules, gameType, need, marks));
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_FindPathWinding);
BENCHMARK(BM_FindPathUnreachable);
BENCHMARK(BM_FindPathAndWalkWinding);
// Arguments: game type (0 lines, 1 groups), board (0 random colours, 1 one colour, 2 jokers).
BENCHMARK(BM_Detection)->ArgsProduct({{0, 1}, {0, 1, 2}});

}  // namespace
}  // namespace tavo

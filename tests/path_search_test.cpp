#include <gtest/gtest.h>

#include <array>
#include <queue>
#include <string>

#include "rules/animation_kind.h"
#include "rules/path_search.h"
#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::RulesGame;
namespace sprite_id = testing::sprite_id;

RuleProfile areaOf(int columns, int rows) {
  RuleProfile r;
  r.lastColumn = static_cast<std::uint8_t>(columns - 1);
  r.lastRow = static_cast<std::uint8_t>(rows - 1);
  return r;
}

// The walk as a string of moves: R, D, L, U.
std::string walk(BallMove& m, const BoardPlanes& planes, const RuleProfile& rules) {
  std::string moves;
  while (stepAlongPath(m, planes, rules)) {
    const int dx = m.curX - m.prevX, dy = m.curY - m.prevY;
    moves += dx > 0 ? 'R' : dx < 0 ? 'L' : dy > 0 ? 'D' : 'U';
    if (moves.size() > 200) break;
  }
  return moves;
}

TEST(PathSearch, WalksAShortestPathPreferringRightDownLeftUp) {
  struct Case {
    int fromX, fromY, toX, toY;
    const char* moves;
  } const cases[] = {
      {0, 0, 2, 2, "RRDD"}, {2, 2, 0, 0, "LLUU"}, {4, 4, 5, 4, "R"},
      {9, 0, 0, 9, "DDDDDDDDDLLLLLLLLL"}, {3, 7, 3, 2, "UUUUU"},
  };
  const RuleProfile rules = areaOf(10, 10);
  for (const Case& c : cases) {
    BoardPlanes planes;
    BallMove m;
    m.curX = static_cast<std::uint8_t>(c.fromX);
    m.curY = static_cast<std::uint8_t>(c.fromY);
    m.targetX = static_cast<std::uint8_t>(c.toX);
    m.targetY = static_cast<std::uint8_t>(c.toY);
    findPath(m, planes, rules);
    EXPECT_NE(m.stepsLeft, 0);
    EXPECT_EQ(walk(m, planes, rules), c.moves) << c.fromX << "," << c.fromY << " -> " << c.toX << "," << c.toY;
    EXPECT_EQ(m.curX, c.toX);
    EXPECT_EQ(m.curY, c.toY);
  }
}

// The search as a plain row scan, one distance layer per pass.
struct ScanResult {
  BoardPlanes::Plane marks{};
  int stepsLeft = 0;
};
ScanResult scanSearch(const BoardPlanes::Plane& cells, int lastX, int lastY, int curX, int curY, int tx, int ty) {
  ScanResult r;
  for (int i = 0; i < kSquares; ++i) r.marks[i] = cells[i] ? 1 : 0;
  r.marks[squareIndex(tx, ty)] = 2;
  int wave = 2;
  bool found = false, changed = false;
  do {
    changed = false;
    for (int y = 0; y <= lastY; ++y)
      for (int x = 0; x <= lastX; ++x) {
        if (r.marks[squareIndex(x, y)] == wave) {
          const int n[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
          for (const auto& q : n)
            if (q[0] >= 0 && q[1] >= 0 && q[0] <= lastX && q[1] <= lastY && r.marks[squareIndex(q[0], q[1])] == 0) {
              r.marks[squareIndex(q[0], q[1])] = static_cast<std::uint8_t>(wave + 1);
              changed = true;
            }
        }
        if (x == curX && y == curY && r.marks[squareIndex(x, y)] >= 2) found = true;
      }
    ++wave;
  } while (!found && changed);
  r.stepsLeft = found ? wave - 1 : 0;
  return r;
}

TEST(PathSearch, RandomBoardsGiveTheScanMarksAndAShortestPath) {
  Random random(2024);
  for (int round = 0; round < 400; ++round) {
    const int columns = 3 + random.random(8), rows = 3 + random.random(8);
    const RuleProfile rules = areaOf(columns, rows);
    BoardPlanes planes;
    const int density = random.random(60);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        planes.cells[squareIndex(x, y)] = random.random(100) < density ? static_cast<std::uint8_t>(1 + random.random(12)) : 0;
    const int bx = random.random(columns), by = random.random(rows);
    int tx = 0, ty = 0;
    do {
      tx = random.random(columns);
      ty = random.random(rows);
    } while (tx == bx && ty == by);
    planes.cells[squareIndex(bx, by)] = 0;  // the walking ball's square is held aside
    planes.cells[squareIndex(tx, ty)] = 0;

    // Distances from the target over the empty squares.
    std::array<int, kSquares> dist;
    dist.fill(-1);
    std::queue<int> queue;
    dist[squareIndex(tx, ty)] = 0;
    queue.push(squareIndex(tx, ty));
    while (!queue.empty()) {
      const int s = queue.front();
      queue.pop();
      const int x = s % 10, y = s / 10;
      const int n[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
      for (const auto& q : n) {
        if (q[0] < 0 || q[1] < 0 || q[0] >= columns || q[1] >= rows) continue;
        const int ns = squareIndex(q[0], q[1]);
        if (planes.cells[ns] || dist[ns] >= 0) continue;
        dist[ns] = dist[s] + 1;
        queue.push(ns);
      }
    }

    const ScanResult expected = scanSearch(planes.cells, columns - 1, rows - 1, bx, by, tx, ty);
    BallMove m;
    m.curX = static_cast<std::uint8_t>(bx);
    m.curY = static_cast<std::uint8_t>(by);
    m.targetX = static_cast<std::uint8_t>(tx);
    m.targetY = static_cast<std::uint8_t>(ty);
    findPath(m, planes, rules);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(m.stepsLeft, expected.stepsLeft);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        ASSERT_EQ(planes.pathMarks[squareIndex(x, y)], expected.marks[squareIndex(x, y)]) << x << "," << y;

    const int d = dist[squareIndex(bx, by)];
    if (d < 0) {
      EXPECT_EQ(m.stepsLeft, 0);
      EXPECT_EQ(m.targetX, bx);
      EXPECT_EQ(m.targetY, by);
      continue;
    }
    int steps = 0;
    while (m.curX != tx || m.curY != ty) {
      const int here = dist[squareIndex(m.curX, m.curY)];
      // The first neighbour one step closer, in the order right, down, left, up.
      const int n[4][2] = {{m.curX + 1, m.curY}, {m.curX, m.curY + 1}, {m.curX - 1, m.curY}, {m.curX, m.curY - 1}};
      int want = -1;
      for (const auto& q : n)
        if (q[0] >= 0 && q[1] >= 0 && q[0] < columns && q[1] < rows && dist[squareIndex(q[0], q[1])] == here - 1) {
          want = squareIndex(q[0], q[1]);
          break;
        }
      ASSERT_TRUE(stepAlongPath(m, planes, rules));
      ASSERT_EQ(squareIndex(m.curX, m.curY), want);
      ASSERT_LE(++steps, d);
    }
    EXPECT_EQ(steps, d);
  }
}

TEST(BallTravel, NoPathKeepsTheBallWithoutAnimationOrFrames) {
  struct Case {
    std::initializer_list<std::string_view> board;
    int fromX, fromY, toX, toY;
  } const cases[] = {
      {{"21....", "1....."}, 0, 0, 4, 4},     // walled in at the corner
      {{"1..2..", "...2..", "3333.."}, 0, 0, 5, 0},  // target beyond a wall
      {{"1.3...", "3.3...", "333...", "......", "....5."}, 4, 4, 1, 1},  // target in a closed pocket
  };
  for (const Case& c : cases) {
    RulesGame g;
    g.newGame(6, 6);
    g.setBoard(c.board);
    BoardPlanes& p = g.form.game.board.planes;
    const int s = squareIndex(c.fromX, c.fromY);
    p.animFrames[s] = 30;
    p.animKind[s] = kindByte(AnimationKind::Excited);
    p.animShown[s] = 5;
    const auto before = g.boardRows();
    const int flips = g.host.flipCount();
    g.form.game.ballMove.curX = static_cast<std::uint8_t>(c.fromX);
    g.form.game.ballMove.curY = static_cast<std::uint8_t>(c.fromY);
    g.form.game.ballMove.targetX = static_cast<std::uint8_t>(c.toX);
    g.form.game.ballMove.targetY = static_cast<std::uint8_t>(c.toY);
    EXPECT_FALSE(g.form.rusz_kulka());
    EXPECT_EQ(g.boardRows(), before);
    EXPECT_EQ(p.animFrames[s] + p.animKind[s] + p.animShown[s], 0);
    EXPECT_EQ(g.host.flipCount(), flips);
    EXPECT_EQ(g.form.view.hoverHighlight, g.form.options.highlightSquare);
  }
}

TEST(BallTravel, FramesPerSquareFollowTheSpeed) {
  struct Case {
    int ballSpeed, framesPerSquare;
  } const cases[] = {{4, 22}, {3, 11}, {2, 6}, {1, 2}, {0, 0}, {7, 2}};
  for (const Case& c : cases) {
    RulesGame g;
    g.form.options.ballSpeed = static_cast<std::uint8_t>(c.ballSpeed);
    g.newGame(5, 5);
    g.setBoard({"3....", ".....", "....."});
    g.form.game.board.planes.animFrames[0] = 12;
    g.form.game.ballMove = BallMove{};
    g.form.game.ballMove.targetX = 1;
    g.form.game.ballMove.targetY = 2;  // three squares: right, down, down
    const int flips = g.host.flipCount();
    ASSERT_TRUE(g.form.rusz_kulka());
    EXPECT_EQ(g.host.flipCount() - flips, 3 * c.framesPerSquare) << "speed " << c.ballSpeed;
    EXPECT_EQ(g.boardRows()[0], ".....");
    EXPECT_EQ(g.boardRows()[2], ".3...");
    const int t = squareIndex(1, 2);
    EXPECT_EQ(g.form.game.board.planes.animFrames[t] + g.form.game.board.planes.animKind[t], 0);
  }
}

TEST(BallTravel, SquareBySquareDrawsTwoFramesAtOffsetsZeroAndFortyTwo) {
  for (const bool noFaces : {false, true}) {
    for (const char piece : {'4', 'J'}) {
      RulesGame g(0, true);
      g.form.options.ballSpeed = 1;
      g.form.options.noFaces = noFaces ? 1 : 0;
      g.newGame(5, 5);
      const std::string row = std::string(".") + piece + "...";
      g.setBoard({row, "....."});
      const int sheet = RulesGame::codeOf(piece) - 1;
      // Frame pictures: the ball's pattern at (left + 2 + offset, top + 2) and the tile of the
      // square it left, for the moves right then down.
      struct Seen {
        int ballAtStart, ballAtOffset, tileLeft;
      };
      std::vector<Seen> seen;
      int fromX = 1, fromY = 0, dx = 1, dy = 0;
      g.host.onFlip = [&] {
        const int left = g.squareLeft(fromX), top = g.squareTop(fromY);
        seen.push_back({g.pixel(left + 2 + 20, top + 2 + 20), g.pixel(left + 2 + 42 * dx + 20, top + 2 + 42 * dy + 20),
                        g.pixel(left + 1, top + 1)});
        if (seen.size() == 2) {
          fromX = 2;
          dx = 0;
          dy = 1;
        }
      };
      g.form.game.ballMove = BallMove{};
      g.form.game.ballMove.curX = 1;
      g.form.game.ballMove.targetX = 2;
      g.form.game.ballMove.targetY = 1;
      ASSERT_TRUE(g.form.rusz_kulka());
      ASSERT_EQ(seen.size(), 4u);
      // Right: row 2, phase 0 then 21; down: row 3, phase 0 then 1 (the phase runs backwards).
      const int expected[4] = {noFaces ? 72 : 44, noFaces ? 72 : 65, noFaces ? 72 : 66, noFaces ? 72 : 67};
      EXPECT_EQ(seen[0].ballAtStart, sprite_id::ball(sheet, expected[0]));
      EXPECT_EQ(seen[1].ballAtOffset, sprite_id::ball(sheet, expected[1]));
      EXPECT_EQ(seen[2].ballAtStart, sprite_id::ball(sheet, expected[2]));
      EXPECT_EQ(seen[3].ballAtOffset, sprite_id::ball(sheet, expected[3]));
      // The square left behind gets its plain tile again after the last frame.
      EXPECT_EQ(seen[1].tileLeft, sprite_id::kKratki);
      EXPECT_EQ(seen[3].tileLeft, sprite_id::kKratki);
    }
  }
}

}  // namespace
}  // namespace tavo

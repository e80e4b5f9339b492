/*
 * Checks the ball's path search and the walk along it: on empty boards with known routes, then on
 * 400 random boards, and last through moveBall in a whole game. findPath reads the ball's square
 * and target from a BallMove, leaves its marks in the BoardPlanes and the count in stepsLeft;
 * stepAlongPath then moves the position one square per call, so the search has to come first. Two
 * independent models judge the random boards: scanSearch gives the exact marks and stepsLeft, a
 * breadth-first distance table the route's length and turns.
 */
#include <gtest/gtest.h>

#include <array>
#include <queue>
#include <string>

#include "rule_game.h"
#include "rules/animation_kind.h"
#include "rules/ball_move.h"
#include "rules/path_search.h"

namespace tavo {
namespace {

using testing::RuleGame;

// The profile holds inclusive last indices, so 10 columns give lastColumn 9. Sizes start at 1: a 0
// would wrap to 255 in the cast.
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
    // A shortest path on the 10 by 10 area stays below 100 moves, so a longer walk is circling;
    // leaving the loop turns a hang into a failed comparison.
    if (moves.size() > 200) break;
  }
  return moves;
}

TEST(PathSearch, WalksAShortestPathPreferringRightDownLeftUp) {
  struct Case {
    int fromX, fromY, toX, toY;
    // Ties go to the earlier direction: from (9,0) to (0,9) both down and left lead nearer, so all
    // nine downs come first.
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
  // 0 is an empty square not reached, 1 an occupied one, 2 the target, and 3 upwards the layers
  // spreading from it.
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
        // Squares marked during this pass carry wave + 1 and wait for the next one, which keeps
        // each pass to a single layer.
        if (r.marks[squareIndex(x, y)] == wave) {
          const int n[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
          for (const auto& q : n)
            if (q[0] >= 0 && q[1] >= 0 && q[0] <= lastX && q[1] <= lastY && r.marks[squareIndex(q[0], q[1])] == 0) {
              r.marks[squareIndex(q[0], q[1])] = static_cast<std::uint8_t>(wave + 1);
              changed = true;
            }
        }
        // The ball's square is tested when the scan visits it, so stepsLeft depends on scan order.
        // With the target just left of the ball, the mark 3 is set before the visit and stepsLeft
        // is 2; with it just right, the mark comes too late, a second pass runs and stepsLeft is
        // 3.
        if (x == curX && y == curY && r.marks[squareIndex(x, y)] >= 2) found = true;
      }
    ++wave;
  } while (!found && changed);
  r.stepsLeft = found ? wave - 1 : 0;
  return r;
}

TEST(PathSearch, RandomBoardsGiveTheScanMarksAndAShortestPath) {
  // The fixed seed makes a failing round repeatable.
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
    // An occupied square is marked 1 and never entered, so both ends must be empty for the search
    // to join them.
    planes.cells[squareIndex(tx, ty)] = 0;

    // Distances from the target over the empty squares.
    std::array<int, kSquares> dist;
    // -1 means not reached. Counting from the target makes the entry at the ball's square the
    // length of its shortest path.
    dist.fill(-1);
    std::queue<int> queue;
    dist[squareIndex(tx, ty)] = 0;
    queue.push(squareIndex(tx, ty));
    while (!queue.empty()) {
      const int s = queue.front();
      queue.pop();
      // Indices keep a row stride of 10 even when the playing area is narrower.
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
    // Without a path findPath also turns the target back to the ball's own square.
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
      // Walls and unreached squares hold -1 and cannot match, since here is at least 1 until the
      // target is reached.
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
    RuleGame g;
    g.newGame(6, 6);
    g.setBoard(c.board);
    BoardPlanes& p = g.game.board.planes;
    const int s = squareIndex(c.fromX, c.fromY);
    // All three animation values start non-zero, so the zero sum below shows that the failed move
    // cleared them.
    p.animFrames[s] = 30;
    p.animKind[s] = kindByte(AnimationKind::Excited);
    p.animShown[s] = 5;
    const auto before = g.boardRows();
    g.game.ballMove.curX = static_cast<std::uint8_t>(c.fromX);
    g.game.ballMove.curY = static_cast<std::uint8_t>(c.fromY);
    g.game.ballMove.targetX = static_cast<std::uint8_t>(c.toX);
    g.game.ballMove.targetY = static_cast<std::uint8_t>(c.toY);
    EXPECT_FALSE(moveBall(g.rules));
    EXPECT_EQ(g.boardRows(), before);
    EXPECT_EQ(p.animFrames[s] + p.animKind[s] + p.animShown[s], 0);
    EXPECT_EQ(g.flips(), 0);
    EXPECT_EQ(g.show.count("highlight off"), g.show.count("highlight on"));  // as the option has it again
  }
}

TEST(BallTravel, FramesPerSquareFollowTheSpeed) {
  struct Case {
    int ballSpeed, framesPerSquare;
  } const cases[] = {{4, 22}, {3, 11}, {2, 6}, {1, 2}, {0, 0}, {7, 2}};
  for (const Case& c : cases) {
    RuleGame g;
    g.options.ballSpeed = static_cast<std::uint8_t>(c.ballSpeed);
    g.newGame(5, 5);
    g.setBoard({"3....", ".....", "....."});
    g.game.board.planes.animFrames[0] = 12;
    // A fresh BallMove starts at (0,0), where the board has its ball.
    g.game.ballMove = BallMove{};
    g.game.ballMove.targetX = 1;
    g.game.ballMove.targetY = 2;  // three squares: right, down, down
    ASSERT_TRUE(moveBall(g.rules));
    // Speed 4 gives 3 * 22 = 66 flips; speed 0 gives none, yet the ball still arrives. Speed 7
    // runs like speed 1.
    EXPECT_EQ(g.flips(), 3 * c.framesPerSquare) << "speed " << c.ballSpeed;
    EXPECT_EQ(g.boardRows()[0], ".....");
    EXPECT_EQ(g.boardRows()[2], ".3...");
    const int t = squareIndex(1, 2);
    // The 12 frames set on the starting square must not travel with the ball.
    EXPECT_EQ(g.game.board.planes.animFrames[t] + g.game.board.planes.animKind[t], 0);
  }
}

}  // namespace
}  // namespace tavo

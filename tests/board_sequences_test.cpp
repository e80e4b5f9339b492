// The frames the sequences of the board draw inside a tick, read from the surface: a bomb's
// blast, a piece removed, two pieces swapped, a line vanishing, a ball rolling.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/animation_kind.h"
#include "rules/ball_move.h"
#include "rules/bonuses.h"
#include "rules/scoring_pass.h"
#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::RulesGame;
namespace sprite_id = testing::sprite_id;

TEST(Bombs, ExplosionFramesWithFlamesAndTheTileUnderThePointer) {
  for (const bool pointerOnBomb : {true, false}) {
    RulesGame g(0, true);
    g.form.options.highlightSquare = 0;  // the blast's tiles follow the pointer whatever the option
    g.newGame(5, 5);
    g.setBoard({".....", ".3B..", ".JB..", "....."});
    if (pointerOnBomb)
      g.form.DXDrawMouseMove(g.squareLeft(2) + 43, g.squareTop(1) + 43);
    else
      g.form.DXDrawMouseMove(g.squareLeft(2) + 44, g.squareTop(1) + 43);
    std::vector<std::array<int, 4>> frames;  // bomb, ball (1,1), bomb (2,2), empty (3,1)
    g.host.onFlip = [&] {
      auto centre = [&](int x, int y) { return int{g.pixel(g.squareLeft(x) + 22, g.squareTop(y) + 22)}; };
      frames.push_back({centre(2, 1), centre(1, 1), centre(2, 2), centre(3, 1)});
    };
    GameRules rules = g.form.rules();
    explodeBomb(rules, 2, 1);
    ASSERT_EQ(frames.size(), 44u);
    const int flames[22] = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int k = 0; k < 44; ++k) {
      EXPECT_EQ(frames[k][0], sprite_id::kBomby + 22 + k / 2);
      EXPECT_EQ(frames[k][1], sprite_id::ball(2, 242 + k / 2));
      EXPECT_EQ(frames[k][2], sprite_id::kBomby + 22 + k / 2);
      EXPECT_EQ(frames[k][3], sprite_id::kBomby + 22 + flames[k / 2]);
    }
    // The tiles of all nine squares, and only those: the square two columns away keeps its own.
    const int tile = sprite_id::kKratki + (pointerOnBomb ? 1 : 0);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(g.pixel(g.squareLeft(2 + dx), g.squareTop(1 + dy)), tile) << dx << "," << dy;
    EXPECT_NE(g.pixel(g.squareLeft(4), g.squareTop(1)), sprite_id::kKratki + 1);
  }
}

TEST(BoardOperations, RemovingAPieceLetsABombShrinkAway) {
  RulesGame g(0, true);
  g.newGame(5, 5);
  g.setBoard({"1B2", "333"});
  std::vector<int> frames;
  g.host.onFlip = [&] { frames.push_back(g.pixel(g.squareLeft(1) + 22, g.squareTop(0) + 22)); };
  GameRules rules = g.form.rules();
  removePiece(rules, 1, 0);
  ASSERT_EQ(frames.size(), 44u);
  for (int k = 0; k < 44; ++k) EXPECT_EQ(frames[k], sprite_id::kBomby + 21 - k / 2);
  EXPECT_EQ(g.boardRows()[0], "1.2..");
  EXPECT_EQ(g.boardRows()[1], "333..");
  EXPECT_EQ(g.form.game.board.ballCount, 5);
}

TEST(BoardOperations, SwappingFadesOutAndInAndClearsTheAnimations) {
  RulesGame g(0, true);
  g.newGame(5, 5);
  g.setBoard({"B...4"});
  BoardPlanes& p = g.form.game.board.planes;
  p.animFrames[0] = p.animFrames[4] = 10;
  p.animKind[0] = p.animKind[4] = kindByte(AnimationKind::Spin);
  p.animSpeed[4] = 3;
  std::vector<std::pair<int, int>> frames;
  g.host.onFlip = [&] {
    frames.emplace_back(g.pixel(g.squareLeft(0) + 22, g.squareTop(0) + 22), g.pixel(g.squareLeft(4) + 22, g.squareTop(0) + 22));
  };
  GameRules rules = g.form.rules();
  swapPieces(rules, 0, 0, 4, 0);
  ASSERT_EQ(frames.size(), 88u);
  for (int k = 0; k < 44; ++k) {
    EXPECT_EQ(frames[k].first, sprite_id::kBomby + 21 - k / 2);
    EXPECT_EQ(frames[k].second, sprite_id::ball(3, 242 + k / 2));
    EXPECT_EQ(frames[44 + k].first, sprite_id::ball(3, k));
    EXPECT_EQ(frames[44 + k].second, sprite_id::kBomby + k / 2);
  }
  EXPECT_EQ(g.boardRows()[0], "4...B");
  EXPECT_EQ(p.animFrames[0] + p.animKind[0] + p.animFrames[4] + p.animKind[4], 0);
  EXPECT_EQ(p.animSpeed[4], 3);  // only the codes change places
}

TEST(ScoringPass, VanishAnimationDrawsFortyFourFramesOverTheMarkedSquares) {
  for (const bool noFaces : {false, true}) {
    RulesGame g(0, true);
    g.form.options.noFaces = noFaces ? 1 : 0;
    g.form.options.animDelay = 7;
    g.newGame(10, 10);
    g.setBoard({"", ".JJ333", "", "", "", "", "", "", "", "1"});
    g.rules().neededToScore = 5;
    std::vector<std::pair<int, int>> frames;  // (tile, ball) on square (1, 1)
    bool highlightOff = true;
    g.host.onFlip = [&] {
      frames.emplace_back(g.pixel(g.squareLeft(1), g.squareTop(1)), g.pixel(g.squareLeft(1) + 22, g.squareTop(1) + 22));
      highlightOff = highlightOff && g.form.view.hoverHighlight == 0;
    };
    const std::int64_t start = g.host.now();
    GameRules rules = g.form.rules();
    scoringPass(rules);
    ASSERT_EQ(frames.size(), 44u);
    EXPECT_GE(g.host.now() - start, 44 * 7);
    EXPECT_TRUE(highlightOff);
    EXPECT_EQ(g.form.view.hoverHighlight, g.form.options.highlightSquare);
    for (int k = 0; k < 44; ++k) {
      EXPECT_EQ(frames[k].first, sprite_id::kKratki + (noFaces ? 2 : 0));
      EXPECT_EQ(frames[k].second, sprite_id::ball(10, noFaces ? 72 : 242 + k / 2)) << k;
    }
    // The pass does not repaint: the last frame stays until the caller redraws.
    EXPECT_EQ(g.pixel(g.squareLeft(1) + 22, g.squareTop(1) + 22), sprite_id::ball(10, noFaces ? 72 : 263));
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
      GameRules rules = g.form.rules();
      ASSERT_TRUE(moveBall(rules));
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

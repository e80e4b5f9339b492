// The rule algorithms on their own state, with a recorded presentation: what each sequence asks
// of the screen and the sound, in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "rule_game.h"
#include "rules/ball_move.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/scoring_pass.h"
#include "rules/turn.h"

namespace tavo {
namespace {

using testing::RuleGame;

// The list has a fixed shape, so events are found by arithmetic: two opening events, then three
// for a frame. Frame k takes indexes 2 + 3k to 4 + 3k; frame 43 therefore ends at 133, the
// highlight returns at 134 and the comment closes the list at 135.
TEST(RulePresentation, AVanishingLineIsFortyFourFramesEachPausedThenFlipped) {
  RuleGame g;
  g.newGame(9, 9);
  for (int x = 0; x < 5; ++x) g.game.board.planes.cells[squareIndex(x, 3)] = 2;
  // A ball outside the line: the "of 5" expected below holds only if this sixth ball is not
  // marked.
  g.game.board.planes.cells[squareIndex(8, 8)] = 1;
  ASSERT_TRUE(scoringPass(g.rules));
  const auto& e = g.show.events;
  ASSERT_EQ(e.size(), 2u + 3 * 44 + 2);
  EXPECT_EQ(e[0], "highlight off");
  EXPECT_EQ(e[1], "graj 3");
  for (int k = 0; k < 44; ++k) {
    EXPECT_EQ(e[2 + 3 * k], "vanish " + std::to_string(k) + " of 5");
    EXPECT_EQ(e[3 + 3 * k], "pause 10");  // animDelay
    EXPECT_EQ(e[4 + 3 * k], "flip");
  }
  EXPECT_EQ(e[2 + 3 * 44], "highlight on");
  EXPECT_EQ(e.back(), "koment 0 5 kulek = 25 pkt.");
}

TEST(RulePresentation, ABallRollsSquareBySquareWithTheOtherAnimationsGoingOn) {
  RuleGame g;
  g.options.ballSpeed = 2;  // 4 half pixels a frame: 6 frames a square
  g.newGame(9, 9);
  g.game.board.planes.cells[squareIndex(0, 0)] = 4;
  // moveBall takes the start and the target from the game state, so the start must name the square
  // filled above. Two squares at 6 frames give the 12 frames counted below.
  g.game.ballMove.curX = g.game.ballMove.curY = 0;
  g.game.ballMove.targetX = 2;
  g.game.ballMove.targetY = 0;
  ASSERT_TRUE(moveBall(g.rules));
  EXPECT_EQ(g.show.count("travel 0,0 1,0"), 6);
  EXPECT_EQ(g.show.count("travel 1,0 2,0"), 6);
  EXPECT_EQ(g.show.count("animations between frames"), 12);
  EXPECT_EQ(g.show.count("pause 5"), 12);  // half of animDelay
  EXPECT_EQ(g.show.count("flip"), 12);
  EXPECT_EQ(g.show.count("arrived from "), 2);
  const auto& e = g.show.events;
  EXPECT_EQ(e[2], "travel 0,0 1,0 offset 0,0 phase 0");
  // A frame records four events (animations, travel, pause, flip), so the second frame's travel
  // comes at 2 + 4 = 6.
  EXPECT_EQ(e[6], "travel 0,0 1,0 offset 8,0 phase 4");
  EXPECT_EQ(g.game.board.planes.cells[squareIndex(2, 0)], 4);
}

TEST(RulePresentation, TheBombAndBonusSequencesPauseTwiceTheDelay) {
  struct Case {
    const char* name;
    void (*run)(GameRules&);
    const char* frame;  // the event of frame 0
    const char* cue;    // started first, or empty
  } const cases[] = {
      {"explosion", [](GameRules& r) { explodeBomb(r, 4, 4); }, "explosion 4,4 0", "graj 2"},
      {"removal", [](GameRules& r) { removePiece(r, 4, 4); }, "removal 4,4 0", ""},
      {"colour", [](GameRules& r) { removeColour(r, 3); }, "colour removal 3 0", "graj 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleGame g;
    g.newGame(9, 9);
    // The bomb at 4,4 and the ball of colour 3 below it give all three sequences a piece to work
    // on.
    g.game.board.planes.cells[squareIndex(4, 4)] = cell::kBomb;
    g.game.board.planes.cells[squareIndex(4, 5)] = 3;
    c.run(g.rules);
    EXPECT_EQ(g.show.count("pause 20"), 44);
    EXPECT_EQ(g.show.count("flip"), 44);
    EXPECT_NE(std::find(g.show.events.begin(), g.show.events.end(), c.frame), g.show.events.end());
    // An empty cue leaves the first event unchecked.
    if (*c.cue) {
      EXPECT_EQ(g.show.events.front(), c.cue);
    }
  }
}

TEST(RulePresentation, ATurnPaintsTheAnimationsThePanelAndTheBarInThatOrder) {
  RuleGame g;
  g.newGame(9, 9);
  g.game.board.planes.cells[squareIndex(0, 0)] = 1;
  // The count is kept apart from the cells and newGame zeroed it, so a ball written by hand must
  // be counted by hand.
  g.game.board.ballCount = 1;
  gameStep(g.rules, TurnInput{});
  // The whole list is compared, so a flip, pause or cue added to an idle step would fail here.
  EXPECT_EQ(g.show.events, (std::vector<std::string>{"animations", "panel", "bonus bar"}));
}

}  // namespace
}  // namespace tavo

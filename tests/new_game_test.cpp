/*
 * Checks how a new game is set up and how its pieces are drawn and placed. The NewGame tests start
 * it through the form and read back the view, mouse, panel and board, while the Spawning tests
 * call the rule functions directly. There, refillNextBalls draws the coming set into nextBalls,
 * placeNextBalls puts that set on the free squares, and recountBalls brings ballCount in line with
 * the cells. Rules changed through stored() are set before startNewGame, those changed through
 * active() after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rule_game.h"
#include "rules/animation_kind.h"
#include "rules/new_game.h"
#include "rules/score_rule.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::HeadlessGame;
using testing::RuleGame;

// Counts every occupied cell, bombs and jokers included, so it does not depend on ballCount.
int piecesOnBoard(const TForm1& f) {
  return static_cast<int>(std::count_if(f.game.board.planes.cells.begin(), f.game.board.planes.cells.end(),
                                        [](std::uint8_t c) { return c != 0; }));
}

TEST(NewGame, CentresTheBoardAndSetsTheStartingState) {
  struct Case {
    int last, left, top;
  };
  // Each further column or row moves the corner by 22: from last index 2 to 6 the left edge goes
  // from 290 to 202 and the top from 173 to 85, both 4 * 22 less.
  for (const Case& c : {Case{2, 290, 173}, Case{9, 136, 19}, Case{6, 202, 85}}) {
    HeadlessGame g;
    g.rules().lastColumn = g.rules().lastRow = static_cast<std::uint8_t>(c.last);
    g.rules().newBallsPerTurn = 5;
    // A value other than 0, so that the check below shows the start resetting it.
    g.form.mouse.mouseX = 300;
    g.form.nowa_gra();
    EXPECT_EQ(g.form.view.boardLeft, c.left);
    EXPECT_EQ(g.form.view.boardTop, c.top);
    EXPECT_EQ(g.form.game.board.ballCount, 3);  // a fixed value, whatever was placed
    EXPECT_EQ(piecesOnBoard(g.form), 5);
    EXPECT_EQ(g.form.gameMode, GameMode::Playing);
    EXPECT_EQ(g.form.mouse.mouseX, 0);
    EXPECT_EQ(g.form.panel.displayedScore, -1);
    EXPECT_FALSE(g.form.settingsCommandEnabled);
    EXPECT_TRUE(g.form.abortCommandEnabled);
    EXPECT_TRUE(g.host.windowTimerEnabled());
  }
}

TEST(NewGame, RiseThresholdFollowsTheActiveRules) {
  struct Case {
    int gameType, colours, newBalls, needed, threshold;
  };
  // The first two cases differ in game type alone, and type 1 doubles the threshold.
  for (const Case& c : {Case{0, 5, 3, 5, 2000}, Case{1, 5, 3, 5, 4000}, Case{0, 10, 5, 8, 5460}}) {
    HeadlessGame g;
    g.form.options.gameType = static_cast<std::uint8_t>(c.gameType);
    g.rules().colourCount = static_cast<std::uint8_t>(c.colours);
    ustal_kulkisa(g.rules());
    g.rules().newBallsPerTurn = static_cast<std::uint8_t>(c.newBalls);
    g.rules().neededToScore = static_cast<std::uint8_t>(c.needed);
    g.form.nowa_gra();
    EXPECT_EQ(g.form.game.board.riseThreshold, c.threshold);
  }
}

TEST(NewGame, NewBallsGrowInAndBombsStartSmall) {
  HeadlessGame g;
  g.form.nowa_gra();
  const BoardPlanes& p = g.form.game.board.planes;
  for (int s = 0; s < kSquares; ++s) {
    if (p.cells[s] == 0) continue;
    // The pieces are drawn at random, so either kind must be accepted; a joker starts as the balls
    // do.
    const bool bomb = p.cells[s] == cell::kBomb;
    EXPECT_EQ(p.animFrames[s], bomb ? 22 : 44);
    EXPECT_EQ(p.animKind[s], bomb ? kindByte(AnimationKind::Grow) : kindByte(AnimationKind::Appear));
    EXPECT_EQ(p.animSpeed[s], bomb ? 2 : 0);
  }
  // The preview shows the next set, packed from slot 0.
  EXPECT_NE(g.form.game.board.nextBalls[0], 0);
  EXPECT_NE(g.form.game.board.nextBalls[2], 0);
  // Three new balls per turn fill slots 0 to 2, which makes this the first empty one.
  EXPECT_EQ(g.form.game.board.nextBalls[3], 0);
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 1);
}

TEST(Spawning, OnlyEnabledColoursAndNoBombsWhenTheyAreOff) {
  RuleGame g(0, 42);
  g.stored().colourEnabled = {0, 1, 0, 0, 0, 0, 1, 0, 0, 1};  // colour count is not consulted
  g.stored().bombsOn = 0;
  startNewGame(g.rules);
  int jokers = 0;
  for (int round = 0; round < 3000; ++round) {
    refillNextBalls(g.rules);
    for (int i = 0; i < 3; ++i) {
      // Entry i of colourEnabled stands for colour i + 1, so entries 1, 6 and 9 allow colours 2, 7
      // and 10.
      const int c = g.game.board.nextBalls[static_cast<std::size_t>(i)];
      EXPECT_TRUE(c == 2 || c == 7 || c == 10 || c == cell::kJoker) << c;
      jokers += c == cell::kJoker;
    }
  }
  EXPECT_GT(jokers, 40);  // about 1 in 100 of 9000 draws
  EXPECT_LT(jokers, 160);

  g.stored().bombsOn = 1;
  // The changed setting is stored, so a new game has to start before the draws follow it.
  startNewGame(g.rules);
  int bombs = 0;
  for (int round = 0; round < 3000; ++round) {
    refillNextBalls(g.rules);
    for (int i = 0; i < 3; ++i) bombs += g.game.board.nextBalls[static_cast<std::size_t>(i)] == cell::kBomb;
  }
  EXPECT_GT(bombs, 15);
}

TEST(Spawning, AFullBoardGetsAnEmptyPreviewAndNothingIsPlaced) {
  RuleGame g;
  startNewGame(g.rules);
  BoardPlanes& p = g.game.board.planes;
  for (int y = 0; y <= 8; ++y)
    for (int x = 0; x <= 8; ++x) p.cells[squareIndex(x, y)] = 1;
  refillNextBalls(g.rules);
  EXPECT_EQ(g.game.board.nextBalls, (std::array<std::uint8_t, 5>{0, 0, 0, 0, 0}));
  // Drops what the start has recorded, so that a cue found below could only come from
  // placeNextBalls.
  g.forget();
  placeNextBalls(g.rules);
  EXPECT_TRUE(g.takeCues().empty());
}

TEST(Spawning, TwoFreeSquaresTakeTwoBallsAndAPreviewLargerThanTheRoomFillsIt) {
  RuleGame g;
  startNewGame(g.rules);
  BoardPlanes& p = g.game.board.planes;
  p.cells.fill(0);
  for (int y = 0; y <= 8; ++y)
    for (int x = 0; x <= 8; ++x) p.cells[squareIndex(x, y)] = 3;
  // Two squares are freed on the full 9 by 9 board, so the refill stops after two of its three
  // slots.
  p.cells[squareIndex(4, 4)] = 0;
  p.cells[squareIndex(8, 8)] = 0;
  refillNextBalls(g.rules);
  EXPECT_NE(g.game.board.nextBalls[1], 0);
  EXPECT_EQ(g.game.board.nextBalls[2], 0);
  // A joker placed meanwhile leaves one square for a preview of two.
  p.cells[squareIndex(8, 8)] = cell::kJoker;
  placeNextBalls(g.rules);
  EXPECT_NE(p.cells[squareIndex(4, 4)], 0);
  // 79 balls of colour 3, the joker and the one ball that still found room make 81.
  recountBalls(g.game.board, g.area());
  EXPECT_EQ(g.game.board.ballCount, 81);
}

TEST(Spawning, RaisedNewBallsLookAtMoreSlotsWhichHoldNothing) {
  RuleGame g;
  startNewGame(g.rules);
  g.game.board.planes.cells.fill(0);
  // Slots 3 and 4 are still 0, and placing must skip them instead of drawing more, which leaves
  // three balls on the emptied board.
  g.active().newBallsPerTurn = 5;  // raised after a preview of three was drawn
  placeNextBalls(g.rules);
  recountBalls(g.game.board, g.area());
  EXPECT_EQ(g.game.board.ballCount, 3);
}

}  // namespace
}  // namespace tavo

// Playing from the keyboard: the arrows move a cursor over the board, Space or Enter clicks
// there, Escape or Backspace is a right click, the digits click the bonus bar; every click goes
// through the pending clicks of the next tick, as the mouse's do.
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::RulesGame;

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

void press(RulesGame& g, int key) { g.form.onKeyDown(key, false, false); }

TEST(KeyboardPlay, ArrowsAndSpaceSelectAndMoveABall) {
  RulesGame g(0, true);
  g.newGame(9, 9);
  g.setBoard({"", "", "", "", "....1", "", "", "", ""});
  press(g, vk::kSpace);  // the cursor starts in the middle, on the ball
  EXPECT_EQ(g.form.game.turn.ballSelected, 0);  // only pending
  g.tick();
  ASSERT_EQ(g.form.game.turn.ballSelected, 1);
  EXPECT_EQ(g.form.game.turn.selectedX, 4);
  EXPECT_EQ(g.form.game.turn.selectedY, 4);
  for (int key : {kRight, kRight, kDown, kUp, kUp, kLeft}) press(g, key);
  press(g, vk::kEnter);
  g.tick();
  EXPECT_EQ(g.boardRows()[3][5], '1');  // right, right, down, up, up, left: one up and one right
  EXPECT_EQ(g.boardRows()[4][4], '.');
  EXPECT_EQ(g.form.game.turn.ballSelected, 0);
}

TEST(KeyboardPlay, TheCursorStaysOnTheBoardAndOneClickActsOnce) {
  RulesGame g(0, true);
  g.newGame(3, 3);
  g.setBoard({"1.."});
  for (int i = 0; i < 5; ++i) press(g, kUp);
  for (int i = 0; i < 5; ++i) press(g, kLeft);
  press(g, vk::kSpace);
  press(g, vk::kSpace);  // still one pending click
  g.tick();
  EXPECT_EQ(g.form.game.turn.ballSelected, 1);
  EXPECT_EQ(g.takeSounds(), std::vector<SoundCue>{SoundCue::Select});
  g.tick();
  EXPECT_TRUE(g.takeSounds().empty());
}

TEST(KeyboardPlay, EscapeCancelsAnArmedBonusAndDigitsUseTheBar) {
  RulesGame g(0, true);
  g.stored().bonusesOn = 1;
  g.newGame(9, 9);
  g.setBoard({"1"});
  g.form.game.bonus.removeBallCount = 2;
  g.form.game.bonus.rerollCount = 1;
  press(g, '3');  // the third row: remove a ball
  g.tick();
  EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::RemoveBall);
  press(g, vk::kEscape);
  g.tick();
  EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::Normal);
  EXPECT_EQ(g.form.game.bonus.removeBallCount, 2);
  press(g, '1');  // a new preview
  g.tick();
  EXPECT_EQ(g.form.game.bonus.rerollCount, 0);
}

TEST(KeyboardPlay, WithHighlightingOffTheCursorIsAThinFrameUntilThePointerMoves) {
  RulesGame g(0, true);
  g.form.options.highlightSquare = 0;
  g.newGame(9, 9);
  g.form.odswiezekran();
  press(g, kRight);  // the first key puts the cursor in the middle
  const int left = g.squareLeft(4), top = g.squareTop(4);
  const std::uint16_t frame = g.pixel(left, top + 20);
  EXPECT_NE(frame, g.pixel(left + 5, top + 20));  // the edge differs from the tile inside
  EXPECT_EQ(frame, g.pixel(left + 43, top + 20));
  g.form.onMouseMove(left + 22, top + 22);  // the pointer takes the square back
  EXPECT_EQ(g.pixel(left, top + 20), g.pixel(left + 5, top + 20));
}

TEST(KeyboardPlay, KeysDoNothingOnTheTitleScreen) {
  RulesGame g(0, true);
  EXPECT_EQ(g.form.gameMode, GameMode::Title);
  press(g, vk::kSpace);
  EXPECT_EQ(g.form.pending.leftDown, 0);
  EXPECT_FALSE(g.form.keyboardPlay(kUp));
}

}  // namespace
}  // namespace tavo

// Playing with a game controller, its events scripted on the headless host and delivered by its
// loop between the frame ticks: the d-pad and the stick move the cursor over the board as the
// arrows do, A clicks, B is a right click, the shoulders step through the bonus bar's rows
// (wrapping round) without clicking, Start is "Nowa gra"; in a question the pad works the buttons.
#include <gtest/gtest.h>

#include "rules/bonuses.h"
#include "rules_fixture.h"
#include "shell/stick_repeat.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::RulesGame;

// Runs the loop over what is queued, then `ms` more of frame ticks.
void play(RulesGame& g, int ms = 40) {
  g.host.queuePause(ms);
  g.host.run(g.form, [&] { return g.host.queuedInput() == 0; });
}

void press(RulesGame& g, PadButton button) {
  g.host.queuePadPress(button);
  g.host.queuePause(40);
}

// The square under the cursor, as (column, row).
std::pair<int, int> cursor(const RulesGame& g) {
  return {squareColumn(g.form.view, g.form.mouse.mouseX), squareRow(g.form.view, g.form.mouse.mouseY)};
}

TEST(PadPlay, TheDPadMovesTheCursorAndAPlaysAMove) {
  RulesGame g(0, true);
  g.newGame(9, 9);
  g.setBoard({"", "", "", "", "....1", "", "", "", ""});
  press(g, PadButton::A);  // the cursor starts in the middle, on the ball
  play(g);
  ASSERT_EQ(g.form.game.turn.ballSelected, 1);
  for (PadButton b : {PadButton::DPadRight, PadButton::DPadRight, PadButton::DPadDown, PadButton::DPadUp,
                      PadButton::DPadUp, PadButton::DPadLeft})
    press(g, b);
  play(g);
  EXPECT_EQ(cursor(g), (std::pair{5, 3}));
  EXPECT_TRUE(g.form.view.keyboardCursor);
  press(g, PadButton::A);
  play(g);
  EXPECT_EQ(g.boardRows()[3][5], '1');
  EXPECT_EQ(g.boardRows()[4][4], '.');
  EXPECT_EQ(g.form.game.turn.ballSelected, 0);
}

TEST(PadPlay, BCancelsAnArmedBonus) {
  RulesGame g(0, true);
  g.stored().bonusesOn = 1;
  g.newGame(9, 9);
  g.setBoard({"1"});
  g.form.game.bonus.removeBallCount = 2;
  for (int i = 0; i < 3; ++i) press(g, PadButton::RightShoulder);  // the third row: remove a ball
  press(g, PadButton::A);
  play(g);
  EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::RemoveBall);
  press(g, PadButton::B);
  play(g);
  EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::Normal);
  EXPECT_EQ(g.form.game.bonus.removeBallCount, 2);
}

TEST(PadPlay, TheShouldersStepThroughTheBarsRowsAndWrapRoundWithoutClicking) {
  RulesGame g(0, true);
  g.stored().bonusesOn = 1;
  g.newGame(9, 9);
  g.form.game.bonus.rerollCount = 1;
  g.form.game.bonus.removeBallCount = 1;
  struct Case {
    PadButton button;
    int row;
  };
  // From the board the right shoulder goes to the first row, the left one to the last.
  const Case cases[] = {{PadButton::RightShoulder, 0}, {PadButton::RightShoulder, 1}, {PadButton::LeftShoulder, 0},
                        {PadButton::LeftShoulder, bar_row::kCount - 1}, {PadButton::RightShoulder, 0},
                        {PadButton::DPadLeft, -1}, {PadButton::LeftShoulder, bar_row::kCount - 1}};
  for (const Case& c : cases) {
    press(g, c.button);
    play(g);
    EXPECT_EQ(bonusBarRowAt(g.form.mouse), c.row) << "after pressing pad button " << static_cast<int>(c.button);
  }
  EXPECT_EQ(g.form.game.bonus.rerollCount, 1);
  EXPECT_EQ(g.form.game.bonus.removeBallCount, 1);
  EXPECT_EQ(g.form.game.turn.interactionMode, InteractionMode::Normal);
}

TEST(PadPlay, TheStickStepsOnceThenRepeatsWhileHeldAndNotInsideItsDeadZone) {
  RulesGame g(0, true);
  g.newGame(9, 9);
  press(g, PadButton::DPadLeft);  // the cursor in the middle
  play(g);
  ASSERT_EQ(cursor(g), (std::pair{4, 4}));
  g.host.queuePadAxis(PadAxis::LeftX, 0.4f);  // inside the dead zone
  play(g, 500);
  EXPECT_EQ(cursor(g), (std::pair{4, 4}));
  g.host.queuePadAxis(PadAxis::LeftX, 0.9f);
  play(g, 250);
  EXPECT_EQ(cursor(g), (std::pair{5, 4})) << "one step at once";
  play(g, 60);
  EXPECT_EQ(cursor(g), (std::pair{6, 4})) << "the first repeat after 300 ms";
  play(g, 120);
  EXPECT_EQ(cursor(g), (std::pair{7, 4})) << "then every 120 ms";
  g.host.queuePadAxis(PadAxis::LeftY, -1.0f);  // up as well: a diagonal step at once
  play(g, 20);
  EXPECT_EQ(cursor(g), (std::pair{8, 3}));
  g.host.queuePadAxis(PadAxis::LeftX, 0.0f);
  g.host.queuePadAxis(PadAxis::LeftY, -0.1f);
  play(g, 1000);
  EXPECT_EQ(cursor(g), (std::pair{8, 3})) << "let go";
}

TEST(PadPlay, StartOrABeginsAGameFromTheTitleAndStartAsksDuringOne) {
  for (const PadButton button : {PadButton::A, PadButton::Start}) {
    RulesGame title(0, true);
    ASSERT_EQ(title.form.gameMode, GameMode::Title);
    press(title, PadButton::B);  // no start
    play(title);
    EXPECT_EQ(title.form.gameMode, GameMode::Title);
    press(title, button);
    play(title);
    EXPECT_EQ(title.form.gameMode, GameMode::Playing) << static_cast<int>(button);
  }

  RulesGame g(0, true);
  press(g, PadButton::Start);
  play(g);
  ASSERT_EQ(g.form.gameMode, GameMode::Playing);
  int asked = 0;
  g.form.showMessage = [&](const MessageBoxContent&) {
    ++asked;
    return 1;  // Nie
  };
  g.setBoard({"12"});
  press(g, PadButton::Start);
  play(g);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g.boardRows()[0].substr(0, 3), "12.");
}

// The question of Start in the widget set's message box, over the running game: the d-pad moves
// between its buttons, A presses one, B is Escape; the stick moves nothing behind it.
TEST(PadPlay, ThePadAnswersTheQuestionOfStart) {
  RulesGame g(0, true);
  g.form.installDialogShowing();
  g.newGame(9, 9);
  g.setBoard({"12"});
  press(g, PadButton::DPadLeft);
  play(g);
  const auto before = cursor(g);

  g.host.queuePadPress(PadButton::Start);
  g.host.queuePause(100);
  g.host.queuePadAxis(PadAxis::LeftX, 1.0f);
  g.host.queuePause(500);
  g.host.queuePadAxis(PadAxis::LeftX, 0.0f);
  press(g, PadButton::DPadRight);  // from Tak to Nie
  press(g, PadButton::A);
  play(g);
  EXPECT_EQ(g.boardRows()[0].substr(0, 3), "12.");
  EXPECT_EQ(cursor(g), before);
  EXPECT_EQ(g.form.game.turn.ballSelected, 0);

  g.host.queuePadPress(PadButton::Start);
  press(g, PadButton::B);
  play(g);
  EXPECT_EQ(g.boardRows()[0].substr(0, 3), "12.");

  g.host.queuePadPress(PadButton::Start);
  press(g, PadButton::A);  // Tak
  play(g);
  EXPECT_NE(g.boardRows()[0].substr(0, 3), "12.") << "a new game";
  EXPECT_EQ(g.form.gameMode, GameMode::Playing);
}

TEST(StickRepeat, StepsWhenTurnedThenAfterTheFirstDelayThenAtTheRepeatRate) {
  StickRepeat stick;
  EXPECT_FALSE(stick.moved(PadAxis::LeftY, 0.3f, 0));
  EXPECT_FALSE(stick.due(1000));
  const StickRepeat::Step down = stick.moved(PadAxis::LeftY, 0.8f, 1000);
  EXPECT_EQ((std::pair{down.dx, down.dy}), (std::pair{0, 1}));
  EXPECT_FALSE(stick.moved(PadAxis::LeftY, 1.0f, 1010)) << "still the same way";
  EXPECT_FALSE(stick.due(1000 + StickRepeat::kFirstRepeatMs - 1));
  EXPECT_TRUE(stick.due(1000 + StickRepeat::kFirstRepeatMs));
  EXPECT_FALSE(stick.due(1000 + StickRepeat::kFirstRepeatMs + StickRepeat::kRepeatMs - 1));
  EXPECT_TRUE(stick.due(1000 + StickRepeat::kFirstRepeatMs + StickRepeat::kRepeatMs));
  const StickRepeat::Step diagonal = stick.moved(PadAxis::LeftX, -0.6f, 2000);
  EXPECT_EQ((std::pair{diagonal.dx, diagonal.dy}), (std::pair{-1, 1}));
  EXPECT_FALSE(stick.moved(PadAxis::LeftY, 0.0f, 2010)) << "letting go of one axis steps nothing";
  const StickRepeat::Step left = stick.due(2000 + StickRepeat::kFirstRepeatMs);
  EXPECT_EQ((std::pair{left.dx, left.dy}), (std::pair{-1, 0})) << "the repeat goes on along the other";
  EXPECT_FALSE(stick.moved(PadAxis::LeftX, 0.0f, 2400));
  EXPECT_FALSE(stick.due(5000));
}

}  // namespace
}  // namespace tavo

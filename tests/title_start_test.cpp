// The title invites a start: a new press of Space or Enter, or a left click in the picture, starts
// a game as F2 does; a press that reached the menu bar or a dialog, or a key held from before,
// does not; and the foot of the title says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/menu_bar.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/presentation.h"
#include "synthetic_sprites.h"
#include "test_support.h"
#include "view/title_hint.h"
#include "view/title_screen.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

// Delivers what is queued, with the timers running between the events as in the window.
void runQueued(HeadlessGame& g) {
  g.host.run(g.form, [&] { return g.host.queuedInput() == 0; });
}

// The left button pressed at (x, y) and held past the next tick.
void press(HeadlessHost& h, int x, int y) {
  h.queueMouseMove(x, y);
  h.queueMouseButton(MouseButton::Left, true, x, y);
}

struct Press {
  const char* name;
  std::function<void(HeadlessHost&)> queue;
};

TEST(TitleStart, SpaceEnterOrALeftClickInThePictureStartsAGame) {
  struct Start {
    const char* name;
    std::function<void(HeadlessHost&)> queue;
    int pointerX, pointerY;  // where the pointer is when the game starts
  };
  const std::vector<Start> starts{
      {"Space", [](HeadlessHost& h) { h.queueKey(vk::kSpace); }, 200, 300},
      {"Enter", [](HeadlessHost& h) { h.queueKey(vk::kEnter); }, 200, 300},
      {"Shift+Space", [](HeadlessHost& h) { h.queueKey(vk::kSpace, {true, false, false}); }, 200, 300},
      {"click on the board", [](HeadlessHost& h) { press(h, 356, 239); }, 356, 239},
      {"click in the top left corner", [](HeadlessHost& h) { press(h, 0, 0); }, 0, 0},
      {"click in the bottom right corner", [](HeadlessHost& h) { press(h, 639, 479); }, 639, 479},
  };
  for (const Start& p : starts) {
    HeadlessGame g;
    g.form.winietastart();
    g.host.queueMouseMove(200, 300);
    p.queue(g.host);
    runQueued(g);
    EXPECT_EQ(g.form.gameMode, GameMode::Playing) << p.name;
    EXPECT_EQ(g.form.game.board.ballCount, g.form.active().newBallsPerTurn) << p.name;  // the first balls of a new game
    // The pointer stays where it is ...
    EXPECT_EQ(g.form.mouse.mouseX, p.pointerX) << p.name;
    EXPECT_EQ(g.form.mouse.mouseY, p.pointerY) << p.name;
    // ... and the press was the start only: no click of the game is left over for the board,
    // not even for a ball under the pointer.
    if (g.form.pointerInBoard()) {
      const int x = squareColumn(g.form.view, p.pointerX), y = squareRow(g.form.view, p.pointerY);
      g.form.game.board.planes.cells[squareIndex(x, y)] = 1;
    }
    g.form.DXTimer1Timer();
    EXPECT_EQ(g.form.game.turn.ballSelected, 0) << p.name;
  }
}

TEST(TitleStart, OtherPressesAndPressesTakenElsewhereStartNothing) {
  const std::vector<Press> others{
      {"right click", [](HeadlessHost& h) { h.queueClick(320, 240, MouseButton::Right); }},
      {"middle click", [](HeadlessHost& h) { h.queueClick(320, 240, MouseButton::Middle); }},
      {"click on the menu bar", [](HeadlessHost& h) { h.queueClick(600, -kMenuBarHeight / 2); }},
      {"click below the picture", [](HeadlessHost& h) { h.queueClick(320, 480); }},
      {"Ctrl+Space", [](HeadlessHost& h) { h.queueKey(vk::kSpace, {false, true, false}); }},
      {"Alt+Enter", [](HeadlessHost& h) { h.queueKey(vk::kEnter, {false, false, true}); }},
      {"A", [](HeadlessHost& h) { h.queueKey('A'); }},
      {"Escape", [](HeadlessHost& h) { h.queueKey(vk::kEscape); }},
  };
  HeadlessGame g;
  g.form.start();
  for (const Press& p : others) {
    p.queue(g.host);
    runQueued(g);
    g.host.desktop().menuBar().close();
    EXPECT_EQ(g.form.gameMode, GameMode::Title) << p.name;
  }
}

TEST(TitleStart, AKeyHeldFromBeforeTheTitleStartsNothingUntilItIsPressedAgain) {
  for (int key : {vk::kSpace, vk::kEnter}) {
    HeadlessGame g;
    g.form.nowa_gra();
    g.host.queueKeyDown(key);  // a click of keyboard play, and the key stays down ...
    runQueued(g);
    g.form.winietastart();     // ... while the game ends
    g.form.gameMode = GameMode::Title;
    for (int i = 0; i < 3; ++i) g.host.queueKeyDown(key);  // the keyboard repeats it
    runQueued(g);
    EXPECT_EQ(g.form.gameMode, GameMode::Title) << key;
    g.host.queueKeyUp(key);
    g.host.queueKeyDown(key);
    runQueued(g);
    EXPECT_EQ(g.form.gameMode, GameMode::Playing) << key;
  }
}

TEST(TitleStart, EnterThatAnsweredAQuestionStartsNothingWhileItIsHeld) {
  HeadlessGame g;
  g.form.winietastart();
  g.host.queueKeyDown(vk::kEnter);  // Tak
  for (int i = 0; i < 3; ++i) g.host.queueKeyDown(vk::kEnter);  // repeated after the box has gone
  EXPECT_TRUE(askYesNo(g.host, g.form, "Czy na pewno chcesz opuścić grę?", Picture()));
  runQueued(g);
  EXPECT_EQ(g.form.gameMode, GameMode::Title);
  g.host.queueKeyUp(vk::kEnter);
  g.host.queueKey(vk::kEnter);
  runQueued(g);
  EXPECT_EQ(g.form.gameMode, GameMode::Playing);
}

TEST(TitleStart, DuringPlaySpaceAndEnterStayClicksButNotTheStartKeyStillHeld) {
  for (int key : {vk::kSpace, vk::kEnter}) {
    HeadlessGame g;
    g.form.winietastart();
    g.host.queueKeyDown(key);
    runQueued(g);
    ASSERT_EQ(g.form.gameMode, GameMode::Playing) << key;
    g.form.onKey(key, {}, true);  // the start key repeating
    EXPECT_EQ(g.form.pending.leftDown, 0) << key;
    g.form.onKey(key, {}, false);
    g.form.onKey(key, {}, true);  // pressed anew: a click of keyboard play
    EXPECT_EQ(g.form.pending.leftDown, 1) << key;
    EXPECT_EQ(g.form.gameMode, GameMode::Playing) << key;
  }
}

TEST(TitleStart, TheHintIsWrittenInTheBottomRightCornerUnderTheBalls) {
  HeadlessGame drawn, alone;
  const Rect hint = titleHintRect(alone.form.canvas);
  EXPECT_GT(hint.left, 320);
  EXPECT_GT(hint.top, 400);
  EXPECT_LE(hint.right, kSurfaceWidth);
  EXPECT_LE(hint.bottom, kSurfaceHeight);
  // The line written by itself on black ...
  alone.host.surface().fill(0);
  TitleHint written;
  drawTitleHint(written, alone.form.canvas);
  // ... is what the corner shows on the first frame, which writes it, and on the next, which
  // copies it.
  drawn.form.winietastart();
  drawn.form.title.titleEffect = title_effect::kTrails;  // every ball starts off the screen
  drawn.form.lastScoreShown = 1;
  for (int frame = 0; frame < 2; ++frame) {
    drawn.form.winieta();
    int ink = 0, differing = 0;
    for (int y = hint.top - 4; y < kSurfaceHeight; ++y)
      for (int x = hint.left - 4; x < kSurfaceWidth; ++x) {
        ink += alone.host.surface().pixel(x, y) != 0;
        differing += drawn.host.surface().pixel(x, y) != alone.host.surface().pixel(x, y);
      }
    EXPECT_GT(ink, 150) << frame;
    EXPECT_EQ(differing, 0) << frame;
  }
  // Nothing of it outside its rectangle.
  int outside = 0;
  for (int y = 0; y < kSurfaceHeight; ++y)
    for (int x = 0; x < kSurfaceWidth; ++x) outside += !hint.contains(x, y) && alone.host.surface().pixel(x, y) != 0;
  EXPECT_EQ(outside, 0);
  // A ball passing the corner is drawn over the hint's letters.
  int inkX = -1, inkY = -1;
  for (int y = hint.top; y < hint.bottom && inkX < 0; ++y)
    for (int x = hint.left + 20; x < hint.right && inkX < 0; ++x)
      if (alone.host.surface().pixel(x, y) != 0) inkX = x, inkY = y;
  ASSERT_GE(inkX, 0);
  HeadlessGame passing;
  testing::installSyntheticSprites(passing.form);
  passing.form.winietastart();
  passing.form.title.titleEffect = title_effect::kBubbles;
  passing.form.title.titleGroups = {};
  for (auto& group : passing.form.title.titleParticles)
    for (TitleParticle& p : group) p = {inkX + 0.5, inkY + 0.5, 0, 0, 3, 50};
  passing.form.winieta();
  const Rgb ball = testing::colourOfId(testing::sprite_id::ball(3, 51));
  EXPECT_EQ(passing.host.surface().pixel(inkX, inkY), rgb565(ball.r, ball.g, ball.b));
}

}  // namespace
}  // namespace tavo

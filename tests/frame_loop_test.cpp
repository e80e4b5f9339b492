/*
 * Drives the main window without a display, one timer tick at a time. Mouse handlers record the
 * pointer position and set pending button flags; DXTimer1Timer then acts on them at the latest
 * position, clears the flags and presents a frame. A test therefore sends input first, ticks, and
 * then looks at the state. Input comes from direct calls or from the host's queue, which has to be
 * run before the tick. The shortcut tests open a window on a temporary folder, press keys and
 * check what follows, including the settings file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/file_io.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/settings_file.h"
#include "rules_fixture.h"
#include "view/bonus_bar.h"

namespace tavo {
namespace {

using testing::HeadlessGame;
using testing::RulesGame;
using testing::TempDir;

TEST(FrameLoop, AClickIsPendingForExactlyOneTick) {
  HeadlessGame g;
  g.form.DXDrawMouseDown(MouseButton::Left);
  EXPECT_EQ(g.form.pending.leftDown, 1);
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.pending.leftDown, 0);  // holding the button does not repeat the click
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.pending.leftDown, 0);
}

TEST(FrameLoop, AClickActsOnceAtThePointerPositionOfItsTick) {
  HeadlessGame g;
  g.form.nowa_gra();
  BoardPlanes& p = g.form.game.board.planes;
  // Whatever the new game put on the board is cleared, so (0, 0) is surely empty and the two balls
  // set below are the only ones to select.
  p.cells.fill(0);
  p.cells[squareIndex(4, 4)] = 2;
  p.cells[squareIndex(6, 6)] = 3;
  // Squares are 44 pixels wide, so adding 22 hits the middle: square (4, 4) lies at boardLeft +
  // 198.
  auto centre = [&](int x, int y) {
    g.form.DXDrawMouseMove(g.form.view.boardLeft + 44 * x + 22, g.form.view.boardTop + 44 * y + 22);
  };
  centre(0, 0);  // pressed over an empty square ...
  g.form.DXDrawMouseDown(MouseButton::Left);
  centre(4, 4);  // ... and moved onto a ball before the tick
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.game.turn.ballSelected, 1);
  EXPECT_EQ(g.form.game.turn.selectedX, 4);
  EXPECT_EQ(g.form.game.turn.selectedY, 4);
  centre(6, 6);  // the button is still held, but the click was consumed
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.game.turn.selectedX, 4);
  g.form.DXDrawMouseDown(MouseButton::Left);
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.game.turn.selectedX, 6);
}

// A tap: the press and the release both come between two ticks, as the host delivers them.
TEST(FrameLoop, APressAndReleaseBetweenTwoTicksIsAClickOnTheBoard) {
  RulesGame g;
  g.newGame(9);
  g.form.game.board.planes.cells[squareIndex(1, 1)] = 5;
  // The ball was written straight into the cells, so the board's count is brought in step before a
  // tick runs.
  recountBalls(g.form.game.board, g.area());
  const int x = g.squareLeft(1) + 22, y = g.squareTop(1) + 22;
  g.host.queueClick(x, y);
  g.runQueuedInput();
  EXPECT_EQ(g.form.pending.leftDown, 1) << "the release leaves the click pending";
  g.tick();
  EXPECT_EQ(g.form.game.turn.ballSelected, 1);
  EXPECT_EQ(g.form.game.turn.selectedX, 1);
  // The walk is finished within the one tick that follows this tap, so the 5 is at x = 7 right
  // after it.
  g.host.queueClick(g.squareLeft(7) + 22, g.squareTop(1) + 22);
  g.runQueuedInput();
  g.tick();
  EXPECT_EQ(g.form.game.board.planes.cells[squareIndex(7, 1)], 5) << "the ball travelled";
}

TEST(FrameLoop, APressAndReleaseBetweenTwoTicksUsesTheBonusBarsRow) {
  RulesGame g;
  // The bonuses are switched on in the stored rules before the game starts from them; the reroll
  // is given afterwards, so that the start cannot reset it.
  g.stored().bonusesOn = 1;
  g.newGame(9);
  g.form.game.bonus.rerollCount = 1;
  const Rect row = bonusBarRowRect(bar_row::kReroll);
  g.host.queueClick((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  g.runQueuedInput();
  g.tick();
  EXPECT_EQ(g.form.game.bonus.rerollCount, 0);
}

TEST(FrameLoop, OnePressIsOneClickWhateverElseIsHeld) {
  HeadlessGame g;
  g.form.nowa_gra();
  // The last argument tells which buttons are down after the event, left then right. The left one
  // stays true in the later calls and must not count as a new press.
  g.form.onMouseButton(MouseButton::Left, true, 0, 0, {true, false});
  g.form.DXTimer1Timer();
  g.form.onMouseButton(MouseButton::Right, true, 0, 0, {true, true});  // the left one still held
  EXPECT_EQ(g.form.pending.leftDown, 0);
  EXPECT_EQ(g.form.pending.rightDown, 1);
  g.form.onMouseButton(MouseButton::Right, false, 0, 0, {true, false});
  EXPECT_EQ(g.form.pending.rightDown, 1) << "released before the tick, still a cancel";
  g.form.DXTimer1Timer();
  EXPECT_EQ(g.form.pending.rightDown, 0);
}

TEST(FrameLoop, MovesKeepThePreviousPosition) {
  HeadlessGame g;
  g.form.DXDrawMouseMove(10, 20);
  // No tick runs between the moves: the previous position is that of the move before, not of the
  // last frame.
  g.form.DXDrawMouseMove(30, 40);
  EXPECT_EQ(g.form.mouse.prevMouseX, 10);
  EXPECT_EQ(g.form.mouse.prevMouseY, 20);
  EXPECT_EQ(g.form.mouse.mouseX, 30);
  EXPECT_EQ(g.form.mouse.mouseY, 40);
}

TEST(FrameLoop, EveryTickPresentsOneFrame) {
  HeadlessGame g;
  const int before = g.host.flipCount();
  for (int i = 0; i < 5; ++i) g.form.DXTimer1Timer();
  EXPECT_EQ(g.host.flipCount(), before + 5);
}

TEST(FrameLoop, TheBigCursorHidesTheSystemPointer) {
  HeadlessGame g;
  g.form.options.bigCursor = 1;
  g.form.odswiezkursor();
  EXPECT_FALSE(g.host.systemPointerVisible);
  g.form.options.bigCursor = 0;
  g.form.odswiezkursor();
  EXPECT_TRUE(g.host.systemPointerVisible);
}

TEST(PointerRect, BoundsAreInclusive) {
  MouseState m;
  m.mouseX = 10;
  m.mouseY = 20;
  m.prevMouseX = 5;
  m.prevMouseY = 5;
  // A rectangle of one pixel still holds the pointer, so right and bottom belong to it; moving the
  // left edge from 10 to 11 already misses.
  EXPECT_TRUE(pointerInRect(m, 10, 20, 10, 20));
  EXPECT_FALSE(pointerInRect(m, 11, 20, 30, 30));
  EXPECT_FALSE(pointerInRect(m, 0, 0, 9, 30));
  EXPECT_TRUE(prevPointerInRect(m, 5, 5, 6, 6));
  EXPECT_FALSE(prevPointerInRect(m, 10, 20, 10, 20));
}

TEST(Shortcuts, F2StartsAGameAndF10WritesTheDefaultSettings) {
  TempDir dir;
  HeadlessHost host;
  TForm1 form(host, dir.path());
  // F10 in a running game asks whether to leave; the box has to be answered before the quit goes
  // on.
  form.answerDialogsAtOnce();
  form.start();
  EXPECT_EQ(form.gameMode, GameMode::Title);
  EXPECT_TRUE(host.displayOpen());
  EXPECT_EQ(host.installedPointer.width(), 32);  // the transparent pointer over the drawing area
  EXPECT_FALSE(host.systemPointerVisible);
  form.onKeyDown(vk::kF2, false, false);
  EXPECT_EQ(form.gameMode, GameMode::Playing);
  form.onKeyDown(vk::kF10, false, false);
  EXPECT_TRUE(host.quitRequested());

  const auto file = readFileBytes(dir.path() / "tavo.kfg", 10000);
  ASSERT_TRUE(file);
  // The file is the raw bytes of GameOptions followed by those of the two profiles, so a change in
  // the layout of either type changes the file format.
  ASSERT_EQ(file->size(), 2352u);
  GameOptions o;
  ProfilePair p;
  std::memcpy(&o, file->data(), sizeof o);
  std::memcpy(p.data(), file->data() + sizeof o, sizeof p);
  EXPECT_EQ(o.soundOn, 1);
  EXPECT_EQ(o.highlightSquare, 1);
  EXPECT_EQ(o.extraAnimations, 3);
  EXPECT_EQ(o.ballSpeed, 3);
  EXPECT_EQ(o.playerName.bytes(), "Gracz");
  EXPECT_EQ(o.animDelay, 10);
  EXPECT_EQ(o.extraAnimSounds, 1);
  EXPECT_EQ(o.bigCursor, 1);
  EXPECT_EQ(o.fullScreen, 0);
  EXPECT_EQ(o.proportionalSounds, 1);
  EXPECT_EQ(o.otherVolume, 0);
  EXPECT_EQ(o.animVolume, -1000);
  EXPECT_EQ(p[0].neededToScore, 5);
  EXPECT_EQ(p[1].neededToScore, 9);
  EXPECT_EQ(p[0].bestScores[19].name.bytes(), "ROX");
  EXPECT_EQ(p[1].bestScores[0].neededToScore, 5);
}

TEST(Shortcuts, CtrlSTogglesSoundAndNoDeviceLeavesItOff) {
  TempDir dir;
  HeadlessHost host;
  TForm1 form(host, dir.path());
  form.answerDialogsAtOnce();
  form.start();
  EXPECT_TRUE(form.soundChecked);
  EXPECT_TRUE(host.audio().initialized());
  form.onKeyDown('S', true, false);
  EXPECT_FALSE(form.soundChecked);
  EXPECT_FALSE(host.audio().initialized());

  // The device goes away while the sound is off, so the next Ctrl+S tries to open it and fails;
  // the stored option has to end at 0 too.
  host.recordedAudio().available = false;
  form.onKeyDown('S', true, false);
  EXPECT_FALSE(form.soundChecked);
  EXPECT_EQ(form.options.soundOn, 0);
}

TEST(Shortcuts, AFileUntouchedByThePlayerIsWrittenBackByteForByteWhateverItsFlagBytes) {
  TempDir dir;
  GameOptions o;
  ProfilePair p;
  Random r(6);
  setDefaults(o, p, r);
  // A flag byte other than 0 counts as on, yet has to survive loading and saving as it is: turning
  // 7 into 1 would make the comparison at the end fail.
  o.soundOn = 7;
  o.fullScreen = 9;
  o.highlightSquare = 200;
  o.bigCursor = 2;
  p[0].bonusesOn = 255;
  std::vector<std::uint8_t> bytes(kSettingsFileSize);
  std::memcpy(bytes.data(), &o, sizeof o);
  std::memcpy(bytes.data() + sizeof o, p.data(), sizeof p);
  {
    std::ofstream out(dir.path() / "tavo.kfg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  HeadlessHost host;
  TForm1 form(host, dir.path());
  form.answerDialogsAtOnce();
  form.start();
  EXPECT_TRUE(host.fullScreen);  // 9 reads as on
  EXPECT_TRUE(form.soundChecked);
  form.onKeyDown(vk::kF10, false, false);
  EXPECT_EQ(readFileBytes(dir.path() / "tavo.kfg", 10000), bytes);
}

}  // namespace
}  // namespace tavo

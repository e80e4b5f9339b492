// The end of a game: the final pose, the qualification against the 20th entry, the name dialog
// with its headline and score line, the entry written with the rules the game began with, and
// the title screen after it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/canvas.h"

#include "platform/widgets/dialog.h"
#include "platform/widgets/message_box.h"
#include "rules/animation_kind.h"
#include "rules/cp1250.h"
#include "rules_fixture.h"
#include "shell/name_dialog.h"
#include "view/ball_animations.h"

namespace tavo {
namespace {

using testing::RulesGame;

// A lines game on a full 3 x 3 board with the score given; the name dialog, when it opens, is
// answered at once with `typed` (or left with the offered name).
struct EndingGame : RulesGame {
  std::string headline, scoreLine, offered;
  int dialogs = 0;
  std::optional<std::string> typed;

  std::function<void()> behindTheDialog;

  explicit EndingGame(std::int32_t score, bool sprites = false) : RulesGame(0, sprites) {
    form.showMessage = [](const MessageBoxContent&) { return 0; };
    form.showModal = [this](Dialog& dialog) {
      ++dialogs;
      TFormwpis& w = form.Formwpis();
      dialog.beginShowing();
      dialog.onShow();
      if (behindTheDialog) behindTheDialog();
      headline = w.nagl.text();
      scoreLine = w.wyn.text();
      offered = w.imie.text();
      if (typed) w.imie.setText(*typed);
      dialog.close(1);
      dialog.onClose();
    };
    for (int i = 0; i < kBestScoreCount; ++i) stored().bestScores[static_cast<std::size_t>(i)].points = 2000 - 100 * i;
    newGame(3, 3);
    setBoard({"121", "212", "343"});
    form.game.scoring.score = score;
  }
  void end() { form.DXTimer1Timer(); }
};

TEST(EndOfGame, AScoreAboveTheTwentiethEntersWithItsHeadline) {
  struct Case {
    std::int32_t score;
    bool enters;
    const char* headline;
    int place;
  } const cases[] = {
      {2001, true, "Pierwsze miejsce na liście najlepszych!", 1},
      {2000, true, "Jesteś na liście najlepszych!", 2},  // equal to the best: below it
      {1234, true, "Jesteś na liście najlepszych!", 9},
      {101, true, "Jesteś na liście najlepszych!", 20},
      {100, false, "", 0},  // equal to the 20th
      {7, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EndingGame g(c.score);
    int place = 0;
    g.form.recordObserver = [&](int p, std::int32_t, const std::string&) { place = p; };
    g.end();
    EXPECT_EQ(g.dialogs, c.enters ? 1 : 0);
    EXPECT_EQ(g.headline, c.headline);
    EXPECT_EQ(place, c.place);
    EXPECT_EQ(g.form.gameMode, GameMode::Title);
    EXPECT_EQ(g.form.lastScoreShown, 1);
    EXPECT_EQ(g.form.lastScore, c.score);
    EXPECT_TRUE(g.form.settingsCommandEnabled);
    EXPECT_FALSE(g.form.abortCommandEnabled);
    EXPECT_FALSE(g.host.windowTimerEnabled());
  }
}

TEST(EndOfGame, TheScoreLineAndTheEntryWithTheRulesTheGameBeganWith) {
  EndingGame g(1234);
  g.typed = "Józef";
  BestScoreEntry& last = g.stored().bestScores[kBestScoreCount - 1];
  last.padding2 = 0x5A;
  g.form.active().colourCount = 9;  // rising difficulty raised the active rules, never the stored
  g.end();
  EXPECT_EQ(g.scoreLine, "Twój wynik: 00001234");
  EXPECT_EQ(g.offered, "Gracz");
  const BestScoreEntry& e = g.stored().bestScores[8];
  EXPECT_EQ(e.points, 1234);
  EXPECT_EQ(e.name.utf8(), "Józef");
  EXPECT_EQ(e.colourCount, g.stored().colourCount);
  EXPECT_EQ(e.lastColumn, 2);
  EXPECT_EQ(e.bonusesOn, g.stored().bonusesOn);
  EXPECT_EQ(e.padding2, 0x5A);  // the padding byte of the overwritten entry
  EXPECT_EQ(g.form.options.playerName.utf8(), "Józef");  // offered next time
  for (int i = 1; i < kBestScoreCount; ++i)
    EXPECT_GE(g.stored().bestScores[static_cast<std::size_t>(i - 1)].points, g.stored().bestScores[static_cast<std::size_t>(i)].points);
}

TEST(EndOfGame, NamesAreStoredWholeInTheCodePage) {
  struct Case {
    std::string typed, stored;
  } const cases[] = {
      {"", ""},
      {std::string(40, 'x') + "yz", std::string(40, 'x')},
      {"ąćęłńóśźżĄĆĘŁŃÓŚŹŻąćęłńóśźżĄĆĘŁŃÓŚŹŻąćęł", "ąćęłńóśźżĄĆĘŁŃÓŚŹŻąćęłńóśźżĄĆĘŁŃÓŚŹŻąćęł"},  // 40 two-byte letters
      {"Zoë 😀 Ann", "Zoë  Ann"},  // a letter the code page lacks is not taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EndingGame g(1500);
    g.typed = c.typed;
    g.end();
    EXPECT_EQ(g.form.options.playerName.utf8(), c.stored);
    EXPECT_LE(g.form.options.playerName.length, 40);
    EXPECT_EQ(g.stored().bestScores[6].name.utf8(), c.stored);  // below the older 1500
  }
}

TEST(EndOfGame, TheFrozenBoardBehindTheDialogShowsTheFinalScoreAndPreview) {
  EndingGame g(1234, true);
  g.form.game.board.nextBalls = {4, 2, 5, 0, 0};
  g.form.panel.displayedScore = 0;  // the rolling score is far behind when the game ends
  Surface behind;
  g.behindTheDialog = [&] { behind = g.host.surface(); };
  g.end();
  ASSERT_EQ(g.dialogs, 1);

  // The score box as the panel paints 1234, drawn here on its own.
  const ScorePanel& p = g.form.panel;
  const Rect box{p.scoreCentreX - p.scoreBoxWidth / 2 - 6, p.scoreTop, p.scoreCentreX + p.scoreBoxWidth / 2 + 6,
                 p.scoreTop + p.scoreBoxHeight};
  Surface expected;
  Canvas canvas(expected, g.host.text());
  canvas.brushColour = {0, 0, 0};
  canvas.fillRect(box);
  canvas.brushStyle = BrushStyle::Clear;
  canvas.font = FontSpec{"Arial", 25, false};
  canvas.fontColour = {255, 255, 255};
  canvas.textOut(p.scoreCentreX - p.scoreBoxWidth / 2, p.scoreTop, "0001234");
  int differing = 0, white = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      differing += behind.pixel(x, y) != expected.pixel(x, y);
      white += behind.pixel(x, y) == 0xFFFF;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(white, 40);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(testing::patternAt(behind, p.previewLeft + 20, p.previewTop + 44 * i + 20),
              (testing::DrawnPattern{true, g.form.game.board.nextBalls[static_cast<std::size_t>(i)] - 1, 88}))
        << i;
}

TEST(EndOfGame, TheBoardFreezesInAPoseAndBombsRest) {
  for (int style = 0; style < 4; ++style) {
    BoardPlanes p;
    p.cells.fill(3);
    p.cells[squareIndex(1, 1)] = cell::kBomb;
    p.animFrames[squareIndex(1, 1)] = 9;
    Random rng(5);
    freezeFinalPose(p, PlayArea{3, 3}, style, rng);
    EXPECT_EQ(p.animFrames[squareIndex(1, 1)] + p.animKind[squareIndex(1, 1)], 0);
    const int s = squareIndex(2, 2);
    switch (style) {
      case 0:
        EXPECT_EQ(p.animKind[s], kindByte(AnimationKind::Excited));
        EXPECT_GE(p.animFrames[s], 13);
        EXPECT_LE(p.animFrames[s], 32);
        break;
      case 1: EXPECT_EQ(p.animKind[s] * 100 + p.animFrames[s], 711); break;
      case 2:
        EXPECT_GE(p.animKind[s], 2);
        EXPECT_LE(p.animKind[s], 4);
        EXPECT_GE(p.animFrames[s], 1);
        EXPECT_LE(p.animFrames[s], 21);
        break;
      default: EXPECT_EQ(p.animKind[s] * 100 + p.animFrames[s], 310); break;
    }
  }
}

TEST(EndOfGame, AnAbortedGameEndsTheSameWayAndItsTickStops) {
  EndingGame g(3000);
  g.setBoard({"1"});  // not full
  g.form.game.bonus.triplePointsTicks = 50;
  g.form.zegarTimer();
  ASSERT_EQ(g.form.timerSoundOn, 1);
  g.form.onKeyDown(vk::kF3, false, false);  // "Przerwij grę", answered Tak
  g.end();
  EXPECT_EQ(g.dialogs, 1);
  EXPECT_EQ(g.headline, "Pierwsze miejsce na liście najlepszych!");
  EXPECT_EQ(g.form.timerSoundOn, 0);
  EXPECT_EQ(g.form.gameMode, GameMode::Title);
  // F3 on the title screen is not available.
  bool asked = false;
  g.form.showMessage = [&](const MessageBoxContent&) {
    asked = true;
    return 0;
  };
  g.form.onKeyDown(vk::kF3, false, false);
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace tavo

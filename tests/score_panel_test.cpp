/*
 * Checks the side panel and the running commentary by painting them frame by frame on a headless
 * window. One paintPanel call is one animation frame: it moves the displayed score, the streak bar
 * and the current comment a step toward what the game state asks for. The tests set the game state
 * directly, paint until a value is reached, and then compare counters or read pixels back from the
 * surface. Pixel checks depend on the synthetic sprites, whose colours tell which pattern was
 * drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "synthetic_sprites.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::DrawnPattern;
using testing::HeadlessGame;
using testing::patternAt;

// Sprites go in before the new game and the full repaint, and one panel frame is painted here, so
// a test starts from a panel already on the surface.
struct PanelGame : HeadlessGame {
  PanelGame() {
    testing::installSyntheticSprites(form);
    form.nowa_gra();
    form.odswiezekran();
    form.playingScreen().paintPanel();
  }
};

// The step is the largest power of ten still smaller than the distance left. From 0 to 1500 that
// is one step of 1000, four of 100 (to 1400), nine of 10 (to 1490) and ten of 1, in all 24 frames.
// At 1400 exactly 100 is left, so the step already drops to 10.
TEST(ScorePanel, ScoreRollsTowardTheRealScore) {
  PanelGame g;
  g.form.game.scoring.score = 1500;
  g.form.panel.displayedScore = 0;
  std::vector<int> shown;
  while (g.form.panel.displayedScore != 1500) {
    g.form.playingScreen().paintPanel();
    shown.push_back(g.form.panel.displayedScore);
  }
  ASSERT_EQ(shown.size(), 24u);
  EXPECT_EQ(shown[0], 1000);
  EXPECT_EQ(shown[4], 1400);
  EXPECT_EQ(shown[5], 1410);
  EXPECT_EQ(shown[13], 1490);
  EXPECT_EQ(shown[14], 1491);
  g.form.game.scoring.score = 1498;
  g.form.playingScreen().paintPanel();
  EXPECT_EQ(g.form.panel.displayedScore, 1499);  // above the score it falls by one
}

TEST(ScorePanel, TheScoreBoxIsFilledBlackAndTheDigitsWritten) {
  PanelGame g;
  const ScorePanel& p = g.form.panel;
  EXPECT_GT(p.scoreBoxWidth, 50);
  EXPECT_GT(p.scoreBoxHeight, 20);
  g.form.game.scoring.score = 1;
  g.form.playingScreen().paintPanel();
  bool white = false, black = false;
  for (int y = p.scoreTop; y < p.scoreTop + p.scoreBoxHeight; ++y)
    for (int x = p.scoreCentreX - p.scoreBoxWidth / 2 - 6; x < p.scoreCentreX + p.scoreBoxWidth / 2 + 6; ++x) {
      white |= g.host.surface().pixel(x, y) == 0xFFFF;
      black |= g.host.surface().pixel(x, y) == 0;
    }
  EXPECT_TRUE(white);
  EXPECT_TRUE(black);
  // The row just above the box still shows the background, so the black fill does not spill
  // upward.
  EXPECT_EQ(patternAt(g.host.surface(), p.scoreCentreX, p.scoreTop - 1).item, obr::kTlo);
}

TEST(ScorePanel, StreakBarGrowsOneAndShrinksThreePixelsAFrame) {
  PanelGame g;
  g.form.game.scoring.streak = 3;
  int frames = 0;
  // Streak 3 has a target of 58 pixels, and growing by one from an empty bar takes 58 frames. The
  // loop ends only on the exact value.
  while (g.form.panel.displayedBar != 58) {
    g.form.playingScreen().paintPanel();
    ++frames;
  }
  EXPECT_EQ(frames, 58);
  Surface& s = g.host.surface();
  EXPECT_EQ(patternAt(s, 600, 458), (DrawnPattern{false, obr::kPasek, 0}));
  // The bar stands on row 458, so a height of 58 covers rows 401 to 458, and row 400 is background
  // again.
  EXPECT_EQ(patternAt(s, 600, 459 - 58), (DrawnPattern{false, obr::kPasek, 0}));
  EXPECT_EQ(patternAt(s, 600, 458 - 58), (DrawnPattern{false, obr::kTlo, 0}));

  g.form.panel.displayedBar = 196;
  g.form.game.scoring.streak = 0;
  std::vector<int> heights;
  while (g.form.panel.displayedBar != 0) {
    g.form.playingScreen().paintPanel();
    heights.push_back(g.form.panel.displayedBar);
  }
  // 65 steps of three bring 196 down to 1; the 66th stops at 0 instead of going to -2, which the
  // loop's exact comparison needs.
  EXPECT_EQ(heights.size(), 66u);
  EXPECT_EQ(heights[0], 193);
  EXPECT_EQ(heights[64], 1);
  EXPECT_EQ(patternAt(s, 600, 458).item, obr::kTlo);
}

TEST(ScorePanel, StreakTargetsFollowNineteenPointSixPixelsAMark) {
  // The product is cut down, not rounded: 3 marks give 58.8 and so 58, 6 marks give 117.6 and so
  // 117.
  const int expected[] = {0, 19, 39, 58, 78, 98, 117, 137, 156, 176, 196};
  for (int streak = 0; streak <= 10; ++streak) EXPECT_EQ(streakBarTarget(streak), expected[streak]);
}

TEST(ScorePanel, PreviewShowsTheSlotsInUseAndCrossesTheRest) {
  PanelGame g;
  g.form.game.board.nextBalls = {4, 0, cell::kBomb, 0, 0};
  // The test writes the slots directly, so it raises the change flag itself; painting the preview
  // lowers it again, as the last check shows.
  g.form.game.board.nextBallsChanged = 1;
  g.form.playingScreen().paintPanel();
  Surface& s = g.host.surface();
  const int left = g.form.panel.previewLeft, top = g.form.panel.previewTop;
  EXPECT_EQ(patternAt(s, left + 20, top + 20), (DrawnPattern{true, 3, 88}));
  // Slots are 44 pixels apart. Slot 1 is empty yet shows the plain square, while the empty slots 3
  // and 4, after the bomb, carry a cross.
  EXPECT_EQ(patternAt(s, left + 20, top + 44 + 20), (DrawnPattern{false, obr::kKratki, 0}));
  EXPECT_EQ(patternAt(s, left + 20, top + 88 + 20), (DrawnPattern{false, obr::kBomby, 22}));
  EXPECT_EQ(patternAt(s, left + 20, top + 132 + 20), (DrawnPattern{false, obr::kMysz, 1}));
  EXPECT_EQ(patternAt(s, left + 20, top + 176 + 20), (DrawnPattern{false, obr::kMysz, 1}));
  // Near the corner the cross leaves the square beneath it visible, so both layers were drawn.
  EXPECT_EQ(patternAt(s, left + 1, top + 176 + 1), (DrawnPattern{false, obr::kKratki, 0}));
  EXPECT_EQ(g.form.game.board.nextBallsChanged, 0);
}

TEST(Commentary, ASingleMessageParksTwoHundredFramesAndLeaves) {
  PanelGame g;
  g.form.koment("5 kulek = 25 pkt.", CommentStyle::Normal);
  // A reference, so the loops below see the queue change as frames are painted.
  const CommentQueue& q = g.form.game.comments;
  int frames = 0;
  while (!q.commentParked) {
    g.form.playingScreen().paintPanel();
    ++frames;
    // Bounds the loop, so a comment that never parks fails the test instead of hanging it.
    ASSERT_LT(frames, 100);
  }
  EXPECT_EQ(q.commentTimer, 200);
  const int parkedAt = q.commentX;
  // Parked means centred on x = 320; the one pixel allowed covers rounding of half the text width.
  EXPECT_NEAR(parkedAt, 320 - g.form.canvas.textWidth("5 kulek = 25 pkt.") / 2, 1);
  for (int i = 0; i < 200; ++i) g.form.playingScreen().paintPanel();
  EXPECT_EQ(q.commentTimer, 0);
  EXPECT_EQ(q.commentX, parkedAt);
  while (q.commentCount > 0) g.form.playingScreen().paintPanel();
  // Once the queue is empty the position is back at 640, the right edge of the surface.
  EXPECT_EQ(q.commentX, 640);
  EXPECT_EQ(q.commentParked, 0);
}

TEST(Commentary, ANewcomerCutsTheParkingButNotAWarnings) {
  for (CommentStyle style : {CommentStyle::Normal, CommentStyle::Joker, CommentStyle::Warning}) {
    PanelGame g;
    g.form.koment("pierwszy", style);
    while (!g.form.game.comments.commentParked) g.form.playingScreen().paintPanel();
    for (int i = 0; i < 50; ++i) g.form.playingScreen().paintPanel();
    g.form.koment("drugi", CommentStyle::Normal);
    // After 50 of its 200 parked frames a warning has 150 left and keeps them; for the other
    // styles the newcomer cuts the wait to 30.
    EXPECT_EQ(g.form.game.comments.commentTimer, style == CommentStyle::Warning ? 150 : 30);
  }
}

TEST(Commentary, TheQueueHoldsTenAndIgnoresEmptyTexts) {
  PanelGame g;
  g.form.koment("", CommentStyle::Normal);
  EXPECT_EQ(g.form.game.comments.commentCount, 0);
  // Nothing is painted in between, so no comment leaves the queue. The eleventh text, number 10,
  // is dropped and number 9 stays last.
  for (int i = 0; i < 11; ++i) g.form.koment("wiadomość " + std::to_string(i), CommentStyle::Normal);
  EXPECT_EQ(g.form.game.comments.commentCount, 10);
  EXPECT_EQ(g.form.game.comments.commentTexts[9], "wiadomość 9");
}

TEST(Commentary, ParkedStylesBlinkTheirColours) {
  struct Case {
    CommentStyle style;
    int timer;
    bool yellow;
  };
  // The timers lie on both sides of a colour change: a warning is yellow at 14 and not at 15.
  for (const Case& c : {Case{CommentStyle::Joker, 6, true}, Case{CommentStyle::Joker, 10, false},
                        Case{CommentStyle::Warning, 14, true}, Case{CommentStyle::Warning, 15, false},
                        Case{CommentStyle::Normal, 7, true}}) {
    PanelGame g;
    g.form.koment("UWAGA!", c.style);
    while (!g.form.game.comments.commentParked) g.form.playingScreen().paintPanel();
    // Set only after parking, so the next frame picks its colour from exactly this value.
    g.form.game.comments.commentTimer = c.timer;
    g.form.playingScreen().paintPanel();  // chooses the colour by the timer, then counts down
    const Rgb colour = g.form.canvas.fontColour;
    EXPECT_EQ(colour.r, 255);
    // Red is full in both colours, so green and blue decide whether it is yellow.
    EXPECT_EQ(colour.g == 255 && colour.b == 0, c.yellow) << numberOf(c.style) << " " << c.timer;
    EXPECT_TRUE(g.form.canvas.font.height == 15);
  }
}

}  // namespace
}  // namespace tavo

// The title screen: the curve and the fade of the list, its lines and its wrap, the last result,
// and one step of each ball effect against values worked out by hand from the same generator.
#include <gtest/gtest.h>

#include "rules/cp1250.h"
#include "test_support.h"
#include "view/title_screen.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

TEST(TitleScreen, TheCurveBendsTheListRight) {
  // Pairs of a height and the shift to the right there, including one above the screen and one at
  // its lower edge. The free function and the started title must agree on them.
  const std::pair<int, int> cases[] = {{-30, -7}, {0, 0}, {100, 24}, {240, 42}, {480, 32}};
  for (auto [y, wobble] : cases) EXPECT_EQ(wobbleAt(y), wobble) << y;
  TitleScreen t;
  Random r(1);
  startTitleScreen(t, r);
  for (auto [y, wobble] : cases) EXPECT_EQ(t.wobble(y), wobble) << y;
}

TEST(TitleScreen, LinesFadeInAtTheBottomAndOutAtTheTop) {
  // The greys are twice the distance to the nearer edge, held between 0 and 255: y 353 is 127 from
  // the bottom and gives 254, y 352 would give 256 and is capped.
  const std::pair<int, int> cases[] = {{-5, 0}, {0, 0},   {1, 2},     {127, 254}, {128, 255}, {240, 255},
                                       {352, 255}, {353, 254}, {479, 2}, {480, 0}, {600, 0}};
  for (auto [y, grey] : cases) {
    const auto g = static_cast<std::uint8_t>(grey);
    EXPECT_EQ(titleLineColour(y), (Rgb{g, g, g})) << y;
  }
}

TEST(TitleScreen, ADrawnLineStandsWhereTheCurveTakesIt) {
  // Two games with the same font: one draws through the title's line function, the other places
  // the same text by hand. At y 240 the shift is 42 and the grey is 255, hence the x offset and
  // the white below.
  HeadlessGame bent, straight;
  TitleScreen t;
  Random r(1);
  startTitleScreen(t, r);
  for (HeadlessGame* g : {&bent, &straight}) {
    g->form.canvas.font = FontSpec{"Arial", 20, false};
    g->form.canvas.brushStyle = BrushStyle::Clear;
  }
  drawTitleLine(t, bent.form.canvas, 20, 240, "Lista najlepszych");
  straight.form.canvas.fontColour = {255, 255, 255};
  straight.form.canvas.textOut(20 + 42, 240, "Lista najlepszych");
  int lit = 0, differing = 0;
  for (int y = 240; y < 262; ++y)
    for (int x = 0; x < 640; ++x) {
      lit += bent.host.surface().pixel(x, y) != 0;
      differing += bent.host.surface().pixel(x, y) != straight.host.surface().pixel(x, y);
    }
  // Guards the comparison, since two blank surfaces would also show no difference.
  EXPECT_GT(lit, 100);
  EXPECT_EQ(differing, 0);
}

TEST(TitleScreen, AnEntryReadsAsItsThreeLines) {
  BestScoreEntry e;
  // The entry holds its name in CP1250, while the finished lines are compared as UTF-8.
  e.name.assign(utf8ToCp1250("Łucja"));
  e.points = 2350;
  // The last column and row count from zero, so 6 reads as 7 in the text.
  e.lastColumn = e.lastRow = 6;
  e.colourCount = 4;
  e.newBallsPerTurn = 3;
  e.neededToScore = 4;
  e.bonusesOn = 1;
  e.bombsOn = 0;
  EXPECT_EQ(bestScoreLines(1, e), (std::array<std::string, 3>{"1) 00002350 Łucja", "7X7 kolory:4 nast.kul.:3",
                                                               "ułożyć:4/+bonusy"}));
  e.bombsOn = 1;
  EXPECT_EQ(bestScoreLines(20, e)[2], "ułożyć:4/+bonusy/+bomby");
}

TEST(TitleScreen, TheListComesAgainFromTheBottomOnceItHasPassed) {
  HeadlessGame g;
  g.form.winietastart();
  g.form.canvas.font = FontSpec{"Arial", 20, false};
  // Measured rather than written as a number, because the line height depends on the face in use.
  const int pitch = g.form.canvas.textHeight("AHIOM");
  EXPECT_EQ(g.form.title.titleScrollY, 480);
  g.form.winieta();
  EXPECT_EQ(g.form.title.titleScrollY, 479);
  // One pixel short of the limit. The next frame lands exactly on it and stays, and the one after
  // returns to 480 and takes its usual step, giving 479.
  g.form.title.titleScrollY = -130 * pitch + 1;
  g.form.winieta();
  EXPECT_EQ(g.form.title.titleScrollY, -130 * pitch);
  g.form.winieta();
  EXPECT_EQ(g.form.title.titleScrollY, 479);
}

TEST(TitleScreen, TheLastResultStandsInTheMiddleOnlyAfterAGame) {
  for (bool shown : {false, true}) {
    HeadlessGame g;
    g.form.winietastart();
    g.form.title.titleEffect = title_effect::kTrails;  // every ball starts off the screen
    g.form.lastScoreShown = shown;
    g.form.lastScore = 1234;
    g.form.winieta();
    int lit = 0;
    // The list has only just started from the bottom at this point, so light in this middle window
    // comes from the last result.
    for (int y = 170; y < 280; ++y)
      for (int x = 200; x < 440; ++x) lit += g.host.surface().pixel(x, y) != 0;
    EXPECT_EQ(lit > 200, shown) << lit;
  }
}

// The list's lines are made once and made again when the list changes (a new record).
TEST(TitleScreen, AChangedListIsDrawnAtTheNextFrame) {
  const auto listAt300 = [](HeadlessGame& g) {
    g.form.winietastart();
    g.form.title.titleEffect = title_effect::kTrails;  // every ball starts off the screen
    // Set after winietastart, which puts the scroll at 480. The value is 300 - 144 = 156, so the
    // list is already on the screen.
    g.form.title.titleScrollY = 300 - 6 * 24;
    g.form.winieta();
    const Surface& s = g.host.surface();
    // Copies the whole frame, so the next one drawn cannot alter it. Reading on from row 0 relies
    // on the rows lying one after another without gaps.
    return std::vector<std::uint16_t>(s.row(0), s.row(0) + 640 * 480);
  };
  HeadlessGame changing, fresh;
  const int type = changing.form.options.gameType & 1;
  const std::vector<std::uint16_t> before = listAt300(changing);
  for (HeadlessGame* g : {&changing, &fresh}) {
    BestScoreEntry& first = g->form.storedProfiles[static_cast<std::size_t>(type)].bestScores[0];
    first.points = 98765;
    first.name.assign(utf8ToCp1250("Żaneta"));
  }
  const std::vector<std::uint16_t> after = listAt300(changing);
  EXPECT_NE(after, before);
  // `changing` has already drawn the old list and `fresh` has not, so equal frames show that no
  // old line was kept. The extra random numbers `changing` has used do not matter while the balls
  // are off the screen.
  EXPECT_EQ(after, listAt300(fresh));
}

// The title with solid balls on a fresh surface, and the generator the test follows alongside.
struct EffectStep {
  TitleScreen t;
  Surface surface;
  ImageList balls;
  // Both start from the same seed. The step draws from `rng` and the test repeats the draws on
  // `expected` in the same order; an equal next value at the end shows that none was missed or
  // added.
  Random rng{42}, expected{42};
};

TEST(TitleScreen, TrailsSteerTheHeadAndTheTailFollows) {
  EffectStep e;
  for (auto& group : e.t.titleParticles)
    for (TitleParticle& p : group) p = {100, 100, 0, 0, 3, 10};
  // The target lies right of and above the heads at (100, 100), so vx must grow by 0.1 and vy fall
  // by 0.1.
  e.t.titleGroups[0] = {200, 50, 0};
  auto& head = e.t.titleParticles[0][0];
  head.vx = 7.95;
  // Frame 99 is a marker that shows this particle moving one place down the trail.
  e.t.titleParticles[0][1] = {10, 20, 0, 0, 5, 99};
  e.t.titleParticles[3][0].frame = 262;  // this head vanishes and comes back elsewhere
  stepTrails(e.t, e.surface, e.balls, e.rng);

  EXPECT_DOUBLE_EQ(head.vx, 7.95 + 0.1);  // below 8, so it still speeds up towards the target
  EXPECT_DOUBLE_EQ(head.vy, -0.1);
  EXPECT_DOUBLE_EQ(head.x, 100 + 8.05);
  EXPECT_DOUBLE_EQ(head.y, 99.9);
  // The trail takes the head's state from before the move, so it has x 100 and frame 10, not
  // 108.05 and 11.
  const TitleParticle& tail = e.t.titleParticles[0][1];  // the head as it was
  EXPECT_EQ(tail.x, 100);
  EXPECT_EQ(tail.frame, 10);
  EXPECT_EQ(e.t.titleParticles[0][2].frame, 99);  // and so on down the trail
  // One draw per group, in group order. Both outcomes are accepted, so the test does not lean on
  // what this seed happens to give.
  for (int g = 0; g < 3; ++g) {
    const int r = e.expected.random(100);
    EXPECT_EQ(e.t.titleParticles[static_cast<std::size_t>(g)][0].frame, r == 0 ? 242 : 11) << g;
  }
  const TitleParticle& back = e.t.titleParticles[3][0];
  if (e.expected.random(100) == 0) {
    EXPECT_EQ(back.frame, 242);
  } else {
    // Each expectation below consumes a number, so their order is part of the test: position,
    // colour, then the new target.
    EXPECT_EQ(back.x, e.expected.random(640));
    EXPECT_EQ(back.y, e.expected.random(480));
    EXPECT_EQ(back.colour, e.expected.random(11));
    EXPECT_EQ(back.frame, 0);
    EXPECT_EQ(e.t.titleGroups[3].a, e.expected.random(640));
    EXPECT_EQ(e.t.titleGroups[3].b, e.expected.random(480));
  }
  EXPECT_EQ(e.rng.next32(), e.expected.next32());  // nothing more was drawn
}

TEST(TitleScreen, FireworksLaunchARocketThatRises) {
  EffectStep e;
  e.t.titleGroups = {};  // every group launches
  stepFireworks(e.t, e.surface, e.balls, e.rng);
  for (int g = 0; g < kTitleGroups; ++g) {
    SCOPED_TRACE(g);
    const auto& group = e.t.titleParticles[static_cast<std::size_t>(g)];
    EXPECT_EQ(e.t.titleGroups[static_cast<std::size_t>(g)].a, 1);
    const double x = 160 + e.expected.random(320);
    const int colour = e.expected.random(11);
    // The declarations run left to right, so r takes the first number and r2 the second.
    const double r = e.expected.randomReal(), r2 = e.expected.randomReal();
    double vx = 6 * r - 3;
    // Drag pulls the speed towards zero. The second test is not an else: 0.005 drops to -0.005 and
    // is lifted back to 0.005.
    if (vx > 0) vx -= 0.01;
    if (vx < 0) vx += 0.01;
    // Negative is upwards: the launch speed lies between -5 and -8, and 0.1 is added in the same
    // step, before the rocket moves.
    const double vy = -5 - 3 * r2 + 0.1;
    EXPECT_DOUBLE_EQ(group[0].vx, vx);
    EXPECT_DOUBLE_EQ(group[0].vy, vy);
    EXPECT_DOUBLE_EQ(group[0].x, x + vx);
    EXPECT_DOUBLE_EQ(group[0].y, 480 + 19 + vy);
    EXPECT_EQ(group[0].colour, colour);
    EXPECT_EQ(group[0].frame, e.expected.random(50) == 0 ? 242 : 1);
    EXPECT_EQ(group[200].y, 480 + 30);  // the sparks wait below the screen
  }
  EXPECT_EQ(e.rng.next32(), e.expected.next32());
}

TEST(TitleScreen, ASlowRocketBurstsIntoSparks) {
  EffectStep e;
  for (auto& g : e.t.titleGroups) g.a = 2;  // bursting, with nothing on the screen: relaunched
  e.t.titleGroups[0].a = 1;
  e.t.titleParticles[0][0] = {300, 200, 1.5, -0.5, 7, 50};
  // Groups 1 .. 3 are parked below the screen, so they start again.
  for (int g = 1; g < kTitleGroups; ++g)
    for (TitleParticle& p : e.t.titleParticles[static_cast<std::size_t>(g)]) p.y = 480 + 30;
  stepFireworks(e.t, e.surface, e.balls, e.rng);
  EXPECT_EQ(e.t.titleGroups[0].a, 2);
  const auto& sparks = e.t.titleParticles[0];
  int shown = 0;
  for (const TitleParticle& p : sparks) {
    // The sparks inherit the rocket's colour.
    EXPECT_EQ(p.colour, 7);
    shown += p.frame < 263;
  }
  EXPECT_GT(shown, 60);  // about half of the 201 are never shown
  EXPECT_LT(shown, 141);
  // State 0 means ready to launch, so the new rockets rise at the following step.
  for (int g = 1; g < kTitleGroups; ++g) EXPECT_EQ(e.t.titleGroups[static_cast<std::size_t>(g)].a, 0);
}

TEST(TitleScreen, BubblesRiseFromTheirSourceAndStartAgainAtTheBottom) {
  EffectStep e;
  for (auto& group : e.t.titleParticles)
    for (TitleParticle& p : group) p = {320, 300, 0, -1, 2, 10};
  e.t.titleGroups[1] = {100, 3, 4};
  auto& gone = e.t.titleParticles[1][0];
  gone = {50, -30, 0, -3, 2, 100};  // above the top: it may start again from the source
  stepBubbles(e.t, e.surface, e.balls, e.rng);
  for (int g = 0; g < kTitleGroups; ++g) {
    SCOPED_TRACE(g);
    TitleGroup source = g == 1 ? TitleGroup{100, 3, 4} : TitleGroup{};
    if (e.expected.random(130) == 0) {
      // The source is redrawn in the order a, c, b, not in field order.
      source.a = e.expected.random(640);
      source.c = e.expected.random(11);
      source.b = e.expected.random(11) - 5;
    }
    // For group 1 with b = 3 the limit is -3: the bubble already at -3 keeps its speed, while the
    // others go from -1 to -1.4. Group 0 and sources with b between -1 and 1 use -4.
    const double limit = g != 0 && std::abs(source.b) > 1 ? -std::abs(source.b) : -4;
    // Counts down because every bubble draws random numbers, and the step has to be matched in the
    // same order.
    for (int n = 40; n >= 0; --n) {
      const bool isGone = g == 1 && n == 0;
      double vy = isGone ? -3 : -1;
      double y = isGone ? -30 : 300;
      int frame = isGone ? 100 : 10;
      if (vy > limit) vy -= 0.4;
      const double x = (isGone ? 50 : 320) + e.expected.random(3) - 1;
      y += vy;
      ++frame;  // neither rule applies to frames 11 or 101
      const TitleParticle& p = e.t.titleParticles[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)];
      // The second draw happens only above the top. The gone bubble reaches -33 and draws; the
      // others are near 299 and must not.
      if (y < -20 && e.expected.random(100) == 0) {
        EXPECT_EQ(p.x, g == 0 ? p.x : source.a);
        EXPECT_EQ(p.y, 480 + 2);
        EXPECT_EQ(p.frame, 0);
        if (g == 0) {
          e.expected.random(640);
          e.expected.random(11);
          e.expected.randomReal();
        }
        continue;
      }
      EXPECT_DOUBLE_EQ(p.vy, vy) << n;
      EXPECT_DOUBLE_EQ(p.y, y) << n;
      EXPECT_DOUBLE_EQ(p.x, x) << n;
      EXPECT_EQ(p.frame, frame) << n;
    }
  }
  EXPECT_EQ(e.rng.next32(), e.expected.next32());
}

}  // namespace
}  // namespace tavo

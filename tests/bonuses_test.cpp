// The bonuses on the rules' own state: what a removal earns, the bar's rows used, the timed
// bonuses' countdown, bombs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rule_game.h"
#include "rules/scoring_pass.h"

namespace tavo {
namespace {

using testing::RuleGame;

// A board whose pass removes exactly `removed` squares: lines of `need` or more on every other
// row (game type 0) or one winding group of colour 1 (game type 1), and one stray ball.
void setRemoval(RuleGame& g, int gameType, int need, int removed) {
  // Whatever newGame put on the board goes first, or its balls would add to the removal or survive
  // it.
  BoardPlanes& p = g.game.board.planes;
  p.cells.fill(0);
  if (gameType == 0) {
    int left = removed, row = 0;
    while (left > 0) {
      // A full row of 10 is laid only if what is left can still fill a line of `need`; otherwise
      // this row is cut so that the last one gets exactly `need`. With need 5, 14 balls become 9
      // and 5, as 10 would leave 4, and 27 become 10, 10 and 7.
      const int length = left > 10 ? (left - 10 >= need ? 10 : left - need) : left;
      // Rows 0, 2 and 4 get colours 1, 2 and 3. The stray's colour 5 would come up only on row 8.
      for (int x = 0; x < length; ++x) p.cells[squareIndex(x, row)] = static_cast<std::uint8_t>(1 + row / 2);
      left -= length;
      row += 2;
    }
  } else {
    for (int i = 0; i < removed; ++i) p.cells[static_cast<std::size_t>(i)] = 1;
  }
  p.cells[squareIndex(9, 9)] = 5;
  // The cells were written directly, so the board's own count has to be brought into line before a
  // pass runs.
  recountBalls(g.game.board, g.area());
}

// With lines of 5, each ball beyond the needed length moves the award one place along, and 9
// beyond (14) earn everything. With groups of 9 a place takes two balls: 10 earn the first, 12 the
// second, and 26 everything. A higher need earns bonuses without a ball to spare: 7 of 7 give the
// first two.
TEST(BonusAwards, SizesThatEarnEachBonus) {
  // Awarded, in award order: new preview, cancel, remove a ball, swap, joker, shorter lines,
  // triple points, remove a colour.
  struct Case {
    int gameType, need, removed;
    // One character for each bonus in the order above: "x.x....." is a new preview and remove a
    // ball.
    const char* awarded;
  } const cases[] = {
      {0, 5, 5, "........"},  {0, 5, 6, "x......."},  {0, 5, 7, ".x......"},  {0, 5, 8, "..x....."},
      {0, 5, 9, "...x...."},  {0, 5, 10, "....x..."}, {0, 5, 11, ".....x.."}, {0, 5, 12, "......x."},
      {0, 5, 13, ".......x"}, {0, 5, 14, "xxxxxxxx"}, {0, 5, 27, "xxxxxxxx"}, {0, 7, 7, "xx......"},
      {0, 7, 8, "x.x....."},  {0, 8, 8, "xxx....."},  {1, 9, 9, "........"},  {1, 9, 10, "x......."},
      {1, 9, 12, ".x......"}, {1, 9, 14, "..x....."}, {1, 9, 16, "...x...."}, {1, 9, 18, "....x..."},
      {1, 9, 20, ".....x.."}, {1, 9, 22, "......x."}, {1, 9, 24, ".......x"}, {1, 9, 25, ".......x"},
      {1, 9, 26, "xxxxxxxx"}, {1, 12, 12, "xx......"}, {1, 14, 15, "xxx....."}, {1, 24, 25, "xxxxxxxx"},
  };
  // The timed bonuses grow in ticks, the others in uses. Removing a colour has no entry, as its
  // field holds a colour and not an amount.
  const int increments[7] = {1, 1, 2, 2, 1, 200, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.gameType) + " need " + std::to_string(c.need) + " removed " +
                 std::to_string(c.removed));
    RuleGame g(c.gameType);
    g.stored().bonusesOn = 1;
    g.stored().neededToScore = static_cast<std::uint8_t>(c.need);
    g.newGame(10, 10);
    setRemoval(g, c.gameType, c.need, c.removed);
    scoringPass(g.rules);
    // The awards below mean something only if the pass took exactly `removed` balls and left the
    // stray, so the test stops here otherwise.
    ASSERT_EQ(g.occupied(), 1);
    const BonusState& b = g.game.bonus;
    const std::int32_t counts[7] = {b.rerollCount,   b.skipSpawnCount, b.removeBallCount,  b.swapCount,
                                    b.jokerCount,    b.shortLineTicks, b.triplePointsTicks};
    const auto& flags = g.show.bonusRowsChanged;  // by row: the rows in the order of the awards
    std::vector<SoundCue> sounds{SoundCue::Vanish};
    for (int i = 0; i < 8; ++i) {
      const bool awarded = c.awarded[i] == 'x';
      if (i < 7) {
        EXPECT_EQ(counts[i], awarded ? increments[i] : 0) << "bonus " << i;
      }
      EXPECT_EQ(flags[static_cast<std::size_t>(i)], awarded ? 1 : 0) << "bonus " << i;
      // The cues of the awards follow EarnedReroll in award order, so award i sounds as the cue i
      // places after it, and all of them come after Vanish.
      if (awarded) sounds.push_back(static_cast<SoundCue>(cueIndex(SoundCue::EarnedReroll) + i));
    }
    const bool colour = c.awarded[7] == 'x';
    EXPECT_EQ(b.clearColour > 0, colour);
    if (colour) {
      // Colours count from 1, with 0 for no bonus, while colourEnabled counts from 0. The colour
      // given must be one that is in play.
      EXPECT_TRUE(g.active().colourEnabled[static_cast<std::size_t>(b.clearColour - 1)]);
    }
    EXPECT_EQ(g.takeCues(), sounds);
  }
}

TEST(BonusAwards, CountersStopAtNineAndTimersAt999) {
  RuleGame g;
  g.newGame(10, 10);
  BonusState& b = g.game.bonus;
  // These three are already full, while the next two stand at 8 and gain 2, so that a sum passing
  // the limit (10) is cut to 9 as well. Both timers would reach 1100: 900 + 200 and 800 + 300.
  b.rerollCount = b.skipSpawnCount = b.jokerCount = 9;
  b.removeBallCount = b.swapCount = 8;
  b.shortLineTicks = 900;
  b.triplePointsTicks = 800;
  setRemoval(g, 0, 5, 14);
  scoringPass(g.rules);
  EXPECT_EQ(b.rerollCount, 9);
  EXPECT_EQ(b.skipSpawnCount, 9);
  EXPECT_EQ(b.jokerCount, 9);
  EXPECT_EQ(b.removeBallCount, 9);
  EXPECT_EQ(b.swapCount, 9);
  EXPECT_EQ(b.shortLineTicks, 999);
  EXPECT_EQ(b.triplePointsTicks, 999);
}

TEST(BonusAwards, NothingWithBonusesOff) {
  RuleGame g;
  g.stored().bonusesOn = 0;
  g.newGame(10, 10);
  // The same removal fills every counter in the test above, so the zeros come from the switch
  // alone; the Vanish cue shows that the balls did go.
  setRemoval(g, 0, 5, 14);
  scoringPass(g.rules);
  const BonusState& b = g.game.bonus;
  EXPECT_EQ(b.rerollCount + b.skipSpawnCount + b.removeBallCount + b.swapCount + b.jokerCount + b.shortLineTicks +
                b.triplePointsTicks + b.clearColour,
            0);
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Vanish});
}

// A game with the bonuses on and two balls out of the way, as the bar's tests start.
struct BarGame : RuleGame {
  BarGame() {
    stored().bonusesOn = 1;
    newGame(10, 10);
    // Replaces the balls newGame placed: colours 1 and 2 stand in columns 8 and 9 of the last row,
    // and the rest is empty.
    setBoard({"", "", "", "", "", "", "", "", "", "........12"});
  }
};

TEST(BonusBar, CancellingTheNextBallsNeedsAPreview) {
  BarGame g;
  g.game.bonus.skipSpawnCount = 2;
  g.game.board.nextBalls = {1, 2, 3, 0, 0};
  g.clickBarRow(1);
  EXPECT_EQ(g.game.board.nextBalls, (std::array<std::uint8_t, 5>{}));
  EXPECT_EQ(g.game.bonus.skipSpawnCount, 1);
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::SkipSpawn});
  // The preview is empty now, so this click must neither spend the bonus that is left nor make a
  // sound.
  g.clickBarRow(1);
  EXPECT_EQ(g.game.bonus.skipSpawnCount, 1);
  EXPECT_TRUE(g.takeCues().empty());
}

TEST(BonusBar, RemovingAColourTakesOnlyThatColour) {
  BarGame g;
  // Jokers and the bomb lie among the balls of colour 1 and must stay, as they belong to no
  // colour.
  g.setBoard({"1213J", "B1..1", "", "", "", "", "", "", "", "........12"});
  g.game.bonus.clearColour = 1;
  // A score other than 0 shows both points wrongly added and a score wrongly reset.
  g.game.scoring.score = 50;
  g.clickBarRow(7);
  EXPECT_EQ(g.boardRows()[0], ".2.3J.....");
  EXPECT_EQ(g.boardRows()[1], "B.........");
  EXPECT_EQ(g.boardRows()[9], ".........2");
  EXPECT_EQ(g.game.board.ballCount, g.occupied());
  EXPECT_EQ(g.game.bonus.clearColour, 0);
  EXPECT_EQ(g.game.scoring.score, 50);
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::ClearColour});
  EXPECT_EQ(g.show.bonusRowsChanged[bar_row::kClearColour], 1);
}

// A bonus that takes the last balls off the board would leave nothing to play: the preview's
// balls come at once, with no premium.
TEST(BonusBar, ABonusThatEmptiesTheBoardBringsThePreviewsBalls) {
  struct Case {
    const char* name;
    bool byColour;  // else the remove-a-ball bonus on the last ball
  } const cases[] = {{"the last colour", true}, {"the last ball", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarGame g;
    g.setBoard({"..1", "", "", "", "", "", "", "", "", "1"});
    g.game.board.nextBalls = {2, 3, 4, 0, 0};
    if (c.byColour) {
      g.game.bonus.clearColour = 1;
      g.clickBarRow(7);
    } else {
      // One ball only, as this bonus takes a single ball: the click on the bar picks the bonus,
      // the click on the square spends it.
      g.setBoard({"..1"});
      g.game.bonus.removeBallCount = 1;
      g.clickBarRow(2);
      g.clickSquare(2, 0);
    }
    EXPECT_EQ(g.occupied(), 3);
    // Where the balls land is not checked, only that all three have colours of the preview.
    EXPECT_EQ(g.countCells(2) + g.countCells(3) + g.countCells(4), 3);
    EXPECT_EQ(g.game.board.ballCount, 3);
    EXPECT_EQ(g.game.scoring.score, 0);
    EXPECT_TRUE(g.comments().empty());
  }
}

TEST(TimedBonuses, CountDownWithTheTickAndStopItWhenBothAreOver) {
  BarGame g;
  BonusState& b = g.game.bonus;
  // The two run out at different ticks, so the end of one can be told from the end of both.
  b.shortLineTicks = 200;
  b.triplePointsTicks = 15;
  g.timerTick();
  // The tick is started once, by the first countdown; the later ticks add no cue of their own.
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Tick});
  EXPECT_EQ(g.timerSoundOn, 1);
  EXPECT_EQ(b.shortLineTicks, 199);
  EXPECT_EQ(b.triplePointsTicks, 14);
  EXPECT_EQ(g.show.bonusRowsChanged[bar_row::kShortLines], 1);
  EXPECT_EQ(g.show.bonusRowsChanged[bar_row::kTriplePoints], 1);
  for (int i = 0; i < 9; ++i) g.timerTick();
  EXPECT_EQ(b.shortLineTicks, 190);
  EXPECT_EQ(b.triplePointsTicks, 5);
  // Cleared so that the mark found below comes from the last five ticks, which take triple points
  // from 5 to 0.
  g.show.bonusRowsChanged = {};
  for (int i = 0; i < 5; ++i) g.timerTick();
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::TimeUp});  // triple points is over, the tick goes on
  EXPECT_EQ(g.stops(SoundCue::Tick), 0);
  EXPECT_EQ(b.triplePointsTicks, 0);
  EXPECT_EQ(g.show.bonusRowsChanged[bar_row::kTriplePoints], 1);  // its row is erased
  while (b.shortLineTicks > 0) g.timerTick();
  EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::TimeUp});
  EXPECT_EQ(g.stops(SoundCue::Tick), 1);
  EXPECT_EQ(g.show.count("stop "), 1);
  EXPECT_EQ(g.timerSoundOn, 0);
  // With both timers at 0 and the sound off, a further tick must not stop it a second time.
  g.timerTick();
  EXPECT_EQ(g.show.count("stop "), 1);
}

TEST(TimedBonuses, StopTimerSoundEndsTheTick) {
  RuleGame g;
  g.newGame();
  g.game.bonus.triplePointsTicks = 100;
  g.timerTick();
  stopTimerSound(g.rules);
  EXPECT_EQ(g.timerSoundOn, 0);
  ASSERT_EQ(g.show.count("stop "), 1);
  EXPECT_EQ(g.stops(SoundCue::Tick), 1);
  // The first call cleared timerSoundOn, so this one has nothing to stop, though the bonus still
  // has ticks left.
  stopTimerSound(g.rules);
  EXPECT_EQ(g.show.count("stop "), 1);
}

// The blast empties the bomb's square and the eight around it, cut off at the board's edges: from
// corner 0, 0 it takes two squares in each of two rows. A second bomb in reach goes like a ball
// and sets off no blast, so in "1111" over "2BB2" the last column stays.
TEST(Bombs, BlastTheNeighboursOnTheBoardOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    std::vector<std::string> after;
  } const cases[] = {
      {"corner", {"B12", "345", "123"}, 0, 0, {"..2", "..5", "123"}},
      {"far corner", {"123", "345", "12B"}, 2, 2, {"123", "3..", "1.."}},
      {"two bombs side by side", {"1111", "2BB2", "3333"}, 1, 1, {"...1", "...2", "...3"}},
      {"only empty neighbours", {"1...1", "..B..", "1...1"}, 2, 1, {"1...1", ".....", "1...1"}},
      {"jokers go too", {"J.J", "JBJ", "..."}, 1, 1, {"...", "...", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleGame g;
    // The board is as large as the case's drawing, so the drawing's edges are the edges the blast
    // has to respect.
    g.newGame(static_cast<int>(c.before[0].size()), static_cast<int>(c.before.size()));
    g.setBoard(c.before);
    // Values other than 0 show that a blast earns nothing and leaves the streak unbroken.
    g.game.scoring.score = 10;
    g.game.scoring.streak = 3;
    explodeBomb(g.rules, c.x, c.y);
    EXPECT_EQ(g.boardRows(), c.after);
    EXPECT_EQ(g.game.board.ballCount, g.occupied());
    EXPECT_EQ(g.game.scoring.score, 10);
    EXPECT_EQ(g.game.scoring.streak, 3);
    // The explosion takes the same number of flips whether it hits many balls or none.
    EXPECT_EQ(g.flips(), 44);
    EXPECT_EQ(g.takeCues(), std::vector<SoundCue>{SoundCue::Explosion});
    EXPECT_TRUE(g.comments().empty());
  }
}

}  // namespace
}  // namespace tavo

/*
 * Checks a scoring pass from a board drawn as text to its effects: squares removed, points,
 * comments, sound cues, streak and the rise of the rules. Tables of cases feed one runner, which
 * sets the stored rules, starts a game, places the board and compares the state after the pass.
 * The rising-difficulty tests copy the random generator just before the pass, so that the draw can
 * be foreseen without disturbing the game. The detection tests compare markRemovals on random
 * boards with slow, plain reference searches. A lone ball of another colour is often added to a
 * board, because an emptied board brings a premium and new balls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rule_game.h"
#include "rules/line_detection.h"
#include "rules/score_rule.h"
#include "rules/scoring_pass.h"

namespace tavo {
namespace {

using testing::RuleGame;
using Rows = std::vector<std::string>;

// One board and what a pass makes of it. gameType 0 looks for lines and 1 for connected groups. In
// the rows '.' is an empty square, a digit a colour, J a joker and B a bomb. Rows may be short or
// left out, since runPassCase pads them to 10 x 10; row 9 is overwritten there, so a case can use
// the first nine rows.
struct PassCase {
  const char* name;
  int gameType, colours, newBalls, needed;
  bool shortLines, triplePoints;
  Rows before, after;  // after: the board once the pass has removed what it found
  int points;
  const char* message;  // "" when none
  int style;
};

// Plays one PassCase. The stored rules are filled in before newGame starts the game with them,
// while the bonus ticks belong to the running game and are set afterwards. SCOPED_TRACE puts the
// case name into each failure message, since all cases share these lines.
void runPassCase(const PassCase& c) {
  SCOPED_TRACE(c.name);
  RuleGame g(c.gameType);
  g.stored().colourCount = static_cast<std::uint8_t>(c.colours);
  ustal_kulkisa(g.stored());
  g.stored().newBallsPerTurn = static_cast<std::uint8_t>(c.newBalls);
  g.stored().neededToScore = static_cast<std::uint8_t>(c.needed);
  g.stored().bonusesOn = 0;
  g.newGame(10, 10);
  // Any count above zero makes the bonus active; 50 has no further meaning here. Shorter lines
  // lower the needed number by one, so with 5 needed a row of 4 goes.
  g.game.bonus.shortLineTicks = c.shortLines ? 50 : 0;
  g.game.bonus.triplePointsTicks = c.triplePoints ? 50 : 0;
  Rows before = c.before;
  before.resize(10, std::string(10, '.'));
  before[9] = ".........7";  // a piece out of the way, so that no pass clears the board
  // An empty list stands for a board on which just the far piece is left.
  Rows after = c.after;
  after.resize(10, std::string(10, '.'));
  after[9] = ".........7";
  g.setBoard(before);
  // Both boards get full-width rows before they are compared. Without this "11.111" and
  // "11.111...." would count as different, and the test of the return value below would expect a
  // removal that did not happen.
  for (auto& row : after) row.resize(10, '.');
  for (auto& row : before) row.resize(10, '.');

  const bool removed = scoringPass(g.rules);
  EXPECT_EQ(g.boardRows(), after);
  // A pass reports true when it removed something. "row of 5" has points and a changed board; "a
  // gap breaks the line" has 0 points and equal boards, so false is expected.
  EXPECT_EQ(removed, c.points > 0 || after != before);
  EXPECT_EQ(g.game.scoring.score, c.points);
  // An empty message means that no comment at all may appear, even where points are paid: two
  // balls bring 3 points in silence.
  if (*c.message) {
    ASSERT_EQ(g.comments().size(), 1u);
    EXPECT_EQ(g.comments()[0].first, c.message);
    EXPECT_EQ(g.comments()[0].second, c.style);
  } else {
    EXPECT_TRUE(g.comments().empty());
  }
  // The stored ball count has to follow the removal, or it would drift away from the squares
  // really occupied.
  EXPECT_EQ(g.game.board.ballCount, g.occupied());
}

// The expected points fit the square of the number of balls times a factor for the rules: 1 for
// five colours and five needed, 0.8 for three needed, 0.9 for four colours. Five balls with three
// needed give 25 x 0.8 = 20. A joker line multiplies the rounded result by 20: three jokers give
// 7.2, rounded to 7, then 140, and not 144. A ball shared by two lines counts once, so two
// crossing fives are 9 balls and 81 points.
TEST(ScoringPass, Lines) {
  const PassCase cases[] = {
      {"row of 5", 0, 5, 3, 5, false, false, {"..11111..."}, {}, 25, "5 kulek = 25 pkt.", 0},
      {"column of 5 on the edge", 0, 5, 3, 5, false, false,
       {".........2", ".........2", ".........2", ".........2", ".........2"}, {}, 25, "5 kulek = 25 pkt.", 0},
      {"down-right", 0, 5, 3, 5, false, false, {"3", ".3", "..3", "...3", "....3"}, {}, 25, "5 kulek = 25 pkt.", 0},
      {"down-left from the edge", 0, 5, 3, 5, false, false,
       {".........4", "........4", ".......4", "......4", ".....4"}, {}, 25, "5 kulek = 25 pkt.", 0},
      {"a gap breaks the line", 0, 5, 3, 5, false, false, {"11.111"}, {"11.111"}, 0, "", 0},
      {"row of 6", 0, 5, 3, 5, false, false, {"111111"}, {}, 36, "6 kulek = 36 pkt.", 0},
      {"row of 4 is too short", 0, 5, 3, 5, false, false, {"1111"}, {"1111"}, 0, "", 0},
      {"row of 4 with shorter lines", 0, 5, 3, 5, true, false, {"1111"}, {}, 16, "4 kulki = 16 pkt.", 0},
      {"two lines sharing a ball", 0, 5, 3, 5, false, false, {"..5", "..5", "55555", "..5", "..5"}, {}, 81,
       "9 kulek = 81 pkt.", 0},
      {"a joker joins two colours", 0, 5, 3, 3, false, false, {"11J22"}, {}, 20, "5 kulek = 20 pkt.", 0},
      {"jokers take the colour that follows", 0, 5, 3, 5, false, false, {"JJ111"}, {}, 25, "5 kulek = 25 pkt.", 0},
      {"five jokers", 0, 5, 3, 5, false, false, {"JJJJJ"}, {}, 500, "5 jokerów = 500 pkt. !!!", 1},
      {"five jokers, triple points", 0, 5, 3, 5, false, true, {"JJJJJ"}, {}, 1500, "5 jokerów = 1500 pkt. !!!", 1},
      {"three jokers", 0, 5, 3, 3, false, false, {"JJJ"}, {}, 140, "3 jokery = 140 pkt. !!!", 1},
      {"a joker line makes the whole pass count twenty times", 0, 5, 3, 3, false, false, {"JJJ", "", "222"}, {},
       580, "6 jokerów = 580 pkt. !!!", 1},
      {"three balls", 0, 5, 3, 3, false, false, {"111"}, {}, 7, "3 kulki = 7 pkt.", 0},
      {"a bomb breaks the line", 0, 5, 3, 5, false, false, {"11B11"}, {"11B11"}, 0, "", 0},
      {"four colours: 22.5 rounds to 22", 0, 4, 3, 5, false, false, {"33333"}, {}, 22, "5 kulek = 22 pkt.", 0},
      {"four colours: 202.5 rounds up to 203", 0, 4, 3, 5, false, false, {"11111", "", "22222", "", "33333"}, {},
       203, "15 kulek = 203 pkt.", 0},
      {"two squares with three needed and shorter lines", 0, 5, 3, 3, true, false, {"11"}, {}, 3, "", 0},
  };
  // Each case builds its own RuleGame inside the runner, so the order of the table does not
  // matter.
  for (const PassCase& c : cases) runPassCase(c);
}

// With nine needed the points fit the square of the balls times 1.4: 81 gives 113.4, paid as 113,
// and 17 balls give 404.6, paid as 405. The joker between two groups of eight belongs to both and
// makes each of them nine, yet is counted once: 8 + 8 + 1 = 17. Sharing a corner does not connect
// two balls, and a bomb separates the four balls on its left from the five on its right.
TEST(ScoringPass, Groups) {
  const PassCase cases[] = {
      {"nine connected", 1, 5, 3, 9, false, false, {"111", "111", "111"}, {}, 113,
       "9 kulek = 113 pkt.", 0},
      {"nine touching only at corners", 1, 5, 3, 9, false, false, {"1.1.1", ".1.1.", "1.1.1", ".1..."},
       {"1.1.1", ".1.1.", "1.1.1", ".1..."}, 0, "", 0},
      {"a joker completes a group of eight", 1, 5, 3, 9, false, false, {"2222J", "2222"}, {}, 113,
       "9 kulek = 113 pkt.", 0},
      {"a joker between two groups of eight completes both", 1, 5, 3, 9, false, false,
       {"1111J3333", "1111.3333"}, {}, 405, "17 kulek = 405 pkt.", 0},
      {"a bomb never joins", 1, 5, 3, 9, false, false, {"1111B1111", "........1"}, {"1111B1111", "........1"}, 0,
       "", 0},
      {"nine jokers", 1, 5, 3, 9, false, false, {"JJJJJJJJJ"}, {}, 2260, "9 jokerów = 2260 pkt. !!!", 1},
      {"eight with shorter groups", 1, 5, 3, 9, true, false, {"44444444", "1"}, {"", "1"}, 90,
       "8 kulek = 90 pkt.", 0},
  };
  for (const PassCase& c : cases) runPassCase(c);
}

TEST(ScoringPass, ClearingTheBoardPlacesThePreviewAndPaysThePremium) {
  // The triple bonus applies to the premium as well as to the line: 25 + 200 becomes 75 + 600.
  for (const bool triple : {false, true}) {
    RuleGame g;
    g.stored().bonusesOn = 0;
    g.newGame(10, 10);
    g.game.bonus.triplePointsTicks = triple ? 30 : 0;
    // No other ball is on the board here, so removing the five leaves it empty and starts the
    // premium.
    g.setBoard({"..11111"});
    g.game.board.nextBalls = {2, 3, 4, 0, 0};
    EXPECT_TRUE(scoringPass(g.rules));
    EXPECT_EQ(g.occupied(), 3);
    // Together with the count of three occupied squares this shows that the new balls take their
    // colours from the preview and from nowhere else.
    EXPECT_EQ(g.countCells(2) + g.countCells(3) + g.countCells(4), 3);
    // The preview is placed but not used up or redrawn by this pass.
    EXPECT_EQ(g.game.board.nextBalls, (std::array<std::uint8_t, 5>{2, 3, 4, 0, 0}));
    EXPECT_EQ(g.game.scoring.score, triple ? 75 + 600 : 25 + 200);
    ASSERT_EQ(g.comments().size(), 2u);
    EXPECT_EQ(g.comments()[0].first, triple ? "5 kulek = 75 pkt." : "5 kulek = 25 pkt.");
    EXPECT_EQ(g.comments()[1].first, triple ? "Brawo! Super premia 600 pkt. za wyczyszczenie planszy!"
                                          : "Brawo! Super premia 200 pkt. za wyczyszczenie planszy!");
    // The order matters: the balls vanish before the new ones are heard.
    EXPECT_EQ(g.takeCues(), (std::vector<SoundCue>{SoundCue::Vanish, SoundCue::NewBalls}));
  }
}

TEST(ScoringPass, ClearingTheBoardWithACancelledPreviewStillPlacesBalls) {
  RuleGame g;
  g.newGame(10, 10);
  g.setBoard({"..11111"});
  // A preview of zeros has nothing to place, so the pass must fill it itself; the check on
  // nextBalls[0] shows that the new colours are written back.
  g.game.board.nextBalls.fill(0);
  EXPECT_TRUE(scoringPass(g.rules));
  EXPECT_EQ(g.occupied(), 3);
  EXPECT_NE(g.game.board.nextBalls[0], 0);
}

TEST(ScoringPass, AWholeBoardScoresWithoutMessageOrBonus) {
  RuleGame g;
  g.stored().bonusesOn = 1;
  g.newGame(10, 10);
  // All 100 squares hold one colour, which pays 100 x 100 = 10000, with the premium of 200 on top.
  // The premium's comment is the single one expected, although points were paid for the balls too.
  g.game.board.planes.cells.fill(1);
  g.game.board.nextBalls = {2, 0, 0, 0, 0};
  EXPECT_TRUE(scoringPass(g.rules));
  EXPECT_EQ(g.game.scoring.score, 10000 + 200);
  ASSERT_EQ(g.comments().size(), 1u);
  EXPECT_EQ(g.comments()[0].first, "Brawo! Super premia 200 pkt. za wyczyszczenie planszy!");
  const BonusState& b = g.game.bonus;
  // Adding up the counters tests them together: with bonusesOn set, a bonus granted by this pass
  // would leave a sum other than 0.
  EXPECT_EQ(b.rerollCount + b.skipSpawnCount + b.removeBallCount + b.swapCount + b.jokerCount + b.shortLineTicks +
                b.triplePointsTicks + b.clearColour,
            0);
}

// One removal adds one to the streak, and 10 stays 10. A pass that removes nothing leaves it as it
// was, so 4 remains 4 instead of going back to 0.
TEST(ScoringPass, StreakRisesWithEveryRemovalUpToTen) {
  struct Case {
    int before;
    bool scores;
    int after;
  } const cases[] = {{0, true, 1}, {3, true, 4}, {9, true, 10}, {10, true, 10}, {4, false, 4}};
  for (const Case& c : cases) {
    RuleGame g;
    g.newGame(10, 10);
    // Four in a row is one short of a line and gives the case without a removal. The 2 keeps the
    // board from being emptied.
    g.setBoard({c.scores ? "11111" : "1111", "", "2"});
    g.game.scoring.streak = c.before;
    scoringPass(g.rules);
    EXPECT_EQ(g.game.scoring.streak, c.after) << c.before;
  }
}

// Rising difficulty: the pass draws which value may rise; predict the draw from a copy of the
// generator and check what came of it.
TEST(RisingDifficulty, OneDrawPicksTheValueAndCeilingsHold) {
  struct Case {
    int gameType, colours, newBalls, needed, scoreBefore;
  } const cases[] = {
      {0, 5, 3, 5, 1990},   // lines defaults just reaching 2000: the new-balls draw cannot act
      {0, 5, 3, 5, 20000},  // above 18000 it can
      {0, 10, 5, 10, 60000},  // everything at its ceiling
      {1, 5, 3, 9, 3000},
      {1, 10, 3, 32, 30000},
  };
  // Counts the rises seen for each kind: 0 for colours, 1 for new balls, 2 for balls needed.
  int seen[3] = {0, 0, 0};
  for (const Case& c : cases) {
    RuleGame g(c.gameType);
    g.options.risingDifficulty = 1;
    g.stored().colourCount = static_cast<std::uint8_t>(c.colours);
    ustal_kulkisa(g.stored());
    g.stored().newBallsPerTurn = static_cast<std::uint8_t>(c.newBalls);
    g.stored().neededToScore = static_cast<std::uint8_t>(c.needed);
    g.stored().bonusesOn = 0;
    g.newGame(10, 10);
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      // Undoes the rise of the previous seed. Without it the values would climb from seed to seed
      // and the expected "plus one" would be wrong.
      g.game.activeProfiles = g.storedProfiles;
      g.game.rng.seedWith(seed);
      // Drops what earlier seeds left behind, since exactly one comment, or none, is expected for
      // each seed.
      g.forget();
      // A pass that removes nothing still acts once the score has reached the threshold.
      g.setBoard({"12", "", "", "", "", "", "", "", "", "3"});
      g.game.scoring.score = c.scoreBefore;
      // A threshold equal to the score counts as reached.
      g.game.board.riseThreshold = c.scoreBefore;
      // Copied after seeding and directly before the pass, so the copy's first number is the one
      // the pass will draw. Drawing from the game's own generator would shift the result.
      Random probe = g.game.rng;
      const int draw = probe.random(c.gameType == 0 ? 18 : 20);
      const int kind = c.gameType == 0 ? (draw <= 14 ? 0 : draw == 15 ? 1 : 2) : (draw <= 9 ? 0 : draw == 10 ? 1 : 2);
      // The ceilings are 10 colours, 5 new balls and 10 or 32 needed. New balls also wait for the
      // score: with 3 per turn it must exceed 3 x 6000 = 18000, so 1990 is too low and 20000 is
      // enough.
      const bool canRise = kind == 0   ? c.colours < 10
                           : kind == 1 ? c.newBalls < 5 && c.newBalls * 6000 < c.scoreBefore
                                       : c.needed < (c.gameType == 0 ? 10 : 32);
      // The return value speaks of removed balls alone, so it is false even when a rule rises.
      EXPECT_FALSE(scoringPass(g.rules));
      const RuleProfile& r = g.active();
      SCOPED_TRACE("case " + std::to_string(c.gameType) + "/" + std::to_string(c.scoreBefore) + " seed " +
                   std::to_string(seed));
      EXPECT_EQ(r.colourCount, c.colours + (canRise && kind == 0));
      EXPECT_EQ(r.newBallsPerTurn, c.newBalls + (canRise && kind == 1));
      EXPECT_EQ(r.neededToScore, c.needed + (canRise && kind == 2));
      EXPECT_EQ(g.stored().colourCount, c.colours);  // the stored rules never change
      // A draw that cannot act is not replaced by another kind. The threshold stays where it was
      // and nothing is announced.
      if (!canRise) {
        EXPECT_EQ(g.game.board.riseThreshold, c.scoreBefore);
        EXPECT_TRUE(g.comments().empty());
        continue;
      }
      ++seen[kind];
      int enabled = 0;
      for (std::uint8_t e : r.colourEnabled) enabled += e;
      // The flags and the count must agree after a rise. The profiles here start with the first
      // colours enabled without gaps, so the colour that joins is the one at index colourCount -
      // 1.
      EXPECT_EQ(enabled, r.colourCount);
      EXPECT_TRUE(r.colourEnabled[static_cast<std::size_t>(r.colourCount - 1)]);
      const std::string what = kind == 0   ? "UWAGA! Zwiększa się ilość kolorów do " + std::to_string(r.colourCount)
                               : kind == 1 ? "UWAGA! Zwiększa się ilość następnych kulek do " +
                                                 std::to_string(r.newBallsPerTurn)
                                           : "UWAGA! Zwiększa się ilość kulek do ułożenia do " +
                                                 std::to_string(r.neededToScore);
      ASSERT_EQ(g.comments().size(), 1u);
      EXPECT_EQ(g.comments()[0].first, what + " !!");
      EXPECT_EQ(g.comments()[0].second, 2);
      // Next threshold: the score plus ruleScore(2000 + 1500 * gameType) with the raised values.
      EXPECT_EQ(g.game.board.riseThreshold, c.scoreBefore + ruleScore(2000 + 1500 * c.gameType, r));
    }
  }
  // Proves that each kind of rise really happened for some seed; otherwise the checks above could
  // pass without having run.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

// Tries seeds in turn until the first draw after newGame is one that raises the colours.
TEST(RisingDifficulty, TheFirstRiseOfTheLinesDefaults) {
  // Colours 1..5 in play, 2000 reached: the colour count becomes 6, colour 6 joins, the next
  // threshold is the score plus 2200.
  for (std::uint64_t seed = 1;; ++seed) {
    RuleGame g(0, seed);
    g.options.risingDifficulty = 1;
    g.newGame(10, 10);
    Random probe = g.game.rng;
    // Draws 15 to 17 would raise another value, so a new game with the next seed is tried.
    if (probe.random(18) > 14) continue;
    g.setBoard({"11111", "", "2"});
    // The line of five brings 25 points: 1990 + 25 = 2015, which passes 2000 within the same pass.
    // The next threshold counts from 2015 and not from 2000.
    g.game.scoring.score = 1990;
    EXPECT_EQ(g.game.board.riseThreshold, 2000);
    scoringPass(g.rules);
    EXPECT_EQ(g.active().colourCount, 6);
    EXPECT_EQ(g.active().colourEnabled[5], 1);
    EXPECT_EQ(g.game.board.riseThreshold, 2015 + 2200);
    // The comment on the points comes first and the warning second.
    ASSERT_EQ(g.comments().size(), 2u);
    EXPECT_EQ(g.comments()[1].first, "UWAGA! Zwiększa się ilość kolorów do 6 !!");
    break;
  }
}

TEST(Detection, RandomBoardsMarkTheSameSquaresAsTheWindowRule) {
  // Every window of `need` squares from every occupied square in the four forward directions.
  auto reference = [](const BoardPlanes& p, int lastX, int lastY, int need, bool& jokerOnly) {
    // Squares that no window covers keep their contents, so the comparison also shows that
    // markRemovals copies the board correctly.
    RemovalMarks marks = p.cells;
    jokerOnly = false;
    // Right, down, down-right and down-left. The opposite directions would find the same windows
    // from their other end, and since y never decreases there is no test for Y below 0.
    const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (int y = 0; y <= lastY; ++y)
      for (int x = 0; x <= lastX; ++x) {
        if (p.cells[squareIndex(x, y)] == 0) continue;
        for (const auto& d : dirs) {
          // The colour the window must have. A joker at the start leaves it open at 11 until the
          // first real colour fixes it: J J 1 sets it to 1, and a 2 after that breaks the window.
          // A bomb, 12, can neither start nor continue one.
          int c = p.cells[squareIndex(x, y)];
          bool valid = c != 12;
          for (int i = 0; valid && i < need; ++i) {
            const int X = x + i * d[0], Y = y + i * d[1];
            if (X < 0 || X > lastX || Y > lastY) {
              valid = false;
              break;
            }
            const int code = p.cells[squareIndex(X, Y)];
            if (c == 11 && code >= 1 && code <= 10) c = code;
            if (code != c && code != 11) valid = false;
          }
          if (!valid) continue;
          // Still 11 at the end means that no colour was met, so the whole window is jokers.
          if (c == 11) jokerOnly = true;
          // Marks go into the copy while p.cells is left alone, so overlapping windows still see
          // the balls already marked.
          for (int i = 0; i < need; ++i) marks[squareIndex(x + i * d[0], y + i * d[1])] = kRemovalMark;
        }
      }
    return marks;
  };
  // A fixed seed gives the same boards on each run, so a reported round can be repeated.
  Random random(17);
  for (int round = 0; round < 2000; ++round) {
    RuleProfile rules;
    // Last indices from 2 to 9, which means boards from 3 x 3 to 10 x 10, often not square.
    rules.lastColumn = static_cast<std::uint8_t>(2 + random.random(8));
    rules.lastRow = static_cast<std::uint8_t>(2 + random.random(8));
    BoardPlanes p;
    // Few colours and up to 39 percent jokers make lines frequent, while up to 29 percent empty
    // squares break some of them.
    const int colours = 1 + random.random(3), jokers = random.random(40), empty = random.random(30);
    for (int y = 0; y <= rules.lastRow; ++y)
      for (int x = 0; x <= rules.lastColumn; ++x) {
        const int r = random.random(100);
        p.cells[squareIndex(x, y)] = r < empty ? 0 : r < empty + jokers ? 11 : random.random(40) == 0 ? 12
                                     : static_cast<std::uint8_t>(1 + random.random(colours));
      }
    // From 2 to 10, so on small boards the window can be longer than the board, and then nothing
    // may be marked.
    const int need = 2 + random.random(9);
    RemovalMarks marks;
    bool expectedJokers = false;
    const bool jokersFound = markRemovals(p, rules, 0, need, marks);
    ASSERT_EQ(marks, reference(p, rules.lastColumn, rules.lastRow, need, expectedJokers)) << "round " << round;
    ASSERT_EQ(jokersFound, expectedJokers) << "round " << round;
  }
}

TEST(Detection, FullBoardsMarkTheSameSquaresAsFloodingFromEverySquare) {
  // A plain flood from every occupied square, as the rules describe the groups.
  auto reference = [](const BoardPlanes& p, int need, bool& jokerOnly) {
    RemovalMarks marks = p.cells;
    jokerOnly = false;
    for (int s = 0; s < kSquares; ++s) {
      const std::uint8_t c = p.cells[s];
      // Empty squares and bombs start no flood.
      if (c < 1 || c > 11) continue;
      std::array<bool, kSquares> visited{};
      std::vector<int> stack{s}, members;
      visited[s] = true;
      while (!stack.empty()) {
        const int q = stack.back();
        stack.pop_back();
        members.push_back(q);
        const int x = q % 10, y = q / 10;
        const int n[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
        for (const auto& m : n) {
          if (m[0] < 0 || m[1] < 0 || m[0] > 9 || m[1] > 9) continue;
          const int ns = squareIndex(m[0], m[1]);
          // A flood from a colour passes through that colour and through jokers, so one joker can
          // belong to groups of several colours. A flood from a joker has c equal to 11 and passes
          // through jokers alone.
          if (visited[ns] || (p.cells[ns] != c && p.cells[ns] != 11)) continue;
          visited[ns] = true;
          stack.push_back(ns);
        }
      }
      // Groups below the needed size are left unmarked; exactly the needed size is enough.
      if (static_cast<int>(members.size()) < need) continue;
      if (c == 11) jokerOnly = true;
      for (int q : members) marks[q] = kRemovalMark;
    }
    return marks;
  };
  RuleProfile rules;
  rules.lastColumn = rules.lastRow = 9;
  Random random(99);
  for (int round = 0; round < 300; ++round) {
    BoardPlanes p;
    const int colours = 2 + random.random(4), jokers = random.random(20);
    // No square is left empty. Up to 19 percent are jokers and about one in 30 of the others is a
    // bomb, which gives the floods large groups with obstacles in them.
    for (auto& c : p.cells)
      c = random.random(100) < jokers ? 11 : random.random(30) == 0 ? 12 : static_cast<std::uint8_t>(1 + random.random(colours));
    const int need = 3 + random.random(10);
    RemovalMarks marks;
    bool expectedJokers = false;
    const bool jokersFound = markRemovals(p, rules, 1, need, marks);
    ASSERT_EQ(marks, reference(p, need, expectedJokers)) << "round " << round;
    ASSERT_EQ(jokersFound, expectedJokers) << "round " << round;
  }
}

}  // namespace
}  // namespace tavo

/*
 * Checks the rules data without starting a game: number padding, the colour switches, the best
 * score lists, the difficulty presets, the defaults and the Windows-1250 text conversion. Most
 * tests build a RuleProfile, run one function on it in place and compare the fields. Fields that a
 * function must leave alone are given a value beforehand and checked afterwards.
 */
#include "rules/options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/random.h"
#include "rules/cp1250.h"

namespace tavo {
namespace {

TEST(PaddedDecimal, PadsToTheWidthAndNeverCuts) {
  struct Case {
    std::int32_t n;
    std::uint8_t width;
    const char* text;
  };
  // The width is a minimum, so 987 keeps its three digits at width 2. Zeros go in front of the
  // whole text, sign included, which turns -5 at width 3 into 0-5.
  for (const Case& c : {Case{42, 8, "00000042"}, Case{0, 0, "0"}, Case{987, 2, "987"}, Case{1234, 8, "00001234"},
                        Case{-5, 3, "0-5"}}) {
    EXPECT_EQ(paddedDecimal(c.n, c.width), c.text) << c.n << " width " << int(c.width);
  }
}

// Colours are numbered from 1 while the array starts at 0. The count is set separately, so a test
// can make it disagree with the enabled colours.
RuleProfile withColours(std::initializer_list<int> colours, int count) {
  RuleProfile p;
  for (int c : colours) p.colourEnabled[static_cast<std::size_t>(c - 1)] = 1;
  p.colourCount = static_cast<std::uint8_t>(count);
  return p;
}

TEST(UstalKulkisa, AddsFromColourOneUpAndRemovesFromTenDown) {
  RuleProfile none = withColours({}, 4);
  ustal_kulkisa(none);
  EXPECT_EQ(none.colourEnabled, (std::array<std::uint8_t, 10>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));

  RuleProfile odd = withColours({1, 3, 5, 7, 9}, 3);
  ustal_kulkisa(odd);
  // Five are enabled and three wanted: 9 goes first, then 7, leaving 1, 3 and 5.
  EXPECT_EQ(odd.colourEnabled, (std::array<std::uint8_t, 10>{1, 0, 1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(odd.colourCount, 3);

  RuleProfile gaps = withColours({1, 2, 4, 6, 9}, 6);
  ustal_kulkisa(gaps);
  // Five are enabled and six wanted: colour 3 is the lowest one missing, so it alone is added.
  EXPECT_EQ(gaps.colourEnabled, (std::array<std::uint8_t, 10>{1, 1, 1, 1, 0, 1, 0, 0, 1, 0}));
}

TEST(SortBestScores, DescendingAndStableForEqualPoints) {
  RuleProfile p;
  for (int i = 0; i < kBestScoreCount; ++i) {
    p.bestScores[static_cast<std::size_t>(i)].points = 500;
    // Names run from a upwards by position, so any swap among equal points shows.
    p.bestScores[static_cast<std::size_t>(i)].name.assign(std::string(1, static_cast<char>('a' + i)));
  }
  const auto before = p.bestScores;
  sortBestScores(p);
  for (int i = 0; i < kBestScoreCount; ++i)
    EXPECT_EQ(p.bestScores[static_cast<std::size_t>(i)].name.bytes(), before[static_cast<std::size_t>(i)].name.bytes());

  p.bestScores[19].points = 900;
  p.bestScores[19].name.assign("new");
  // Entry 10 is named k, since the first sort moved nothing; it stands before entry 19 and must
  // stay before it at 900 points.
  p.bestScores[10].points = 900;
  sortBestScores(p);
  EXPECT_EQ(p.bestScores[0].name.bytes(), "k");  // the older entry with equal points stays above
  EXPECT_EQ(p.bestScores[1].name.bytes(), "new");
  EXPECT_TRUE(std::is_sorted(p.bestScores.begin(), p.bestScores.end(),
                             [](const BestScoreEntry& a, const BestScoreEntry& b) { return a.points > b.points; }));
}

TEST(Presets, HardGivesTheBoardColoursAndNeedOfItsType) {
  struct Case {
    int gameType, difficulty, last, colours, newBalls, needed;
  };
  for (const Case& c : {Case{1, 3, 9, 8, 3, 23}, Case{0, 3, 9, 10, 3, 6}, Case{0, 0, 7, 4, 3, 4}, Case{1, 2, 8, 7, 3, 17}}) {
    // Starting from five colours, the preset with 4 has to switch one off, and those with 7, 8 and
    // 10 have to switch more on.
    RuleProfile p = withColours({1, 2, 3, 4, 5}, 5);
    p.bonusesOn = 1;
    applyPreset(p, c.gameType, c.difficulty);
    EXPECT_EQ(p.difficulty, c.difficulty);
    EXPECT_EQ(p.lastColumn, c.last);
    EXPECT_EQ(p.lastRow, c.last);
    EXPECT_EQ(p.colourCount, c.colours);
    EXPECT_EQ(std::count(p.colourEnabled.begin(), p.colourEnabled.end(), 1), c.colours);
    EXPECT_EQ(p.colourEnabled[static_cast<std::size_t>(c.colours - 1)], 1);
    EXPECT_EQ(p.newBallsPerTurn, c.newBalls);
    EXPECT_EQ(p.neededToScore, c.needed);
    // A preset leaves the bonus switch as the player had it.
    EXPECT_EQ(p.bonusesOn, 1);
  }
  RuleProfile free = withColours({1, 2, 3}, 3);
  free.neededToScore = 7;
  // Difficulty 4 is recorded, but the player's own need of 7 stays.
  applyPreset(free, 0, 4);
  EXPECT_EQ(free.difficulty, 4);
  EXPECT_EQ(free.neededToScore, 7);
}

TEST(Defaults, PrefilledListsAreSortedAndRecordTheirRules) {
  GameOptions o;
  ProfilePair stored;
  Random random(7);
  setDefaults(o, stored, random);
  EXPECT_EQ(o.playerName.bytes(), "Gracz");
  EXPECT_EQ(o.animDelay, 10);
  EXPECT_EQ(o.animVolume, -1000);
  struct Case {
    int type, low, high, needed;
  };
  // The points are random, so they are checked against a range for each game type, and each entry
  // against the one above it.
  for (const Case& c : {Case{0, 100, 3099, 9}, Case{1, 100, 2099, 5}}) {
    const RuleProfile& p = stored[static_cast<std::size_t>(c.type)];
    for (int i = 0; i < kBestScoreCount; ++i) {
      const BestScoreEntry& e = p.bestScores[static_cast<std::size_t>(i)];
      EXPECT_EQ(e.name.bytes(), "ROX");
      EXPECT_GE(e.points, c.low);
      EXPECT_LE(e.points, c.high);
      if (i > 0) {
        EXPECT_GE(p.bestScores[static_cast<std::size_t>(i - 1)].points, e.points);
      }
      EXPECT_EQ(e.lastColumn, 9);
      EXPECT_EQ(e.lastRow, 9);
      EXPECT_EQ(e.colourCount, 5);
      EXPECT_EQ(e.newBallsPerTurn, 3);
      EXPECT_EQ(e.neededToScore, c.needed);
      EXPECT_EQ(e.bonusesOn, 1);
      EXPECT_EQ(e.bombsOn, 1);
    }
  }
  EXPECT_EQ(stored[0].neededToScore, 5);
  EXPECT_EQ(stored[1].neededToScore, 9);
  EXPECT_EQ(stored[0].difficulty, 2);
}

TEST(Cp1250, PolishNamesSurviveTheRoundTrip) {
  const std::string polish = "Zażółć gęślą jaźń ŁÓDŹ";
  const std::string stored = utf8ToCp1250(polish);
  // One byte for each of the 22 characters; in UTF-8 the twelve Polish letters take two bytes
  // each, 34 in all.
  EXPECT_EQ(stored.size(), 22u);
  EXPECT_EQ(static_cast<unsigned char>(stored[2]), 0xBF);  // ż
  EXPECT_EQ(cp1250ToUtf8(stored), polish);
  // Omega has no place in Windows-1250 and becomes a single question mark, though it is two bytes
  // in UTF-8; the euro sign is 0x80.
  EXPECT_EQ(utf8ToCp1250("Ωmega €"), "?mega \x80");
  // Byte 0x81 is unassigned in Windows-1250 and 0x01 is a control character; each becomes a
  // question mark.
  EXPECT_EQ(cp1250ToUtf8(std::string("a\x81\x01z", 4)), "a??z");
  EXPECT_EQ(utf8ToCp1250("\xC3"), "?");  // a cut-off sequence
}

}  // namespace
}  // namespace tavo

/*
 * Checks that ruleScore and ruleScoreInSoftware turn a lead and a rule profile into the same
 * score, first on worked values, then over a wide grid of profiles. The Extended numbers are
 * tested apart, for how their products round to an integer.
 */
#include "rules/score_rule.h"

#include "rules/extended_product.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

RuleProfile rules(int colours, int newBalls, int needed) {
  RuleProfile p;
  p.colourCount = static_cast<std::uint8_t>(colours);
  p.newBallsPerTurn = static_cast<std::uint8_t>(newBalls);
  p.neededToScore = static_cast<std::uint8_t>(needed);
  return p;
}

TEST(RuleScore, WorkedValuesIncludingTheExtendedPrecisionHalves) {
  struct Case {
    int colours, newBalls, needed, lead, expected;
  };
  // Halves follow no single tie rule on the exact product: with four colours a lead of 25 gives
  // 22.5 and scores 22, but 225 gives 202.5 and scores 203. Exact arithmetic with one tie rule
  // would miss one of them.
  const Case cases[] = {
      {5, 3, 5, 25, 25},     {5, 3, 5, 36, 36},     {5, 3, 5, 81, 81},     {5, 3, 5, 200, 200},
      {5, 3, 5, 2000, 2000}, {5, 3, 9, 81, 113},    {5, 3, 9, 100, 140},   {5, 3, 9, 200, 280},
      {5, 3, 9, 4000, 5600}, {5, 3, 9, 3500, 4900}, {6, 3, 5, 2000, 2200}, {4, 3, 5, 25, 22},
      {4, 3, 5, 225, 203},   {4, 4, 6, 625, 742},   {5, 3, 5, 32, 32},     {5, 3, 5, 75, 75},
      {10, 5, 8, 2000, 5460},
  };
  for (const Case& c : cases) {
    const RuleProfile r = rules(c.colours, c.newBalls, c.needed);
    EXPECT_EQ(ruleScore(c.lead, r), c.expected) << c.colours << "," << c.newBalls << "," << c.needed << " lead " << c.lead;
    EXPECT_EQ(ruleScoreInSoftware(c.lead, r), c.expected)
        << "software: " << c.colours << "," << c.newBalls << "," << c.needed << " lead " << c.lead;
  }
}

TEST(RuleScore, SoftwareProductsMatchTheHardwareOnEveryRuleAndLead) {
  // Every profile the rules allow, with the leads the game uses and more.
  int compared = 0;
  // Leads go one by one up to 300, then in steps of 97 to 10000, 401 for each profile. The count
  // at the end catches ranges that turn out empty.
  for (int colours = kMinColours; colours <= kMaxColours; ++colours)
    for (int newBalls = kMinNewBalls; newBalls <= kMaxNewBalls; ++newBalls)
      for (int needed = 3; needed <= 32; ++needed)
        for (int lead = 0; lead <= 10000; lead += lead < 300 ? 1 : 97) {
          const RuleProfile r = rules(colours, newBalls, needed);
          ASSERT_EQ(ruleScoreInSoftware(lead, r), ruleScore(lead, r))
              << colours << "," << newBalls << "," << needed << " lead " << lead;
          ++compared;
        }
  EXPECT_GT(compared, 100000);
}

TEST(ExtendedProducts, RoundHalvesToEvenAndKeepTheSign) {
  struct Case {
    std::int64_t a, b;  // a * b / 10
    std::int64_t expected;
  };
  // 25 / 10 = 2.5 goes down to 2 and 35 / 10 = 3.5 goes up to 4, both even.
  const Case cases[] = {{25, 1, 2}, {35, 1, 4}, {15, 1, 2}, {-25, 1, -2}, {-35, 1, -4}, {0, 7, 0}, {1, 1, 0}, {5, 1, 0}};
  for (const Case& c : cases) {
    const Extended v = Extended::fromInteger(c.a) * Extended::fromInteger(c.b) * Extended::tenth();
    EXPECT_EQ(v.roundToInteger(), c.expected) << c.a << " * " << c.b << " / 10";
  }
}

}  // namespace
}  // namespace tavo

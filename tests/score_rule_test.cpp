#include "rules/score_rule.h"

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
  const Case cases[] = {
      {5, 3, 5, 25, 25},     {5, 3, 5, 36, 36},     {5, 3, 5, 81, 81},     {5, 3, 5, 200, 200},
      {5, 3, 5, 2000, 2000}, {5, 3, 9, 81, 113},    {5, 3, 9, 100, 140},   {5, 3, 9, 200, 280},
      {5, 3, 9, 4000, 5600}, {5, 3, 9, 3500, 4900}, {6, 3, 5, 2000, 2200}, {4, 3, 5, 25, 22},
      {4, 3, 5, 225, 203},   {4, 4, 6, 625, 742},   {5, 3, 5, 32, 32},     {5, 3, 5, 75, 75},
      {10, 5, 8, 2000, 5460},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ruleScore(c.lead, rules(c.colours, c.newBalls, c.needed)), c.expected)
        << c.colours << "," << c.newBalls << "," << c.needed << " lead " << c.lead;
  }
}

}  // namespace
}  // namespace tavo

#include "rules/score_rule.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

namespace tavo {

// The products must be taken with a 64-bit significand, rounded to nearest at every step.
static_assert(LDBL_MANT_DIG == 64, "ruleScore needs the x87 extended format for long double");

std::int32_t ruleScore(std::int32_t lead, const RuleProfile& active) {
  // volatile keeps each product rounded to the extended format before the next one.
  volatile long double a = static_cast<long double>(active.colourCount + 5) * 0.1L;
  volatile long double b = static_cast<long double>(active.newBallsPerTurn + 2) * 0.2L;
  volatile long double v = static_cast<long double>(lead) * a;
  v = v * b;
  v = v * static_cast<long double>(active.neededToScore + 5);
  v = v * 0.1L;
  return static_cast<std::int32_t>(std::nearbyintl(v));
}

}  // namespace tavo

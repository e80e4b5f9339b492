#include "rules/score_rule.h"

#include <cfloat>
#include <cmath>

#include "rules/extended_product.h"

namespace tavo {

std::int32_t ruleScoreInSoftware(std::int32_t lead, const RuleProfile& active) {
  const Extended a = Extended::fromInteger(active.colourCount + 5) * Extended::tenth();
  const Extended b = Extended::fromInteger(active.newBallsPerTurn + 2) * Extended::fifth();
  Extended v = Extended::fromInteger(lead) * a;
  v = v * b;
  v = v * Extended::fromInteger(active.neededToScore + 5);
  v = v * Extended::tenth();
  return static_cast<std::int32_t>(v.roundToInteger());
}

#if LDBL_MANT_DIG == 64
// long double is the extended format: the products are taken in hardware.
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
#else
std::int32_t ruleScore(std::int32_t lead, const RuleProfile& active) { return ruleScoreInSoftware(lead, active); }
#endif

}  // namespace tavo

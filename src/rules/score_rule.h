#pragma once
// The one score product of the game: a lead number times the rule values of the active profile,
// in extended precision, left to right, rounded half to even.
#include <cstdint>

#include "rules/options.h"

namespace tavo {

std::int32_t ruleScore(std::int32_t lead, const RuleProfile& active);

// The same products done in software; ruleScore uses it where long double is not the 80-bit
// extended format.
std::int32_t ruleScoreInSoftware(std::int32_t lead, const RuleProfile& active);

}  // namespace tavo

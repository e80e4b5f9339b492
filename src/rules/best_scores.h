#pragma once
// The best-score list of a game type: which scores enter it, how an entry is written and how
// another copy of the list is merged into it.
#include <cstdint>

#include "rules/options.h"

namespace tavo {

// A score enters the list when it beats the last (20th) entry.
bool entersBestScores(const RuleProfile& list, std::int32_t score);
// ... and it takes the first place when it beats the first.
bool beatsTheBest(const RuleProfile& list, std::int32_t score);

// Overwrites the last entry of the stored list with the name and the score and the stored
// profile's rules (its padding byte kept), then sorts the list: the entry rises above every entry
// with fewer points and stays below those with as many. Returns its place, 1 .. 20.
int enterBestScore(RuleProfile& stored, const ShortString40& name, std::int32_t score);

// Two entries record the same game when their points, names and rules are the same (the bytes
// after a name and the padding do not count).
bool sameEntry(const BestScoreEntry& a, const BestScoreEntry& b);

// Adds to the sorted list `ours` every entry of `theirs` it does not hold (an entry that appears
// twice is held only by two), and keeps the 20 best, sorted: of equal points ours come first,
// then theirs in their order. Returns how many of theirs entered.
int mergeBestScores(RuleProfile& ours, const RuleProfile& theirs);

}  // namespace tavo

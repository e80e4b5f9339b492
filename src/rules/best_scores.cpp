/*
 * Tests a score against a best-score list, writes it in and merges a second copy of the list. The
 * list is kept sorted by falling points, so the last entry is both the one to beat and the one
 * overwritten. enterBestScore does not test the score itself, so entersBestScores has to be asked
 * first.
 */
#include "rules/best_scores.h"

#include <algorithm>
#include <vector>

namespace tavo {

bool entersBestScores(const RuleProfile& list, std::int32_t score) {
  return score > list.bestScores[kBestScoreCount - 1].points;
}

bool beatsTheBest(const RuleProfile& list, std::int32_t score) { return score > list.bestScores[0].points; }

int enterBestScore(RuleProfile& stored, const ShortString40& name, std::int32_t score) {
  // Counts the entries that stay above the new one, leaving out the last, which is overwritten: in
  // a list beginning 50, 40, 40, 30 a score of 40 gets place 1 + 3 = 4.
  int place = 1;
  for (int i = 0; i < kBestScoreCount - 1; ++i) place += stored.bestScores[static_cast<std::size_t>(i)].points >= score;
  BestScoreEntry& e = stored.bestScores[kBestScoreCount - 1];
  e.name.assign(name.bytes());
  e.points = score;
  e.lastColumn = stored.lastColumn;
  e.lastRow = stored.lastRow;
  e.colourCount = stored.colourCount;
  e.newBallsPerTurn = stored.newBallsPerTurn;
  e.neededToScore = stored.neededToScore;
  e.bonusesOn = stored.bonusesOn;
  e.bombsOn = stored.bombsOn;
  sortBestScores(stored);
  return place;
}

bool sameEntry(const BestScoreEntry& a, const BestScoreEntry& b) {
  return a.points == b.points && a.name.bytes() == b.name.bytes() && a.lastColumn == b.lastColumn &&
         a.lastRow == b.lastRow && a.colourCount == b.colourCount && a.newBallsPerTurn == b.newBallsPerTurn &&
         a.neededToScore == b.neededToScore && a.bonusesOn == b.bonusesOn && a.bombsOn == b.bombsOn;
}

int mergeBestScores(RuleProfile& ours, const RuleProfile& theirs) {
  struct Candidate {
    BestScoreEntry entry;
    bool theirs;
  };
  std::vector<Candidate> all;
  for (const BestScoreEntry& entry : ours.bestScores) all.push_back({entry, false});
  // Marks our entries already matched, so that one of ours cannot account for two of theirs.
  std::array<bool, kBestScoreCount> held{};
  for (const BestScoreEntry& entry : theirs.bestScores) {
    bool found = false;
    for (std::size_t i = 0; i < held.size() && !found; ++i)
      if (!held[i] && sameEntry(ours.bestScores[i], entry)) found = held[i] = true;
    if (!found) all.push_back({entry, true});
  }
  // Ours were pushed first, so a stable sort leaves them ahead at equal points.
  std::stable_sort(all.begin(), all.end(),
                   [](const Candidate& a, const Candidate& b) { return a.entry.points > b.entry.points; });
  int entered = 0;
  for (std::size_t i = 0; i < ours.bestScores.size(); ++i) {
    ours.bestScores[i] = all[i].entry;
    entered += all[i].theirs;
  }
  return entered;
}

}  // namespace tavo

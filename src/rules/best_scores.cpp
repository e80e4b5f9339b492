#include "rules/best_scores.h"

namespace tavo {

bool entersBestScores(const RuleProfile& list, std::int32_t score) {
  return score > list.bestScores[kBestScoreCount - 1].points;
}

bool beatsTheBest(const RuleProfile& list, std::int32_t score) { return score > list.bestScores[0].points; }

int enterBestScore(RuleProfile& stored, const ShortString40& name, std::int32_t score) {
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

}  // namespace tavo

/*
 * Runs one scoring pass over the board, from marking lines or groups to raising the difficulty.
 * scoringPass drives the helpers in a fixed order: the marks feed the vanish animation and then
 * removeMarked, whose count of emptied squares decides both the points and the bonuses. The
 * helpers share their state through GameRules, above all the score, the bonus timers and
 * ballCount. Points are paid before the awards and the rising difficulty, so what a removal earns
 * or changes does not alter its own points.
 */
#include "rules/scoring_pass.h"

#include <algorithm>
#include <string>

#include "platform/translation.h"
#include "rules/line_detection.h"
#include "rules/bonuses.h"
#include "rules/new_game.h"
#include "rules/score_rule.h"

namespace tavo {

namespace {

// Frames 0 to 43, the range RulePresentation gives for its sequences.
constexpr int kVanishFrames = 44;

std::string decimal(std::int64_t n) { return paddedDecimal(static_cast<std::int32_t>(n), 0); }

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Points are tripled while the triple-points timer runs.
std::int64_t withTriplePoints(const GameRules& g, std::int64_t points) {
  return g.game.bonus.triplePointsTicks > 0 ? 3 * points : points;
}

bool anyMarked(const RemovalMarks& marks, PlayArea area) {
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x)
      if (marks[squareIndex(x, y)] == kRemovalMark) return true;
  return false;
}

// Returns after the last frame has been shown. The balls are still in the cells meanwhile, because
// removeMarked runs afterwards.
void playVanish(GameRules& g, const RemovalMarks& marks) {
  g.show.graj(SoundCue::Vanish);
  for (int k = 0; k < kVanishFrames; ++k) {
    g.show.vanishFrame(marks, k);
    g.show.pause(framePause(g.options, Pace::Vanish));
    g.show.flip();
  }
}

// Empties the marked squares and recounts the balls; returns how many were emptied.
int removeMarked(GameRules& g, const RemovalMarks& marks) {
  BoardPlanes& p = g.game.board.planes;
  const PlayArea area = g.area();
  // Counted again from zero rather than reduced, so the total is right for the squares in play
  // whatever it was before.
  g.game.board.ballCount = 0;
  int removed = 0;
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) {
      const int s = squareIndex(x, y);
      if (marks[s] == kRemovalMark) {
        p.cells[s] = cell::kEmpty;
        ++removed;
      }
      // Tested after the emptying above, so a removed ball is not counted.
      if (p.cells[s] != cell::kEmpty) ++g.game.board.ballCount;
    }
  return removed;
}

// The lead number is the square of the count. With 5 colours, 3 new balls and 5 needed, each
// factor of ruleScore comes to 1, so 5 balls pay 25; the triple-points timer makes that 75, and a
// joker-only find multiplies it by 20, to 1500. Both multiply the already rounded score.
void payRemoval(GameRules& g, int removed, bool jokerOnlyFound) {
  std::int64_t points = withTriplePoints(g, ruleScore(removed * removed, g.active()));
  if (jokerOnlyFound) points *= 20;
  addScore(g.game.scoring, points);
  // A pass that removed nothing has added 0 points and ends here without a comment. Counts outside
  // 3..99 are still paid, just not announced.
  if (!within(removed, 3, 99)) return;
  const bool few = removed <= 4;
  if (jokerOnlyFound)
    g.show.koment(trFormat(few ? N_("{1} jokery = {2} pkt. !!!") : N_("{1} jokerów = {2} pkt. !!!"),
                           {decimal(removed), decimal(points)}),
                  CommentStyle::Joker);
  else
    g.show.koment(trFormat(few ? N_("{1} kulki = {2} pkt.") : N_("{1} kulek = {2} pkt."),
                           {decimal(removed), decimal(points)}),
                  CommentStyle::Normal);
}

// A cleared board gets the preview's balls at once, and a premium.
void payClearBoard(GameRules& g) {
  fillEmptyBoard(g);
  const std::int64_t premium = withTriplePoints(g, ruleScore(200, g.active()));
  g.show.koment(trFormat("Brawo! Super premia {1} pkt. za wyczyszczenie planszy!", {decimal(premium)}),
                CommentStyle::Normal);
  addScore(g.game.scoring, premium);
}

std::int32_t raised(std::int32_t value, std::int32_t by, std::int32_t cap) { return std::min(value + by, cap); }

void awardBonuses(GameRules& g, int removed) {
  const RuleProfile& rules = g.active();
  // Takes neededToScore as the profile has it, not the need lowered by the shorter-lines timer.
  const std::array<bool, 8> earned = earnedBonuses(g.gameType(), removed, rules.neededToScore);
  struct Award {
    std::int32_t* value;
    int row;  // of the bonus bar
    std::int32_t by, cap;
    SoundCue cue;
  };
  BonusState& b = g.game.bonus;
  // Entry i must stay in step with element i of earnedBonuses, since the loop below pairs them by
  // index.
  const Award awards[7] = {
      {&b.rerollCount, bar_row::kReroll, 1, kMaxBonusCount, SoundCue::EarnedReroll},
      {&b.skipSpawnCount, bar_row::kSkipSpawn, 1, kMaxBonusCount, SoundCue::EarnedSkipSpawn},
      {&b.removeBallCount, bar_row::kRemoveBall, 2, kMaxBonusCount, SoundCue::EarnedRemoveBall},
      {&b.swapCount, bar_row::kSwap, 2, kMaxBonusCount, SoundCue::EarnedSwap},
      {&b.jokerCount, bar_row::kJoker, 1, kMaxBonusCount, SoundCue::EarnedJoker},
      {&b.shortLineTicks, bar_row::kShortLines, 200, kMaxBonusTicks, SoundCue::EarnedShortLines},
      {&b.triplePointsTicks, bar_row::kTriplePoints, 300, kMaxBonusTicks, SoundCue::EarnedTriplePoints},
  };
  for (int i = 0; i < 7; ++i) {
    if (!earned[static_cast<std::size_t>(i)]) continue;
    const Award& a = awards[i];
    *a.value = raised(*a.value, a.by, a.cap);
    g.show.bonusRowChanged(a.row);
    g.show.graj(a.cue);
  }
  if (earned[7]) {
    int c = 0;
    // Colours are numbered from 1 and their flags from 0, hence c - 1. The draw repeats until it
    // hits an enabled colour, so at least one must be enabled.
    do {
      c = g.game.rng.random(kColourCount) + 1;
    } while (!rules.colourEnabled[static_cast<std::size_t>(c - 1)]);
    b.clearColour = c;
    g.show.bonusRowChanged(bar_row::kClearColour);
    g.show.graj(SoundCue::EarnedClearColour);
  }
}

// One rule value of the active profile may rise by one; a value at its ceiling stays, and so does
// the threshold.
void raiseDifficulty(GameRules& g) {
  RuleProfile& rules = g.active();
  const int gameType = g.gameType();
  const std::int32_t score = g.game.scoring.score;
  // Type 0 raises the colours on draws up to 14, the new balls on 15 and the needed count on the
  // rest; the other type splits at 9 and 10.
  const int draw = g.game.rng.random(gameType == 0 ? 18 : 20);
  const bool colours = gameType == 0 ? draw <= 14 : draw <= 9;
  const bool newBalls = gameType == 0 ? draw == 15 : draw == 10;
  std::string message;
  if (colours) {
    // After such a return the score is still at or past the threshold, so a later pass draws
    // again.
    if (rules.colourCount >= kMaxColours) return;
    ++rules.colourCount;
    ustal_kulkisa(rules);
    message = trFormat("UWAGA! Zwiększa się ilość kolorów do {1} !!", {decimal(rules.colourCount)});
  } else if (newBalls) {
    // Beyond the ceiling there is a score condition: going from 3 to 4 new balls takes more than
    // 18000 points.
    if (rules.newBallsPerTurn >= kMaxNewBalls || !(rules.newBallsPerTurn * 6000 < score)) return;
    ++rules.newBallsPerTurn;
    message = trFormat("UWAGA! Zwiększa się ilość następnych kulek do {1} !!", {decimal(rules.newBallsPerTurn)});
  } else {
    if (rules.neededToScore >= neededCeiling(gameType)) return;
    ++rules.neededToScore;
    message = trFormat("UWAGA! Zwiększa się ilość kulek do ułożenia do {1} !!", {decimal(rules.neededToScore)});
  }
  g.show.koment(message, CommentStyle::Warning);
  // Measured with the value already raised: in type 0, a rise from 5 to 6 colours with 3 new balls
  // and 5 needed puts the threshold 2000 * 1.1 = 2200 points above the score. The sum is taken in
  // 64 bits and capped, so it cannot overflow.
  g.game.board.riseThreshold = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{score} + ruleScore(2000 + 1500 * gameType, rules), INT32_MAX));
}

}  // namespace

// High needs add the lower awards to the one a count earns by itself: in type 1 with n = 16,
// removing 17 earns the first four, and in type 0 with n = 8, removing 8 earns the first three. In
// type 0 a count of 13 earns just the last. From 14 in type 0, or 26 in type 1, up to 99 all eight
// are earned.
std::array<bool, 8> earnedBonuses(int gameType, int removed, int n) {
  const int r = removed;
  if (gameType == 0) {
    const bool big = within(r, 14, 99);
    return {r == 6 || big || (within(r, 7, 8) && n >= 7),
            r == 7 || big || (r == 8 && n == 8),
            r == 8 || big,
            r == 9 || big,
            r == 10 || big,
            r == 11 || big,
            r == 12 || big,
            within(r, 13, 99)};
  }
  const bool big = within(r, 26, 99);
  const bool exact = within(r, n, n + 1);
  return {within(r, 10, 11) || big || (exact && n >= 12),
          within(r, 12, 13) || big || (exact && n >= 14),
          within(r, 14, 15) || big || (exact && n >= 16),
          within(r, 16, 17) || big || (exact && n >= 18),
          within(r, 18, 19) || big || (exact && n >= 20),
          within(r, 20, 21) || big || (exact && n >= 22),
          within(r, 22, 23) || big || (exact && n >= 24),
          within(r, 24, 99)};
}

bool scoringPass(GameRules& g) {
  g.show.suspendHighlight();
  // While the shorter-lines timer runs, one ball fewer is enough, so 5 becomes 4.
  const int need = g.active().neededToScore - (g.game.bonus.shortLineTicks > 0 ? 1 : 0);
  RemovalMarks marks;
  const bool jokerOnlyFound = markRemovals(g.game.board.planes, g.active(), g.gameType(), need, marks);

  const bool found = anyMarked(marks, g.area());
  if (found) {
    playVanish(g, marks);
    if (g.game.scoring.streak < kMaxStreak) ++g.game.scoring.streak;
  }
  // Called without a find too: it then empties nothing but still refreshes ballCount, which the
  // clear-board test below reads.
  const int removed = removeMarked(g, marks);
  g.show.restoreHighlight();

  payRemoval(g, removed, jokerOnlyFound);
  if (g.game.board.ballCount == 0) payClearBoard(g);
  if (g.active().bonusesOn) awardBonuses(g, removed);
  if (g.options.risingDifficulty && g.game.scoring.score >= g.game.board.riseThreshold) raiseDifficulty(g);
  return found;
}

}  // namespace tavo

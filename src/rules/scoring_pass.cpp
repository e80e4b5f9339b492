// The scoring pass: find lines or groups, let them vanish, remove them, pay their points, the
// clear-board premium, the bonus awards and the rising difficulty.
#include <algorithm>
#include <string>

#include "rules/line_detection.h"
#include "rules/score_rule.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

constexpr int kSoundVanish = 3;
constexpr int kSoundFirstAward = 13;  // items 13..20, in the order of the awards
constexpr int kVanishFrames = 44;

std::string decimal(std::int64_t n) { return paddedDecimal(static_cast<std::int32_t>(n), 0); }

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Which of the eight bonuses a removal of `removed` squares earns, in award order: new preview,
// cancel the next balls, remove a ball, swap, joker, shorter lines, triple points, remove a colour.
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

std::int32_t raised(std::int32_t value, std::int32_t by, std::int32_t cap) { return std::min(value + by, cap); }

// One rule value of the active profile may rise by one; a value at its ceiling stays, and so does
// the threshold.
void raiseDifficulty(TForm1& form) {
  RuleProfile& rules = form.active();
  const int gameType = form.options.gameType & 1;
  const std::int32_t score = form.scoring.score;
  const int draw = form.rng.random(gameType == 0 ? 18 : 20);
  const bool colours = gameType == 0 ? draw <= 14 : draw <= 9;
  const bool newBalls = gameType == 0 ? draw == 15 : draw == 10;
  std::string message;
  if (colours) {
    if (rules.colourCount >= kMaxColours) return;
    ++rules.colourCount;
    ustal_kulkisa(rules);
    message = "UWAGA! Zwiększa się ilość kolorów do " + decimal(rules.colourCount) + " !!";
  } else if (newBalls) {
    if (rules.newBallsPerTurn >= kMaxNewBalls || !(rules.newBallsPerTurn * 6000 < score)) return;
    ++rules.newBallsPerTurn;
    message = "UWAGA! Zwiększa się ilość następnych kulek do " + decimal(rules.newBallsPerTurn) + " !!";
  } else {
    if (rules.neededToScore >= neededCeiling(gameType)) return;
    ++rules.neededToScore;
    message = "UWAGA! Zwiększa się ilość kulek do ułożenia do " + decimal(rules.neededToScore) + " !!";
  }
  form.koment(message, comment_style::kWarning);
  form.board.riseThreshold = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{score} + ruleScore(2000 + 1500 * gameType, rules), INT32_MAX));
}

}  // namespace

void TForm1::addScore(std::int64_t points) {
  scoring.score = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{scoring.score} + points,
                                                                     INT32_MIN, INT32_MAX));
}

void TForm1::fillEmptyBoard() {
  // An empty board with an empty preview (the next balls cancelled) would leave nothing to play.
  if (board.nextBalls[0] == 0) refillNextBalls();
  wstaw_kulki();
}

bool TForm1::sprawdz_plansze() {
  RuleProfile& rules = active();
  BoardPlanes& p = board.planes;
  const int gameType = options.gameType & 1;
  const int lastX = std::min<int>(rules.lastColumn, kBoardSide - 1);
  const int lastY = std::min<int>(rules.lastRow, kBoardSide - 1);

  view.hoverHighlight = 0;
  const int need = rules.neededToScore - (bonus.shortLineTicks > 0 ? 1 : 0);
  RemovalMarks marks;
  const bool jokerOnlyFound = markRemovals(p, rules, gameType, need, marks);

  bool found = false;
  for (int y = 0; y <= lastY && !found; ++y)
    for (int x = 0; x <= lastX; ++x)
      if (marks[squareIndex(x, y)] == kRemovalMark) found = true;

  if (found) {
    grajSound(kSoundVanish);
    for (int k = 0; k < kVanishFrames; ++k) {
      for (int x = 0; x <= lastX; ++x)
        for (int y = 0; y <= lastY; ++y) {
          const int s = squareIndex(x, y);
          if (marks[s] != kRemovalMark) continue;
          const int left = view.boardLeft + kSquarePixels * x, top = view.boardTop + kSquarePixels * y;
          drawPattern(Obr, obr::kKratki, left, top, options.noFaces ? 2 : 0);
          drawPattern(Obrkul, p.cells[s] - 1, left + kPieceInset, top + kPieceInset,
                      options.noFaces ? 72 : 242 + k / 2);
        }
      pause(options.animDelay);
      flip();
    }
    if (scoring.streak < kMaxStreak) ++scoring.streak;
  }

  board.ballCount = 0;
  int removed = 0;
  for (int y = 0; y <= lastY; ++y)
    for (int x = 0; x <= lastX; ++x) {
      const int s = squareIndex(x, y);
      if (marks[s] == kRemovalMark) {
        p.cells[s] = cell::kEmpty;
        ++removed;
      }
      if (p.cells[s] != cell::kEmpty) ++board.ballCount;
    }

  view.hoverHighlight = options.highlightSquare;

  std::int64_t points = ruleScore(removed * removed, rules);
  if (bonus.triplePointsTicks > 0) points *= 3;
  if (jokerOnlyFound) points *= 20;
  addScore(points);

  if (within(removed, 3, 99)) {
    const bool few = removed <= 4;
    if (jokerOnlyFound)
      koment(decimal(removed) + (few ? " jokery = " : " jokerów = ") + decimal(points) + " pkt. !!!",
             comment_style::kJoker);
    else
      koment(decimal(removed) + (few ? " kulki = " : " kulek = ") + decimal(points) + " pkt.", comment_style::kNormal);
  }

  if (board.ballCount == 0) {
    fillEmptyBoard();
    std::int64_t premium = ruleScore(200, rules);
    if (bonus.triplePointsTicks > 0) premium *= 3;
    koment("Brawo! Super premia " + decimal(premium) + " pkt. za wyczyszczenie planszy!", comment_style::kNormal);
    addScore(premium);
  }

  if (rules.bonusesOn) {
    const std::array<bool, 8> earned = earnedBonuses(gameType, removed, rules.neededToScore);
    struct Award {
      std::int32_t* value;
      std::uint8_t* redraw;
      std::int32_t by, cap;
    };
    BonusState& b = bonus;
    const Award awards[7] = {
        {&b.rerollCount, &b.rerollRedraw, 1, kMaxBonusCount},
        {&b.skipSpawnCount, &b.skipSpawnRedraw, 1, kMaxBonusCount},
        {&b.removeBallCount, &b.removeBallRedraw, 2, kMaxBonusCount},
        {&b.swapCount, &b.swapRedraw, 2, kMaxBonusCount},
        {&b.jokerCount, &b.jokerRedraw, 1, kMaxBonusCount},
        {&b.shortLineTicks, &b.shortLineRedraw, 200, kMaxBonusTicks},
        {&b.triplePointsTicks, &b.triplePointsRedraw, 300, kMaxBonusTicks},
    };
    for (int i = 0; i < 7; ++i) {
      if (!earned[static_cast<std::size_t>(i)]) continue;
      const Award& a = awards[i];
      *a.value = raised(*a.value, a.by, a.cap);
      *a.redraw = 1;
      grajSound(kSoundFirstAward + i);
    }
    if (earned[7]) {
      int c = 0;
      do {
        c = rng.random(kColourCount) + 1;
      } while (!rules.colourEnabled[static_cast<std::size_t>(c - 1)]);
      b.clearColour = c;
      b.clearColourRedraw = 1;
      grajSound(kSoundFirstAward + 7);
    }
  }

  if (options.risingDifficulty && scoring.score >= board.riseThreshold) raiseDifficulty(*this);

  return found;
}

}  // namespace tavo

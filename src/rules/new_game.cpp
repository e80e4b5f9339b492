// A new game, the preview of the next balls and their placement on the board.
#include <algorithm>

#include "rules/score_rule.h"
#include "shell/main_window.h"

namespace tavo {

namespace {
constexpr int kSoundNewBalls = 12;
}

void TForm1::refillNextBalls() {
  const RuleProfile& rules = active();
  int empty = 0;
  for (int y = 0; y <= rules.lastRow; ++y)
    for (int x = 0; x <= rules.lastColumn; ++x)
      if (board.planes.cells[squareIndex(x, y)] == cell::kEmpty) ++empty;
  const int n = std::min<int>(rules.newBallsPerTurn, empty);
  board.nextBalls.fill(0);
  for (int i = 0; i < n && i < kPreviewSlots; ++i) {
    if (rng.random(100) != 0) {
      int c = 0;
      do {
        c = rng.random(10) + 1;
      } while (!rules.colourEnabled[static_cast<std::size_t>(c - 1)]);
      board.nextBalls[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c);
    } else {
      board.nextBalls[static_cast<std::size_t>(i)] =
          rules.bombsOn ? static_cast<std::uint8_t>(cell::kJoker + rng.random(2)) : cell::kJoker;
    }
  }
  board.nextBallsChanged = 1;
}

void TForm1::wstaw_kulki() {
  const RuleProfile& rules = active();
  BoardPlanes& p = board.planes;
  if (board.nextBalls[0] != 0) grajSound(kSoundNewBalls);
  int empty = 0;
  for (int y = 0; y <= rules.lastRow; ++y)
    for (int x = 0; x <= rules.lastColumn; ++x)
      if (p.cells[squareIndex(x, y)] == cell::kEmpty) ++empty;
  const int slots = std::min<int>(rules.newBallsPerTurn, kPreviewSlots);
  for (int i = 0; i < slots; ++i) {
    const std::uint8_t code = board.nextBalls[static_cast<std::size_t>(i)];
    if (code == 0) continue;
    // A preview larger than the free room places what fits, in slot order.
    if (empty == 0) break;
    int x = 0, y = 0;
    do {
      x = rng.random(rules.lastColumn + 1);
      y = rng.random(rules.lastRow + 1);
    } while (p.cells[squareIndex(x, y)] != cell::kEmpty);
    const int s = squareIndex(x, y);
    p.cells[s] = code;
    if (code == cell::kBomb) {
      p.animFrames[s] = 22;
      p.animKind[s] = 0;
      p.animSpeed[s] = 2;
    } else {
      p.animFrames[s] = 44;
      p.animKind[s] = 1;
      p.animSpeed[s] = 0;
    }
    p.animTick[s] = 0;
    --empty;
  }
}

void TForm1::recountBalls() {
  const RuleProfile& rules = active();
  int count = 0;
  for (int y = 0; y <= rules.lastRow; ++y)
    for (int x = 0; x <= rules.lastColumn; ++x)
      if (board.planes.cells[squareIndex(x, y)] != cell::kEmpty) ++count;
  board.ballCount = count;
}

void TForm1::nowa_gra() {
  board.planes.cells.fill(0);
  board.planes.clearAnimationPlanes();
  activeProfiles = storedProfiles;

  refillNextBalls();
  wstaw_kulki();
  refillNextBalls();

  turn.ballSelected = 0;

  const RuleProfile& rules = active();
  view.boardLeft = 334 - 22 * rules.lastColumn;
  view.boardTop = 217 - 22 * rules.lastRow;

  panel.scoreCentreX = 64;
  panel.scoreTop = 50;
  panel.previewLeft = 587;
  panel.previewTop = 19;
  canvas.font = FontSpec{"Arial", 25, false};
  panel.scoreBoxWidth = canvas.textWidth("0000000");
  panel.scoreBoxHeight = canvas.textHeight("0000000");
  canvas.release();

  scoring.score = 0;
  scoring.streak = 0;
  panel.displayedScore = -1;
  panel.displayedBar = -1;

  view.hoverHighlight = options.highlightSquare;
  view.hoverHighlightShown = options.highlightSquare ? 0 : 1;

  bonus = BonusState{};
  turn.interactionMode = mode::kNormal;

  comments.commentCount = 0;

  board.ballCount = 3;

  mouse.mouseX = mouse.mouseY = mouse.prevMouseX = mouse.prevMouseY = 0;

  gameMode = game_mode::kPlaying;

  settingsCommandEnabled = false;
  abortCommandEnabled = true;
  host.setWindowTimerEnabled(true);

  board.riseThreshold = ruleScore(2000 + 2000 * options.gameType, rules);

  odswiezekran();
}

}  // namespace tavo

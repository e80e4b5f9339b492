// The per-square animations of balls, jokers and bombs: stepping the planes, the selected
// ball's excitement, idle faces with their voices, and the hover update.
#include <array>

#include "shell/main_window.h"

namespace tavo {

namespace {

struct IdleAnimation {
  std::uint8_t kind, period;
};

constexpr std::array<IdleAnimation, 20> idleAnimationTable = {{
    {7, 0}, {7, 0}, {7, 0}, {7, 0}, {7, 0}, {7, 0},  // blink
    {7, 2}, {7, 2}, {7, 2}, {7, 2},                  // slow blink
    {2, 0},                                          // spin
    {3, 0},                                          // face rolls over the top
    {4, 0},                                          // face turns sideways
    {5, 5}, {5, 4},                                  // yawn
    {6, 3}, {6, 2},                                  // mouth
    {8, 4}, {8, 2}, {8, 0},                          // looking round
}};

// Items of the voice list soundn.
namespace voice {
constexpr int kZiew = 0, kMrug = 1, kWee = 2, kHop = 3, kHmm = 4;
}

constexpr std::uint8_t kSelectedKind = 10;

bool idleAttempt(int extraAnimations, Random& rng) {
  switch (extraAnimations) {
    case 4: return true;
    case 3: return rng.random(5) == 0;
    case 2: return rng.random(20) == 0;
    case 1: return rng.random(50) == 0;
    default: return false;
  }
}

}  // namespace

void TForm1::animacje_planszy(bool full) {
  BoardPlanes& p = board.planes;
  const RuleProfile& rules = active();

  if (full && turn.ballSelected) {
    const int s = squareIndex(turn.selectedX, turn.selectedY);
    p.animSpeed[s] = 0;
    if (p.animKind[s] == kSelectedKind) {
      if (p.animFrames[s] == 12) {
        p.animFrames[s] = 34;
      } else if (p.animFrames[s] == 0) {
        p.animFrames[s] = 44;
      }
    } else if (p.animFrames[s] == 0) {
      p.animKind[s] = kSelectedKind;
      p.animFrames[s] = 44;
      p.animTick[s] = 0;
    }
  }

  if (full && !options.noFaces && idleAttempt(options.extraAnimations, rng)) {
    const int x = rng.random(rules.lastColumn + 1);
    const int y = rng.random(rules.lastRow + 1);
    const int s = squareIndex(x, y);
    if (cell::isPiece(p.cells[s]) && p.animFrames[s] == 0) {
      const IdleAnimation& e = idleAnimationTable[static_cast<std::size_t>(rng.random(20))];
      p.animKind[s] = e.kind;
      p.animSpeed[s] = e.period;
      p.animTick[s] = 0;
      p.animFrames[s] = 22;
      if (options.extraAnimSounds >= 1 &&
          rng.random(22 - 7 * options.extraAnimSounds + options.proportionalSounds * board.ballCount) == 0) {
        int item = -1, frequency = 0;
        switch (e.kind) {
          case 2:
          case 3:
          case 4:
            item = rng.random(2) == 0 ? voice::kWee : voice::kHop;
            frequency = 20000 + rng.random(4000);
            break;
          case 5:
            item = voice::kZiew;
            frequency = 15000 + rng.random(10000);
            break;
          case 7:
            item = voice::kMrug;
            frequency = 21000 + rng.random(2000);
            break;
          case 8:
            item = voice::kHmm;
            frequency = 21000 + rng.random(2000) - 1000 * e.period;
            break;
          default: break;
        }
        if (item >= 0 && item < soundn.count()) {
          soundn[item].frequency = frequency;
          graj(soundn[item], true);
        }
      }
    }
  }

  for (int x = 0; x <= rules.lastColumn; ++x) {
    for (int y = 0; y <= rules.lastRow; ++y) {
      const int s = squareIndex(x, y);
      if (p.cells[s] == cell::kEmpty) continue;
      if (p.animFrames[s] > 0) {
        p.animShown[s] = p.animFrames[s];
        ++p.animTick[s];
        if (p.animTick[s] >= p.animSpeed[s]) {
          pokaz_plansze(x, y);
          --p.animFrames[s];
          p.animTick[s] = 0;
        }
      } else if (p.animShown[s] > 0) {
        pokaz_plansze(x, y);
        p.animShown[s] = 0;
      }
    }
  }

  hoverUpdate();
}

namespace {
// Square column or row of a pointer coordinate: truncated toward zero, one lower left of or
// above the board's origin.
int squareOf(int coordinate, int origin) {
  const int d = coordinate - origin;
  return d / kSquarePixels - (d < 0 ? 1 : 0);
}
}  // namespace

void TForm1::hoverUpdate() {
  const int column = squareOf(mouse.mouseX, view.boardLeft), row = squareOf(mouse.mouseY, view.boardTop);
  const int prevColumn = squareOf(mouse.prevMouseX, view.boardLeft);
  const int prevRow = squareOf(mouse.prevMouseY, view.boardTop);
  if (column == prevColumn && row == prevRow && view.hoverHighlight == view.hoverHighlightShown) return;
  const BoardPlanes& p = board.planes;
  auto repaintIfResting = [&](bool inBoard, int x, int y) {
    if (!inBoard) return;
    const int s = squareIndex(x, y);
    if (p.cells[s] == cell::kEmpty || p.animFrames[s] == 0) pokaz_plansze(x, y);
  };
  repaintIfResting(pointerInBoard(), column, row);
  repaintIfResting(prevPointerInBoard(), prevColumn, prevRow);
  view.hoverHighlightShown = view.hoverHighlight;
}

}  // namespace tavo

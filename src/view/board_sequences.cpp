/*
 * Paints single frames of the moves and removals straight onto the screen's surface, through a
 * small helper that places tiles, balls and bombs by square. Each frame lays the tile again before
 * the piece, which wipes the previous frame. Nothing here changes the board: apart from a
 * travelling ball, whose code comes with its frame, pieces are read from the cells each time, so
 * they must stay there until their last frame is drawn. Vanishing and explosion pictures last two
 * frames each, for frames 0 to 43.
 */
#include "view/board_sequences.h"

#include <array>

#include "rules/bonuses.h"
#include "view/screen.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {

// Flame on an empty square beside an exploding bomb, by frame / 2; drawn as Bomby pattern 22 + entry.
constexpr std::array<int, 22> kFlameTable = {19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The tile and piece pictures of the board's squares.
struct SquareDrawer {
  Screen& screen;

  Rect rect(int x, int y) const { return squareRect(screen.view, x, y); }
  void tile(int x, int y, int pattern) {
    const Rect r = rect(x, y);
    drawPattern(screen.Obr, obr::kKratki, screen.surface, r.left, r.top, pattern);
  }
  // The code must not be that of an empty square, as code - 1 picks the sheet. The colour symbol
  // goes on after the ball so that it lies on top.
  void ball(int x, int y, int code, int pattern) {
    const Rect r = rect(x, y);
    drawPattern(screen.Obrkul, code - 1, screen.surface, r.left + kPieceInset, r.top + kPieceInset, pattern);
    drawColourSymbol(screen.Obr, screen.surface, screen.options, code, pattern, r.left + kPieceInset,
                     r.top + kPieceInset);
  }
  void bomb(int x, int y, int pattern) {
    const Rect r = rect(x, y);
    drawPattern(screen.Obr, obr::kBomby, screen.surface, r.left + kPieceInset, r.top + kPieceInset, pattern);
  }
  // A ball or joker vanishing: 22 frames over 44, or the faceless ball throughout.
  void vanishing(int x, int y, int code, int frame) {
    // Frames 0 and 1 share the first picture, and 42 and 43 show the last, kVanishPattern + 21.
    ball(x, y, code, screen.options.noFaces ? kFacelessPattern : kVanishPattern + frame / 2);
  }
  // A bomb vanishing shrinks back to a dot without exploding; growing, it comes back.
  void shrinkingBomb(int x, int y, int frame) { bomb(x, y, 21 - frame / 2); }
  // Frame 0 gives pattern 0 and frame 43 gives 21, the picture shrinkingBomb starts from.
  void growingBomb(int x, int y, int frame) { bomb(x, y, frame / 2); }
  std::uint8_t code(int x, int y) const { return screen.game.board.planes.cells[squareIndex(x, y)]; }
};

// The rolling row of a ball's sheet for the direction of its step.
int rollingRow(int dx) { return dx > 0 ? 2 : dx < 0 ? 4 : 3; }

}  // namespace

// Both tiles are laid before the ball, because on its way it overlaps the two squares. A sheet row
// holds 22 pictures: a step to the right at phase 5 uses pattern 2 * 22 + 5 = 49. Steps up and
// down share row 3.
void drawTravelFrame(Screen& screen, const TravelFrame& f) {
  SquareDrawer d{screen};
  d.tile(f.fromX, f.fromY, 0);
  d.tile(f.toX, f.toY, 0);
  const Rect from = d.rect(f.fromX, f.fromY);
  const int pattern = screen.options.noFaces ? kFacelessPattern : rollingRow(f.toX - f.fromX) * 22 + f.phase;
  const int x = from.left + kPieceInset + f.offsetX, y = from.top + kPieceInset + f.offsetY;
  drawPattern(screen.Obrkul, f.code - 1, screen.surface, x, y, pattern);
  drawColourSymbol(screen.Obr, screen.surface, screen.options, f.code, pattern, x, y);
}

// Wipes only the square the ball left; its destination is not touched here.
void drawTravelArrived(Screen& screen, int fromX, int fromY) { SquareDrawer{screen}.tile(fromX, fromY, 0); }

void drawVanishFrame(Screen& screen, const RemovalMarks& marks, int frame) {
  SquareDrawer d{screen};
  const PlayArea area = screen.area();
  const bool faceless = screen.options.noFaces != 0;
  for (int x = 0; x < area.columns; ++x)
    for (int y = 0; y < area.rows; ++y) {
      if (marks[squareIndex(x, y)] != kRemovalMark) continue;
      // A faceless ball shows the same picture in every frame, so it gets tile 2, the mark
      // paintSquare puts under a selected ball.
      d.tile(x, y, faceless ? 2 : 0);
      // Drawn as a ball without asking for the code, so a marked square must hold a ball or a
      // joker.
      d.ball(x, y, d.code(x, y), faceless ? kFacelessPattern : kVanishPattern + frame / 2);
    }
}

void drawExplosionFrame(Screen& screen, int x, int y, int frame) {
  SquareDrawer d{screen};
  const PlayArea area = screen.area();
  // The blast's tiles are lit while the pointer is on the bomb, whatever the highlighting.
  const int tile = pointerIn(screen.mouse, d.rect(x, y)) ? 1 : 0;
  const int blast = kExplosionPattern + frame / 2;
  d.tile(x, y, tile);
  d.bomb(x, y, blast);
  for (const auto& n : kBombNeighbours) {
    const int nx = x + n[0], ny = y + n[1];
    if (!area.contains(nx, ny)) continue;
    const std::uint8_t code = d.code(nx, ny);
    d.tile(nx, ny, tile);
    // An empty neighbour shows flame: the table entry is 19 at frame 0, falls to 9 at frame 20 and
    // climbs to 20 at frame 43. A frame above 43 would read past the table.
    if (code == cell::kEmpty)
      d.bomb(nx, ny, kExplosionPattern + kFlameTable[static_cast<std::size_t>(frame / 2)]);
    else if (code <= cell::kJoker)
      d.vanishing(nx, ny, code, frame);
    else
      d.bomb(nx, ny, blast);
  }
}

void drawRemovalFrame(Screen& screen, int x, int y, int frame) {
  SquareDrawer d{screen};
  const std::uint8_t code = d.code(x, y);
  d.tile(x, y, 0);
  // Codes above kJoker are bombs, which have their own sheet and would pick a wrong one in ball.
  if (code > cell::kJoker)
    d.shrinkingBomb(x, y, frame);
  else
    d.vanishing(x, y, code, frame);
}

void drawColourRemovalFrame(Screen& screen, int colour, int frame) {
  SquareDrawer d{screen};
  const PlayArea area = screen.area();
  for (int x = 0; x < area.columns; ++x)
    for (int y = 0; y < area.rows; ++y) {
      // An exact match, so when a ball colour is cleared, jokers and bombs stay as they are.
      if (d.code(x, y) != colour) continue;
      d.tile(x, y, 0);
      d.vanishing(x, y, colour, frame);
    }
}

void drawSwapFrame(Screen& screen, int x1, int y1, int x2, int y2, SwapHalf half, int frame) {
  SquareDrawer d{screen};
  for (const auto [x, y] : {std::array<int, 2>{x1, y1}, std::array<int, 2>{x2, y2}}) {
    // Read again in each half, so the second half brings up whatever the cells hold by then; the
    // exchange itself is not made here.
    const std::uint8_t code = d.code(x, y);
    d.tile(x, y, 0);
    if (half == SwapHalf::Vanishing) {
      if (code <= cell::kJoker)
        d.vanishing(x, y, code, frame);
      else
        d.shrinkingBomb(x, y, frame);
    } else if (code <= cell::kJoker) {
      // Here the frame number is the pattern itself, not halved: frames 0 to 43 run through the
      // first two rows of 22 pictures.
      d.ball(x, y, code, screen.options.noFaces ? kFacelessPattern : frame);
    } else {
      d.growingBomb(x, y, frame);
    }
  }
}

}  // namespace tavo

#pragma once
// Board geometry, the square under the pointer, and the drawing of the board square by square.
#include <cstdint>

#include "platform/mouse_state.h"
#include "platform/surface.h"
#include "rules/options.h"
#include "rules/play_area.h"

namespace tavo {

struct Screen;

constexpr int kSquarePixels = 44;
constexpr int kPieceInset = 2;  // pictures are drawn 2 pixels inside their square

struct BoardView {
  std::int32_t boardLeft = 0;
  std::int32_t boardTop = 0;
  std::uint8_t hoverHighlight = 0;
  std::uint8_t hoverHighlightShown = 0;
  // The keys move the pointer square by square; while they have it, its square is framed even
  // with highlighting off. The pointer's own moves take it back.
  bool keyboardCursor = false;
};

// The pixels of square (x, y), and of the whole play area.
inline Rect squareRect(const BoardView& view, int x, int y) {
  const int left = view.boardLeft + kSquarePixels * x, top = view.boardTop + kSquarePixels * y;
  return {left, top, left + kSquarePixels, top + kSquarePixels};
}
inline Rect boardRect(const BoardView& view, PlayArea area) {
  return {view.boardLeft, view.boardTop, view.boardLeft + kSquarePixels * area.columns,
          view.boardTop + kSquarePixels * area.rows};
}
// The square under a pointer inside the board rectangle.
inline int squareColumn(const BoardView& view, int px) { return (px - view.boardLeft) / kSquarePixels; }
inline int squareRow(const BoardView& view, int py) { return (py - view.boardTop) / kSquarePixels; }

// The board centred in the playing area for the rules' size.
void placeBoard(BoardView& view, const RuleProfile& rules);
// Highlighting as the option says, and the square under the pointer to be shown afresh.
void resetHighlight(BoardView& view, const GameOptions& options);

// Draws square (x, y): its tile (lit under the pointer, marked for the selected ball) and its
// piece in the frame of its animation; x or y below 0 draws the whole play area.
void paintSquare(Screen& screen, int x, int y);
// The whole playing screen drawn anew, and every panel section and bar row to be shown afresh.
void repaintPlayingScreen(Screen& screen);

}  // namespace tavo

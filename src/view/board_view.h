#pragma once
// Board geometry and the highlighting of the square under the pointer.
#include <cstdint>

namespace tavo {

constexpr int kSquarePixels = 44;
constexpr int kPieceInset = 2;  // pictures are drawn 2 pixels inside their square

struct BoardView {
  std::int32_t boardLeft = 0;
  std::int32_t boardTop = 0;
  std::uint8_t hoverHighlight = 0;
  std::uint8_t hoverHighlightShown = 0;
};

}  // namespace tavo

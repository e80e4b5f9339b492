#pragma once
// The board model: seven parallel byte planes of 10 x 10 squares (index x + 10 * y), the preview
// of the next balls and the count of occupied squares.
#include <array>
#include <cstdint>

namespace tavo {

constexpr int kBoardSide = 10;
constexpr int kSquares = kBoardSide * kBoardSide;
constexpr int squareIndex(int x, int y) { return x + kBoardSide * y; }

// Cell codes.
namespace cell {
constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kJoker = 11;
constexpr std::uint8_t kBomb = 12;
constexpr bool isPiece(std::uint8_t code) { return code >= 1 && code <= 11; }  // movable
}  // namespace cell

struct BoardPlanes {
  using Plane = std::array<std::uint8_t, kSquares>;
  Plane cells{};
  Plane pathMarks{};  // scratch of the path search
  Plane animFrames{};
  Plane animShown{};
  Plane animKind{};
  Plane animSpeed{};
  Plane animTick{};

  // Planes 2..6, which a new game clears.
  void clearAnimationPlanes();
};
static_assert(sizeof(BoardPlanes) == 7 * kSquares);

constexpr int kPreviewSlots = 5;

struct Board {
  BoardPlanes planes;
  std::array<std::uint8_t, kPreviewSlots> nextBalls{};
  std::uint8_t nextBallsChanged = 0;
  std::int32_t ballCount = 0;
  std::int32_t riseThreshold = 0;
};

}  // namespace tavo

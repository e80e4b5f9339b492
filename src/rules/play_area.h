#pragma once
// The squares in play: the columns and rows of a rule profile, never more than the board has.
#include <algorithm>

#include "rules/board.h"
#include "rules/options.h"

namespace tavo {

struct PlayArea {
  int columns = 0, rows = 0;

  int lastX() const { return columns - 1; }
  int lastY() const { return rows - 1; }
  int squares() const { return columns * rows; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
};

inline PlayArea playArea(const RuleProfile& rules) {
  return {std::min<int>(rules.lastColumn, kBoardSide - 1) + 1, std::min<int>(rules.lastRow, kBoardSide - 1) + 1};
}

}  // namespace tavo

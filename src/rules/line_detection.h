#pragma once
// Detection of the lines (game type 0) and groups (game type 1) that the scoring pass removes.
#include <array>
#include <cstdint>

#include "rules/board.h"
#include "rules/options.h"

namespace tavo {

constexpr std::uint8_t kRemovalMark = 255;
using RemovalMarks = std::array<std::uint8_t, kSquares>;

// marks := a copy of the cells, then 255 on every square of a line or group of at least `need`
// balls of one colour (jokers counting as every colour). Returns jokerOnlyFound: some found line
// or group consists of jokers only.
bool markRemovals(const BoardPlanes& planes, const RuleProfile& rules, int gameType, int need,
                  RemovalMarks& marks);

}  // namespace tavo

#pragma once
// The score of the running game and the count of scoring passes in a row.
#include <cstdint>

namespace tavo {

constexpr std::int32_t kMaxStreak = 10;

struct Scoring {
  std::int32_t score = 0;
  std::int32_t streak = 0;  // 0..10
};

// score += points, kept within the 32-bit range.
void addScore(Scoring& scoring, std::int64_t points);

}  // namespace tavo

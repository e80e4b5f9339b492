/*
 * Adds points to the score in 64 bits and saturates at the 32-bit limits.
 */
#include "rules/scoring.h"

#include <algorithm>

namespace tavo {

void addScore(Scoring& scoring, std::int64_t points) {
  scoring.score = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{scoring.score} + points, INT32_MIN, INT32_MAX));
}

}  // namespace tavo

/*
 * Tells whether a flip must wait and when the next refresh boundary falls.
 */
#include "platform/flip_pacing.h"

namespace tavo {

bool FlipPacing::mustWait(std::int64_t now) const {
  constexpr std::int64_t kPeriod = 1000000 / kRefreshHz;
  return !sleptSinceFlip_ && now - lastFlip_ < kPeriod;
}

std::int64_t FlipPacing::nextBoundaryAfter(std::int64_t now) {
  // At 60 Hz, 16667 gives 2, then 33334 rounded up.
  const std::int64_t sixtieths = now * kRefreshHz / 1000000 + 1;
  return (sixtieths * 1000000 + kRefreshHz - 1) / kRefreshHz;
}

void FlipPacing::shown(std::int64_t at) {
  sleptSinceFlip_ = false;
  lastFlip_ = at;
}

}  // namespace tavo

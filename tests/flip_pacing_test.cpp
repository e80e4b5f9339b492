// Flips in quick succession are paced to 1/60 s; the flips of ticks the loop slept for are not.
#include "platform/flip_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavo {
namespace {

// Each flip at its time, as the host does: a flip that must wait shows at the next boundary.
std::int64_t flip(FlipPacing& pacing, std::int64_t now) {
  const std::int64_t shown = pacing.mustWait(now) ? FlipPacing::nextBoundaryAfter(now) : now;
  pacing.shown(shown);
  return shown;
}

TEST(FlipPacing, BoundariesAreSixtiethsOfASecondRoundedUp) {
  EXPECT_EQ(FlipPacing::nextBoundaryAfter(0), 16667);
  EXPECT_EQ(FlipPacing::nextBoundaryAfter(16666), 16667);
  EXPECT_EQ(FlipPacing::nextBoundaryAfter(16667), 33334);
  EXPECT_EQ(FlipPacing::nextBoundaryAfter(1000000), 1016667);
}

TEST(FlipPacing, FlipsInOneTickWaitForTheNextBoundaryEach) {
  FlipPacing pacing;
  pacing.loopSlept();
  EXPECT_EQ(flip(pacing, 5000), 5000);
  EXPECT_EQ(flip(pacing, 6000), 16667);
  EXPECT_EQ(flip(pacing, 16700), 33334);
  // A flip a whole period after the one before waits for nothing.
  EXPECT_EQ(flip(pacing, 60000), 60000);
}

// The ticks of the frame timer come every 20 ms; a sequence inside one of them leaves its last
// flip on a boundary, and the ticks after it drift against the boundaries. None of their flips
// waits, so that a tick costs one wake-up.
TEST(FlipPacing, TheFlipOfATickTheLoopSleptForNeverWaits) {
  FlipPacing pacing;
  std::int64_t tick = 1000;
  pacing.loopSlept();
  flip(pacing, tick);
  flip(pacing, tick + 500);  // a sequence's second frame: on the next boundary
  for (int k = 1; k <= 20; ++k) {
    tick += 20000;
    pacing.loopSlept();
    EXPECT_EQ(flip(pacing, tick), tick) << "tick " << k;
  }
}

// Ticks run one after another without sleeping (those slept through at rest) are paced.
TEST(FlipPacing, TicksRunWithoutSleepingArePaced) {
  FlipPacing pacing;
  pacing.loopSlept();
  std::vector<std::int64_t> shown;
  std::int64_t now = 100000;
  for (int k = 0; k < 4; ++k) now = 10 + shown.emplace_back(flip(pacing, now));
  EXPECT_EQ(shown, (std::vector<std::int64_t>{100000, 116667, 133334, 150000}));
}

}  // namespace
}  // namespace tavo

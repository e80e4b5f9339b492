#pragma once
// When a flip of the window may show its frame: the window has no vertical blank to wait for, so
// flips in quick succession (the sequences that play inside one tick) are paced to the next
// 1/60 s of the clock. The first flip after the loop slept shows at once: the timer that woke
// the loop already spaces those flips, and pacing them as well would cost a second wake-up in
// most ticks (20 ms ticks drift against the 1/60 s boundaries). Times are in microseconds.
#include <cstdint>

namespace tavo {

class FlipPacing {
 public:
  static constexpr std::int64_t kRefreshHz = 60;

  // The loop slept (until a timer was due or input came).
  void loopSlept() { sleptSinceFlip_ = true; }
  // Whether a flip at `now` waits for the next boundary.
  bool mustWait(std::int64_t now) const;
  // The first 1/60 s boundary after `now`, rounded up to the microsecond.
  static std::int64_t nextBoundaryAfter(std::int64_t now);
  // A flip was shown at `at`.
  void shown(std::int64_t at);

 private:
  bool sleptSinceFlip_ = true;
  std::int64_t lastFlip_ = 0;
};

}  // namespace tavo

#include "platform/timer_schedule.h"

#include <algorithm>

namespace tavo {

TimerSchedule::Timer TimerSchedule::take(std::int64_t now) {
  const bool frameDue = focused_ && now >= nextFrame_;
  const bool windowDue = windowTimerEnabled_ && now >= nextWindow_;
  // The earlier of the two fires; on a tie the frame tick comes first.
  if (windowDue && (!frameDue || nextWindow_ < nextFrame_)) {
    nextWindow_ = nextAfter(nextWindow_, now, kWindowMs);
    return Timer::kWindow;
  }
  if (!frameDue) return Timer::kNone;
  if (catchUpTicks_ > 0) {
    // Slept through at rest: each tick that fell due runs.
    nextFrame_ += kFrameMs;
    --catchUpTicks_;
    if (nextFrame_ > now) catchUpTicks_ = 0;
  } else {
    nextFrame_ = nextAfter(nextFrame_, now, kFrameMs);
  }
  return Timer::kFrame;
}

std::int64_t TimerSchedule::sleep(std::int64_t now) {
  std::int64_t wait = -1;
  if (focused_) {
    const bool rest = resting();
    wait = nextFrame_ + (rest ? (kTicksPerRestingWake - 1) * kFrameMs : 0) - now;
    // One more than the ticks slept through, for a wake-up that comes a little late.
    catchUpTicks_ = rest ? kTicksPerRestingWake : 0;
  }
  if (windowTimerEnabled_) wait = wait < 0 ? nextWindow_ - now : std::min(wait, nextWindow_ - now);
  return wait < 0 ? -1 : wait;
}

void TimerSchedule::setFocused(bool focused, std::int64_t now) {
  if (focused == focused_) return;
  focused_ = focused;
  quietTicks_ = 0;
  catchUpTicks_ = 0;
  if (!focused) return;
  nextFrame_ = now + kFrameMs;
  alignWindowTimer();
}

void TimerSchedule::setWindowTimer(bool enabled, std::int64_t now) {
  const bool starting = enabled && !windowTimerEnabled_;
  windowTimerEnabled_ = enabled;
  if (!starting) return;
  nextWindow_ = now + kWindowMs;
  alignWindowTimer();
}

void TimerSchedule::frameShown(bool showedSomething) {
  if (showedSomething) {
    quietTicks_ = 0;
    return;
  }
  quietTicks_ = std::min(quietTicks_ + 1, kQuietTicksToRest);
}

std::int64_t TimerSchedule::nextAfter(std::int64_t due, std::int64_t now, std::int64_t period) {
  return due + period * ((now - due) / period + 1);
}

// The window timer's next tick is moved on to the first frame tick at or after it.
void TimerSchedule::alignWindowTimer() {
  if (!focused_ || !windowTimerEnabled_) return;
  if (nextWindow_ > nextFrame_)
    nextWindow_ = nextFrame_ + (nextWindow_ - nextFrame_ + kFrameMs - 1) / kFrameMs * kFrameMs;
  else
    nextWindow_ = nextFrame_;
}

}  // namespace tavo

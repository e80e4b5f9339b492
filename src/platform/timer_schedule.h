#pragma once
// When the window's two timers fire: the frame timer every 20 ms while the window has the
// keyboard, the window timer every 100 ms while it is enabled, in step so that both fire in one
// wake-up. A tick that is late is dropped, as a desktop timer drops it.
//
// At rest, after a second of frame ticks that showed nothing, the loop sleeps five frame periods
// at a time and, when it wakes, runs the frame ticks that fell due meanwhile one after another:
// the game still counts every tick, and the process wakes ten times a second instead of fifty.
// Input or a tick that shows something ends the rest. Times are in milliseconds.
#include <cstdint>

namespace tavo {

class TimerSchedule {
 public:
  static constexpr std::int64_t kFrameMs = 20, kWindowMs = 100;
  static constexpr int kQuietTicksToRest = 50;
  static constexpr int kTicksPerRestingWake = 5;

  enum class Timer { kNone, kFrame, kWindow };

  // The timer to fire at `now`, already moved on to its next tick; kNone when neither is due.
  Timer take(std::int64_t now);
  // Milliseconds to sleep from `now` (-1: until input comes), the rest taken into account.
  std::int64_t sleep(std::int64_t now);

  // The frame timer runs while the window has the keyboard; it starts one period after it got it.
  void setFocused(bool focused, std::int64_t now);
  bool focused() const { return focused_; }
  void setWindowTimer(bool enabled, std::int64_t now);
  bool windowTimerEnabled() const { return windowTimerEnabled_; }

  // After each frame tick: whether anything was presented during it.
  void frameShown(bool showedSomething);
  // Input came: the next ticks run on time again.
  void wake() { quietTicks_ = 0; }
  bool resting() const { return focused_ && quietTicks_ >= kQuietTicksToRest; }

 private:
  static std::int64_t nextAfter(std::int64_t due, std::int64_t now, std::int64_t period);
  void alignWindowTimer();

  bool focused_ = false, windowTimerEnabled_ = false;
  std::int64_t nextFrame_ = 0, nextWindow_ = 0;
  int quietTicks_ = 0;
  int catchUpTicks_ = 0;  // late frame ticks still to be run rather than dropped
};

}  // namespace tavo

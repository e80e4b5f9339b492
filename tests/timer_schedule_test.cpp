// The window's timers: fifty frame ticks a second, late ones dropped; at rest fewer wake-ups
// with every tick still run.
#include "platform/timer_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tavo {
namespace {

using Timer = TimerSchedule::Timer;

// Everything due at `now`, in the order it fires: 'f' a frame tick, 'w' a window tick.
std::string fire(TimerSchedule& s, std::int64_t now, bool showed = false) {
  std::string fired;
  for (Timer t; (t = s.take(now)) != Timer::kNone;) {
    fired += t == Timer::kFrame ? 'f' : 'w';
    if (t == Timer::kFrame) s.frameShown(showed);
  }
  return fired;
}

// Runs the schedule as the loop does for `ms`, waking when it says and firing what is due;
// returns the wake-ups. `now` ends at the last wake-up.
int runFor(TimerSchedule& s, std::int64_t& now, std::int64_t ms, bool showed, int* frameTicks = nullptr) {
  int wakes = 0;
  for (const std::int64_t end = now + ms;; ++wakes) {
    const std::string fired = fire(s, now, showed);
    if (frameTicks) *frameTicks += static_cast<int>(std::count(fired.begin(), fired.end(), 'f'));
    const std::int64_t next = now + s.sleep(now);
    if (next > end) return wakes;
    now = next;
  }
}

// A focused schedule run for `ms` with nothing shown, so that it rests; `now` at its last wake-up.
TimerSchedule resting(std::int64_t& now, std::int64_t ms) {
  TimerSchedule s;
  s.setFocused(true, 0);
  now = 0;
  runFor(s, now, ms, false);
  EXPECT_TRUE(s.resting());
  return s;
}

TEST(TimerSchedule, FrameTicksEveryTwentyMillisecondsWithTheWindowTickInStep) {
  TimerSchedule s;
  s.setFocused(true, 0);
  s.setWindowTimer(true, 5);  // due at 105, moved on to the frame tick at 120
  EXPECT_EQ(s.sleep(0), 20);
  EXPECT_EQ(fire(s, 20), "f");
  EXPECT_EQ(fire(s, 100), "f");
  EXPECT_EQ(s.sleep(100), 20);
  EXPECT_EQ(fire(s, 120), "fw");
  // Late ticks are dropped: one frame tick for the 70 ms the loop was busy.
  EXPECT_EQ(fire(s, 190), "f");
  EXPECT_EQ(s.sleep(190), 10);
}

TEST(TimerSchedule, AfterASecondOfNothingShownItWakesTenTimesASecondAndRunsEveryTick) {
  TimerSchedule s;
  s.setFocused(true, 0);
  std::int64_t now = 0;
  int ticks = 0;
  EXPECT_EQ(runFor(s, now, 1000, false, &ticks), 50);  // a second on time
  EXPECT_EQ(ticks, 50);
  EXPECT_TRUE(s.resting());
  ticks = 0;
  const int wakes = runFor(s, now, 2000, false, &ticks);
  EXPECT_EQ(wakes, 20);
  EXPECT_EQ(ticks, 100) << "every tick of the two seconds ran";
}

TEST(TimerSchedule, ATickThatShowsSomethingOrInputEndsTheRest) {
  std::int64_t now = 0;
  TimerSchedule s = resting(now, 1200);
  // Input after two periods of a rest: the two ticks that fell due run first, then the loop
  // wakes on time again.
  const std::int64_t slept = s.sleep(now);
  EXPECT_EQ(slept, 100);
  EXPECT_EQ(fire(s, now + 45), "ff");
  s.wake();
  EXPECT_FALSE(s.resting());
  EXPECT_EQ(s.sleep(now + 45), 15);
  runFor(s, now, 1200, false);
  ASSERT_TRUE(s.resting());
  now += s.sleep(now);
  // The second of the five ticks shows something: the other three still run, and the next
  // sleep is one period.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(s.take(now), Timer::kFrame);
    s.frameShown(i == 1);
  }
  EXPECT_EQ(s.take(now), Timer::kNone);
  EXPECT_FALSE(s.resting());
  EXPECT_EQ(s.sleep(now), 20);
}

TEST(TimerSchedule, AWakeUpLongAfterTheRestRunsAFewTicksAndDropsTheRest) {
  std::int64_t now = 0;
  TimerSchedule s = resting(now, 1100);
  s.sleep(now);
  // The machine slept for an hour.
  EXPECT_EQ(fire(s, now + 3600000), std::string(TimerSchedule::kTicksPerRestingWake + 1, 'f'));
}

TEST(TimerSchedule, WithoutTheFocusOnlyTheWindowTimerRuns) {
  TimerSchedule s;
  EXPECT_EQ(s.sleep(0), -1);
  s.setWindowTimer(true, 0);
  EXPECT_EQ(s.sleep(0), 100);
  EXPECT_EQ(fire(s, 100), "w");
  s.setFocused(true, 130);
  EXPECT_EQ(s.sleep(130), 20);
  s.setFocused(false, 140);
  EXPECT_EQ(fire(s, 150), "");
}

}  // namespace
}  // namespace tavo

#include "shell/stick_repeat.h"

namespace tavo {

namespace {

int wayOf(float position) {
  if (position <= -StickRepeat::kDeadZone) return -1;
  if (position >= StickRepeat::kDeadZone) return 1;
  return 0;
}

}  // namespace

StickRepeat::Step StickRepeat::moved(PadAxis axis, float position, std::int64_t nowMs) {
  (axis == PadAxis::LeftX ? x : y) = position;
  const Step now{wayOf(x), wayOf(y)};
  // Pushed a new way on an axis; an axis let go alone (a diagonal coming back to the middle one
  // axis first) steps nothing, and the repeat goes on along the other.
  const bool pushed = (now.dx != 0 && now.dx != pointing.dx) || (now.dy != 0 && now.dy != pointing.dy);
  pointing = now;
  if (!pushed) return {};
  nextStepMs = nowMs + kFirstRepeatMs;
  return now;
}

StickRepeat::Step StickRepeat::due(std::int64_t nowMs) {
  if (!pointing || nowMs < nextStepMs) return {};
  nextStepMs = nowMs + kRepeatMs;
  return pointing;
}

}  // namespace tavo

#pragma once
// A game controller's left stick as a held arrow key: pushed past its dead zone it makes one step
// at once, another after kFirstRepeatMs and then one every kRepeatMs while it is held. It points
// along each axis on its own, so a push between two arrows steps diagonally. Times are the host's
// milliseconds.
#include <cstdint>

#include "platform/host.h"

namespace tavo {

struct StickRepeat {
  static constexpr float kDeadZone = 0.5f;
  static constexpr std::int64_t kFirstRepeatMs = 300, kRepeatMs = 120;

  struct Step {
    int dx = 0, dy = 0;
    explicit operator bool() const { return dx != 0 || dy != 0; }
  };

  // The stick moved on an axis: a step when it is now pushed a new way.
  Step moved(PadAxis axis, float position, std::int64_t nowMs);
  // The step due by now while the stick is held, if one is.
  Step due(std::int64_t nowMs);

  float x = 0, y = 0;   // where the stick is, -1 .. 1
  Step pointing;        // the way it points: -1, 0 or 1 on each axis
  std::int64_t nextStepMs = 0;
};

}  // namespace tavo

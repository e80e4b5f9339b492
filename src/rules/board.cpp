/*
 * Zeroes the five animation planes and leaves cells and path marks alone.
 */
#include "rules/board.h"

namespace tavo {

void BoardPlanes::clearAnimationPlanes() {
  animFrames.fill(0);
  animShown.fill(0);
  animKind.fill(0);
  animSpeed.fill(0);
  animTick.fill(0);
}

}  // namespace tavo

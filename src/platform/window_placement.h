#pragma once
// Where a window goes when its size changes: its centre stays where it was, so that a change and
// its undoing leave the window exactly in its place, and it moves only as far as it must to keep
// its frame on the part of the screen that windows may use.
#include "platform/surface.h"

namespace tavo {

// The window manager's frame around a window's client area, in pixels on each side.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The client area of `width` x `height` that takes the place of `window` (screen pixels) keeping its
// centre, moved back onto `usable` as far as its frame fits there (an empty `usable`: anywhere).
Rect resizedKeepingCentre(Rect window, int width, int height, Rect usable, FrameBorders borders = {});

}  // namespace tavo

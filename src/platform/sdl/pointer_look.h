#pragma once
// What the mouse pointer looks like: over an overlay (a dialog, an open menu, the menu bar) the
// standard arrow; over the drawing area the arrow or the game's own default pointer, as the game
// chose, or nothing when it hid the arrow and has no pointer of its own.
#include <SDL.h>

#include "platform/picture.h"
#include "platform/widgets/desktop.h"

namespace tavo {

class PointerLook {
 public:
  // `talked` is set whenever SDL is asked to talk to the display.
  PointerLook(const Desktop& desktop, bool& talked) : desktop_(desktop), talked_(talked) {}
  PointerLook(const PointerLook&) = delete;
  PointerLook& operator=(const PointerLook&) = delete;

  // The application's own pointer, a picture whose black pixels are transparent with its hot
  // spot at the top-left corner; nothing when it is empty or SDL cannot make it.
  void install(const Picture& picture);
  // The standard arrow over the drawing area, else the installed pointer.
  void setArrowOverPicture(bool visible);
  // Shows what the pointer should look like now, if that changed.
  void apply();
  // The standard pointer back, the installed one freed: before the window goes.
  void release();

 private:
  const Desktop& desktop_;
  bool& talked_;
  bool arrowOverPicture_ = true;
  SDL_Cursor* installed_ = nullptr;
  int state_ = -1;  // 0 hidden, 1 the arrow, 2 the installed default pointer
};

}  // namespace tavo

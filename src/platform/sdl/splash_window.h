#pragma once
// The loading splash: a borderless window of nothing but the picture, centred on the screen
// above the others, painted as soon as the display has mapped it.
#include <SDL.h>

#include "platform/picture.h"

namespace tavo {

class SplashWindow {
 public:
  // `talked` is set whenever SDL is asked to talk to the display.
  explicit SplashWindow(bool& talked) : talked_(talked) {}
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Nothing when one is shown already, the picture is empty or the window cannot be made.
  void show(const Picture& picture);
  // Destroys the window: also before SDL ends.
  void hide();

 private:
  bool& talked_;
  SDL_Window* window_ = nullptr;
};

}  // namespace tavo

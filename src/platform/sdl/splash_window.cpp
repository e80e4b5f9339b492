/*
 * Puts a picture on the screen in a borderless window and takes it down again. The window is
 * created hidden, mapped through showWithoutWaiting, given a short time to be exposed and then
 * painted once through its SDL surface. A null window_ means that no splash is up, and both
 * methods test it first.
 */
#include "platform/sdl/splash_window.h"

#include <chrono>
#include <cstddef>
#include <cstring>

#include "platform/sdl/window_mapping.h"

namespace tavo {

void SplashWindow::show(const Picture& picture) {
  if (window_ || picture.empty()) return;
  talked_ = true;
  window_ = SDL_CreateWindow("Tavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width(),
                             picture.height(),
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                                 SDL_WINDOW_HIDDEN);
  if (!window_) return;
  showWithoutWaiting(window_);
  // The picture reaches the window once the display has mapped it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  // Without an expose event the loop ends after about 200 ms and the picture is painted all the
  // same.
  for (bool exposed = false; !exposed && std::chrono::steady_clock::now() < giveUp;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_) &&
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        exposed = true;
    if (!exposed) SDL_Delay(1);
  }
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  for (int y = 0; y < picture.height() && y < target->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad them.
    auto* row = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
    for (int x = 0; x < picture.width() && x < target->w; ++x) {
      const Rgb c = picture.pixel(x, y);
      const Uint32 value = SDL_MapRGB(target->format, c.r, c.g, c.b);
      // At 2 bytes per pixel, x = 10 starts at byte 20 of the row.
      std::memcpy(row + x * target->format->BytesPerPixel, &value, target->format->BytesPerPixel);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UpdateWindowSurface(window_);
}

void SplashWindow::hide() {
  if (!window_) return;
  talked_ = true;
  SDL_DestroyWindow(window_);
  // Lets a later show() make a new window and a second hide() do nothing.
  window_ = nullptr;
}

}  // namespace tavo

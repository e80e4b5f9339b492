#include "platform/sdl/desktop_identity.h"

#include <SDL.h>
#include <stdlib.h>

namespace tavo {

void introduceToTheDesktop() {
  // SDL reads both from the environment only, when it makes a window.
  ::setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Tavo");
}

}  // namespace tavo

/*
 * Keeps SDL's cursor in one of three states: hidden, the arrow or the installed picture. Changes
 * to the picture or to the game's choice end in apply, which works out the state and calls SDL
 * only when it differs from state_. Overlays that come or go are noticed only at the next apply.
 */
#include "platform/sdl/pointer_look.h"

namespace tavo {

void PointerLook::install(const Picture& picture) {
  if (picture.empty()) return;
  talked_ = true;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return;
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb c = picture.pixel(x, y);
      // Only pure black becomes transparent: (0, 0, 0) gets alpha 0, while (0, 0, 1) stays opaque.
      const Uint32 alpha = (c.r | c.g | c.b) ? 0xFF000000u : 0u;
      row[x] = alpha | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
  SDL_FreeSurface(image);
  if (!cursor) return;
  if (installed_) SDL_FreeCursor(installed_);
  installed_ = cursor;
  // No real state equals -1, so apply sets the new cursor even if the previous one was already
  // showing.
  state_ = -1;
  apply();
}

void PointerLook::setArrowOverPicture(bool visible) {
  arrowOverPicture_ = visible;
  apply();
}

void PointerLook::apply() {
  const bool overOverlay = desktop_.pointerOverOverlay();
  const bool arrow = arrowOverPicture_ || !installed_ || overOverlay;
  const bool hidden = !arrowOverPicture_ && !installed_ && !overOverlay;
  const int state = hidden ? 0 : arrow ? 1 : 2;
  if (state == state_) return;
  state_ = state;
  talked_ = true;
  if (state == 2) {
    SDL_SetCursor(installed_);
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(state == 1 ? SDL_ENABLE : SDL_DISABLE);
}

void PointerLook::release() {
  if (SDL_GetCursor() == installed_) SDL_SetCursor(SDL_GetDefaultCursor());
  if (installed_) SDL_FreeCursor(installed_);
  installed_ = nullptr;
}

}  // namespace tavo

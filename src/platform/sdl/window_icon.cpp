#include "platform/sdl/window_icon.h"

#include <cstdint>
#include <span>

#include "platform/picture.h"
#include "platform/resources.h"

namespace tavo {

namespace {

// The icon's pixels as straight ARGB; an icon whose fourth bytes are all zero (a plain 32-bit
// BMP put in its place) is opaque.
SDL_Surface* decodeIcon(std::span<const std::uint8_t> file) {
  const auto layout = parseBmpHeader(file, file.size());
  if (!layout || layout->bytesPerPixel != 4) return nullptr;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, layout->width, layout->height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return nullptr;
  std::uint32_t alphaSeen = 0;
  for (int y = 0; y < layout->height; ++y) {
    const std::uint8_t* bgra = file.data() + layout->rowOffset(y);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < layout->width; ++x, bgra += 4) {
      alphaSeen |= bgra[3];
      row[x] = std::uint32_t{bgra[3]} << 24 | std::uint32_t{bgra[2]} << 16 | std::uint32_t{bgra[1]} << 8 | bgra[0];
    }
  }
  if (alphaSeen == 0)
    for (int y = 0; y < layout->height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
      for (int x = 0; x < layout->width; ++x) row[x] |= 0xFF000000u;
    }
  return icon;
}

}  // namespace

bool setWindowIcon(SDL_Window* window) {
  const auto file = builtinResource("ICON_APP");
  SDL_Surface* icon = window ? decodeIcon(file) : nullptr;
  releaseBuiltinResource(file);
  if (!icon) return false;
  SDL_SetWindowIcon(window, icon);  // SDL keeps a copy of its own
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace tavo

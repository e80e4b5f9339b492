#include "platform/sdl/window_presentation.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace tavo {

void WindowPresentation::windowChanged() {
  windowSurface_ = nullptr;
  placementStale_ = true;
}

void WindowPresentation::zoomChanged() {
  windowChanged();
  repaintAll_ = true;
  picture_.markDirty(picture_.bounds());
}

// The window's pixels: the image shared with the X server where there is one, else SDL's
// window surface. Either is made again after a size change, and then painted whole. Where the
// server scales, the shared image holds the picture and the menu bar at 1x. The picture is placed
// again after every change of the window (its size, its mode, its zoom, an exposure), for the
// size the server gives the window then.
bool WindowPresentation::fetchTarget() {
  if (shared_.attached()) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.handle, &width, &height);
    if (placementStale_ || width != askedWidth_ || height != askedHeight_) {
      askedWidth_ = width;
      askedHeight_ = height;
      if (!shared_.windowSize(shownWidth_, shownHeight_)) {
        shownWidth_ = width;
        shownHeight_ = height;
      }
    }
    bool remade = false;
    const SharedImage::Pixels image = shared_.serverScales()
                                          ? shared_.pixelsFor(kSurfaceWidth, frameHeight(), remade)
                                          : shared_.pixelsFor(shownWidth_, shownHeight_, remade);
    if (image.data) {
      if (remade || placementStale_ || shownWidth_ != surfaceWidth_ || shownHeight_ != surfaceHeight_) {
        adoptTarget(shownWidth_, shownHeight_);
        palette_.clear();
      }
      target_ = {image.data, image.pitch, image.width, image.height, 4, nullptr};
      return true;
    }
    shared_.detach();  // the server took no image of this size: SDL's surface from now on
    surfaceWidth_ = surfaceHeight_ = 0;
  }
  return fetchWindowSurface();
}

// The rows of the picture at 1x with what lies above it: the menu bar in a window.
int WindowPresentation::frameHeight() const { return kSurfaceHeight + (window_.fullScreen ? 0 : kMenuBarHeight); }

void WindowPresentation::adoptTarget(int width, int height) {
  talked_ = true;
  placementStale_ = false;
  surfaceWidth_ = width;
  surfaceHeight_ = height;
  geometry_ = geometryFor(width, height, window_.fullScreen, window_.zoom);
  imageGeometry_ = geometry_;
  placement_ = DisplayGeometry::whole(1, 0, 0);
  if (shared_.serverScales()) {
    // The game writes the image at 1x; the server places it in the window at the window's scale
    // (smooth only in full screen, where the image is the picture alone).
    imageGeometry_ = DisplayGeometry::whole(1, 0, window_.fullScreen ? 0 : kMenuBarHeight);
    placement_ = geometry_.smooth() ? geometry_
                                    : DisplayGeometry::whole(geometry_.scale, geometry_.left,
                                                             geometry_.top - imageGeometry_.top * geometry_.scale);
  }
  repaintAll_ = true;
}

bool WindowPresentation::fetchWindowSurface() {
  SDL_Surface* current = SDL_GetWindowSurface(window_.handle);
  if (!current) {
    windowSurface_ = nullptr;
    return false;
  }
  if (current != windowSurface_ || placementStale_ || current->w != surfaceWidth_ || current->h != surfaceHeight_) {
    windowSurface_ = current;
    adoptTarget(current->w, current->h);
    preparePalette(*current->format);
  }
  target_ = {static_cast<std::uint8_t*>(current->pixels), current->pitch, current->w, current->h,
             current->format->BytesPerPixel, palette_.empty() ? nullptr : palette_.data()};
  return true;
}

// 32-bit XRGB8888 and ARGB8888 are converted directly; any other format through a table of
// the format's value for each RGB565 colour.
void WindowPresentation::preparePalette(const SDL_PixelFormat& format) {
  const bool direct = format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000 && format.Gmask == 0x0000FF00 &&
                      format.Bmask == 0x000000FF;
  if (direct) {
    palette_.clear();
    paletteFormat_ = 0;
    return;
  }
  if (paletteFormat_ == format.format && !palette_.empty() && format.palette == nullptr) return;
  palette_.resize(65536);
  for (std::uint32_t c = 0; c < 65536; ++c) {
    const auto c16 = static_cast<std::uint16_t>(c);
    palette_[c] = SDL_MapRGB(&format, red565(c16), green565(c16), blue565(c16));
  }
  paletteFormat_ = format.format;
}

void WindowPresentation::fillBlack(SDL_Surface* surface) {
  if (surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    return;
  }
  for (int y = 0; y < target_.height; ++y)
    std::memset(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch, 0,
                static_cast<std::size_t>(target_.width) * 4);
}

// Hands the changed rectangles of the back surface and the overlays (or, after the window
// surface changed or was uncovered, the whole window) to the display.
bool WindowPresentation::present(bool everything) {
  if (!window_.displayOpen || !window_.handle || !fetchTarget()) {
    desktop_.takePresentRects(picture_, false);  // what changed meanwhile is shown whole later
    return false;
  }
  if (everything) repaintAll_ = true;
  const std::vector<Rect> rects = desktop_.takePresentRects(picture_, repaintAll_);
  if (rects.empty()) return false;

  SDL_Surface* surface = shared_.attached() ? nullptr : windowSurface_;
  if (repaintAll_) fillBlack(surface);
  if (surface && SDL_MUSTLOCK(surface)) {
    if (SDL_LockSurface(surface) != 0) {
      repaintAll_ = true;  // what was taken is shown with everything next time
      return false;
    }
    target_.pixels = static_cast<std::uint8_t*>(surface->pixels);
  }
  const PixelTarget& pixels = target_;
  std::vector<SDL_Rect> updates;
  updates.reserve(rects.size());
  for (const Rect& r : rects) {
    const Rect w = presentLayers(picture_.presented(), desktop_.layers(), r, imageGeometry_, pixels);
    if (!w.empty()) updates.push_back({w.left, w.top, w.width(), w.height()});
    ++presented_.rects;
    presented_.pixels += std::int64_t{r.width()} * r.height();
  }
  if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (updates.empty() && !repaintAll_) return false;

  presentedInTick_ = true;
  if (!surface) {
    if (repaintAll_) {
      updates.assign(1, SDL_Rect{0, 0, target_.width, target_.height});
      shared_.clearAround(surfaceWidth_, surfaceHeight_, placement_);
    }
    shared_.show(updates.data(), static_cast<int>(updates.size()), placement_);
    repaintAll_ = false;
    return true;
  }
  talked_ = true;  // the server was waited for: SDL may have read events meanwhile
  const int result = repaintAll_ ? SDL_UpdateWindowSurface(window_.handle)
                                 : SDL_UpdateWindowSurfaceRects(window_.handle, updates.data(),
                                                                static_cast<int>(updates.size()));
  // A surface that could not be shown is fetched again and painted whole next time.
  if (result != 0) {
    windowSurface_ = nullptr;
    repaintAll_ = true;
  } else {
    repaintAll_ = false;
  }
  return true;
}

// Flips in quick succession wait for the next 1/60 s (see FlipPacing).
void WindowPresentation::flip(HostClock& clock) {
  if (!present(false)) return;
  if (pacing_.mustWait(clock.last())) {
    const std::int64_t t = clock.read();
    const std::int64_t target = FlipPacing::nextBoundaryAfter(t);
    std::this_thread::sleep_for(std::chrono::microseconds(target - t));
    clock.set(target);
  }
  pacing_.shown(clock.last());
}

}  // namespace tavo

#pragma once
// Showing the picture in the window: at a flip, the changed rectangles of the back surface with
// the overlays composited over them are written into the window's pixels and handed to the
// display, and flips in quick succession are paced (FlipPacing). The window's pixels are an image
// shared with a local X server where there is one (the server scaling it to the window's zoom
// where it renders), else SDL's window surface, converted through a table where its format is not
// 32-bit XRGB.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/flip_pacing.h"
#include "platform/host.h"
#include "platform/sdl/host_clock.h"
#include "platform/sdl/shared_image.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/presentation.h"

namespace tavo {

// What the host keeps of its window, read by the presentation.
struct WindowState {
  SDL_Window* handle = nullptr;
  int zoom = 1;
  bool fullScreen = false;
  bool displayOpen = false;
};

class WindowPresentation {
 public:
  // `talked` is set whenever SDL is asked to talk to the display.
  WindowPresentation(const WindowState& window, Surface& picture, Desktop& desktop, bool& talked)
      : window_(window), picture_(picture), desktop_(desktop), talked_(talked) {}
  WindowPresentation(const WindowPresentation&) = delete;
  WindowPresentation& operator=(const WindowPresentation&) = delete;

  // The window has been made: an image shared with its display is taken where there is one.
  void attach() { shared_.attach(window_.handle); }
  // The shared image is let go: before the window goes.
  void detach() { shared_.detach(); }

  // The window's size or mode changed, or it was exposed: its pixels are fetched again and the
  // picture placed anew.
  void windowChanged();
  // The window's zoom changed: its pixels are fetched again and shown whole.
  void zoomChanged();
  // Fetches the window's pixels for its size and mode; false when it has none.
  bool fetchTarget();

  // Shows what changed (everything: the whole window); false when nothing was sent to the display.
  bool present(bool everything);
  // A flip: a present, then paced if it showed something. A flip that shows nothing new waits for
  // nothing either.
  void flip(HostClock& clock);
  // The loop slept: the next flip shows at once.
  void loopSlept() { pacing_.loopSlept(); }

  // Whether the flips of a frame tick showed something, from the tick's start.
  void tickStarts() { presentedInTick_ = false; }
  bool presentedInTick() const { return presentedInTick_; }

  // The picture in the window, for mapping the pointer back.
  const DisplayGeometry& geometry() const { return geometry_; }
  PresentationCount presented() const { return presented_; }

 private:
  int frameHeight() const;
  void adoptTarget(int width, int height);
  bool fetchWindowSurface();
  void preparePalette(const SDL_PixelFormat& format);
  void fillBlack(SDL_Surface* surface);

  const WindowState& window_;
  Surface& picture_;
  Desktop& desktop_;
  bool& talked_;

  PresentationCount presented_;
  SDL_Surface* windowSurface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;  // the size the picture was placed for
  int askedWidth_ = 0, askedHeight_ = 0;      // the window's size as SDL last told it
  int shownWidth_ = 0, shownHeight_ = 0;      // and as the server had it then
  bool placementStale_ = true;
  DisplayGeometry geometry_;          // the picture in the window
  DisplayGeometry imageGeometry_;     // the picture in the pixels the game writes
  DisplayGeometry placement_;         // those pixels in the window, placed by the server
  SharedImage shared_;
  PixelTarget target_;                  // the window's pixels, of either kind
  std::vector<std::uint32_t> palette_;  // empty for the direct 32-bit path
  Uint32 paletteFormat_ = 0;
  bool repaintAll_ = true;
  bool presentedInTick_ = false;  // a frame tick's flips showed something
  FlipPacing pacing_;
};

}  // namespace tavo

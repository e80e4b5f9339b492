// What any X11 program pays on this machine for what the game's screens do, with no game, no
// SDL and nothing else: a bare Xlib loop that sleeps on the display's socket until the next
// 20 ms tick, and in each tick changes an area of an image shared with the server and sends it
// without waiting (as the game does). Prints the share of one core, read from /proc as the
// measuring script reads the game's. Run under an X display:
//
//   x11_floor none 10     waking 50 times a second
//   x11_floor square 10   and sending one 40 x 40 square each time
//   x11_floor full 10     and sending the whole 640 x 480 picture each time
//   x11_floor third 10    and sending a third of it (as the running title does)
//
// A third argument scales the window by a whole factor: the picture goes into a pixmap at 1x and
// the server scales it into the window (XRender, nearest), as the game's zoom does; given as a
// size, WIDTHxHEIGHT, the server filters it to that size (XRender's bilinear filter, the edges
// padded), as the game's full screen does where no whole factor fills the screen:
//
//   x11_floor third 10 1024x768
//
// The server's own share is read from its /proc entry by the measuring script.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpu_share.h"

namespace {

long long nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "square";
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  Area area;
  if (mode == "square")
    area = {300, 220, 40, 40};
  else if (mode == "full")
    area = {0, 0, 640, 480};
  else if (mode == "third")
    area = {0, 160, 640, 160};
  else if (mode != "none") {
    std::fprintf(stderr, "usage: x11_floor none|square|full|third [seconds] [scale|WIDTHxHEIGHT]\n");
    return 2;
  }
  // The window's size: a whole factor of the picture's, or any size (filtered).
  int scale = 1, width = 640, height = 480;
  bool smooth = false;
  if (argc > 3) {
    if (std::sscanf(argv[3], "%dx%d", &width, &height) == 2) {
      width = std::clamp(width, 1, 8 * 640);
      height = std::clamp(height, 1, 8 * 480);
      smooth = true;
    } else {
      scale = std::clamp(std::atoi(argv[3]), 1, 8);
      width = 640 * scale;
      height = 480 * scale;
    }
  }
  const bool scaled = smooth || scale > 1;
  Display* display = XOpenDisplay(nullptr);
  if (!display || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "x11_floor: no X display with shared images\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), 0, 0, 0);
  XMapWindow(display, window);
  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                                  ZPixmap, nullptr, &segment, 640, 480);
  segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  // The server's scaling: a pixmap at 1x read through a transform into the window.
  Pixmap pixmap = 0;
  Picture from = 0, to = 0;
  if (scaled) {
    XRenderPictFormat* format = XRenderFindVisualFormat(display, DefaultVisual(display, screen));
    pixmap = XCreatePixmap(display, window, 640, 480, static_cast<unsigned>(DefaultDepth(display, screen)));
    from = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
    to = XRenderCreatePicture(display, window, format, 0, nullptr);
    XTransform transform{{{XDoubleToFixed(640.0 / width), 0, 0},
                          {0, XDoubleToFixed(480.0 / height), 0},
                          {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display, from, &transform);
    XRenderSetPictureFilter(display, from, const_cast<char*>(smooth ? FilterBilinear : FilterNearest), nullptr, 0);
    XRenderPictureAttributes pad{};
    pad.repeat = RepeatPad;
    XRenderChangePicture(display, from, CPRepeat, &pad);
  }
  // The window pixels that show the changed area: filtered, those whose filter reads it, one
  // picture pixel more on each side rounded outwards.
  const auto shown = [&](const Area& a) {
    if (!smooth) return Area{a.x * scale, a.y * scale, a.width * scale, a.height * scale};
    const int x0 = std::max(0, (a.x - 1) * width / 640), y0 = std::max(0, (a.y - 1) * height / 480);
    const int x1 = std::min(width, ((a.x + a.width + 1) * width + 639) / 640);
    const int y1 = std::min(height, ((a.y + a.height + 1) * height + 479) / 480);
    return Area{x0, y0, x1 - x0, y1 - y0};
  };

  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  constexpr long long kTick = 20'000'000;
  const int settleTicks = 50, measuredTicks = 50 * seconds;
  long long next = nowNanoseconds(), t0 = 0, c0 = 0;
  for (int tick = 0; tick <= settleTicks + measuredTicks; ++tick) {
    next += kTick;
    for (long long t = nowNanoseconds(); t < next; t = nowNanoseconds()) {
      poll(&connection, 1, static_cast<int>((next - t + 999'999) / 1'000'000));
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
      }
    }
    if (tick == settleTicks) {
      t0 = nowNanoseconds();
      c0 = tavo::bench::cpuNanoseconds();
    }
    if (area.width == 0) continue;
    // Two colours in turn, so that every tick really changes what the display shows.
    const std::uint32_t colour = tick % 2 ? 0xFFC800 : 0x0050FF;
    for (int y = area.y; y < area.y + area.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = area.x; x < area.x + area.width; ++x) row[x] = colour;
    }
    XShmPutImage(display, scaled ? pixmap : window, gc, image, area.x, area.y, area.x, area.y,
                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), False);
    if (scaled) {
      const Area in = shown(area);
      XRenderComposite(display, PictOpSrc, from, None, to, in.x, in.y, 0, 0, in.x, in.y,
                       static_cast<unsigned>(in.width), static_cast<unsigned>(in.height));
    }
    XSync(display, False);  // the image is written again only once the server has read it
  }
  const double share = 100.0 * static_cast<double>(tavo::bench::cpuNanoseconds() - c0) /
                       static_cast<double>(nowNanoseconds() - t0);
  if (smooth)
    std::printf("%s filtered to %dx%d: %.2f %% of one core over %d s (bare Xlib)\n", mode.c_str(), width, height, share,
                seconds);
  else
    std::printf("%s at %dx: %.2f %% of one core over %d s (bare Xlib)\n", mode.c_str(), scale, share, seconds);
  XShmDetach(display, &segment);
  XSync(display, False);
  image->data = nullptr;
  XDestroyImage(image);
  shmdt(segment.shmaddr);
  if (scaled) {
    XRenderFreePicture(display, from);
    XRenderFreePicture(display, to);
    XFreePixmap(display, pixmap);
  }
  XFreeGC(display, gc);
  XCloseDisplay(display);
  return 0;
}

// The floor under the running game's figures: the real window's host at 50 ticks a second with
// no game behind it, each tick changing a fixed area of the back surface and flipping, for a
// number of seconds; prints the share of one core the process used, read from /proc as the
// measuring script reads the game's (schedstat). Run under an X display:
//
//   present_floor none 10     nothing changes: the cost of waking up and flipping nothing
//   present_floor square 10   one 40 x 40 square changes every tick
//   present_floor full 10     the whole 640 x 480 picture changes every tick
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpu_share.h"
#include "platform/sdl/sdl_host.h"

namespace {

struct Ticker : tavo::EventSink {
  tavo::Host& host;
  tavo::Rect area;
  int frames = 0;
  Ticker(tavo::Host& h, tavo::Rect r) : host(h), area(r) {}
  void onFrameTimer() override {
    ++frames;
    if (!area.empty()) {
      // Two colours in turn, so that every tick really changes what the display shows.
      host.surface().fillRect(area, frames % 2 ? tavo::rgb565(255, 200, 0) : tavo::rgb565(0, 80, 255));
    }
    host.flip();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "square";
  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  tavo::Rect area;
  if (mode == "square")
    area = {300, 220, 340, 260};
  else if (mode == "full")
    area = {0, 0, tavo::kSurfaceWidth, tavo::kSurfaceHeight};
  else if (mode != "none") {
    std::fprintf(stderr, "usage: present_floor none|square|full [seconds]\n");
    return 2;
  }
  auto host = tavo::makeSdlHost();
  if (!host) {
    std::fprintf(stderr, "present_floor: no display\n");
    return 1;
  }
  host->setCaption("Tavo present floor");
  if (!host->initializeDisplay(false)) return 1;
  host->surface().fill(0);
  host->flip();
  Ticker ticker(*host, area);
  // A second to settle (the window mapped and focused), then the measured seconds.
  const std::int64_t settle = host->now() + 1000;
  host->run(ticker, [&] { return host->now() >= settle; });
  const long long t0 = tavo::bench::cpuNanoseconds();
  const std::int64_t start = host->now();
  const int frames0 = ticker.frames;
  const tavo::PresentationCount shown0 = host->presented();
  host->run(ticker, [&] { return host->now() - start >= seconds * 1000LL; });
  const double elapsed = static_cast<double>(host->now() - start) / 1000.0;
  const long long t1 = tavo::bench::cpuNanoseconds();
  const double share = 100.0 * static_cast<double>(t1 - t0) / 1e9 / elapsed;
  std::printf("%s: %.2f %% of one core over %.1f s, %d ticks, %lld rectangles presented\n", mode.c_str(), share,
              elapsed, ticker.frames - frames0, static_cast<long long>(host->presented().rects - shown0.rects));
  host->finalizeDisplay();
  return 0;
}

#include "platform/sdl/display_lost.h"

#include <cstdlib>

#if defined(TAVO_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace tavo {

#if defined(TAVO_HAVE_X11)
namespace {

using IoErrorHandler = int (*)(Display*);

// Xlib's handler takes no data of ours: what it needs is kept here, for the one host.
struct Chain {
  IoErrorHandler previous = nullptr;
  const std::function<void()>* lastWords = nullptr;
  bool running = false;  // a callback that meets the broken connection again goes straight on
};

Chain& chain() {
  static Chain installed;
  return installed;
}

int onConnectionBroken(Display* display) {
  Chain& c = chain();
  if (!c.running && c.lastWords && *c.lastWords) {
    c.running = true;
    (*c.lastWords)();
  }
  if (c.previous) return c.previous(display);  // Xlib's own reports it and ends the program
  std::exit(1);
}

}  // namespace

void DisplayLostHandler::set(std::function<void()> lastWords) {
  lastWords_ = std::move(lastWords);
  if (installed_ || !lastWords_) return;
  chain().lastWords = &lastWords_;
  chain().previous = XSetIOErrorHandler(onConnectionBroken);
  installed_ = true;
}

DisplayLostHandler::~DisplayLostHandler() {
  if (!installed_) return;
  chain().lastWords = nullptr;
  // Only ours is taken away; a handler installed after it stays.
  const IoErrorHandler current = XSetIOErrorHandler(chain().previous);
  if (current != onConnectionBroken) XSetIOErrorHandler(current);
}

#else

void DisplayLostHandler::set(std::function<void()> lastWords) { lastWords_ = std::move(lastWords); }

DisplayLostHandler::~DisplayLostHandler() = default;

#endif

}  // namespace tavo

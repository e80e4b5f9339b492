#include "platform/sdl/shared_image.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TAVO_HAVE_XSHM)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#endif

namespace tavo {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TAVO_HAVE_XSHM)

namespace {

// A request the server refused while an image was being attached (a server that cannot reach
// our memory, although it offers the extension).
bool attachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

// Only a server on this machine can read our memory; SDL draws the same line.
bool displayIsLocal(Display* display) {
  const char* name = DisplayString(display);
  return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

}  // namespace

struct SharedImage::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};

  ~Connection() {
    freeImage();
    if (gc) XFreeGC(display, gc);
  }

  void freeImage() {
    if (!image) return;
    XShmDetach(display, &segment);
    XSync(display, False);  // the server lets go of the memory before it goes
    image->data = nullptr;  // the segment's, not the heap's
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    image = nullptr;
    segment = {};
  }

  bool makeImage(int width, int height) {
    freeImage();
    XImage* made = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                   static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!made) return false;
    const bool xrgb = made->bits_per_pixel == 32 && made->red_mask == 0xFF0000 && made->green_mask == 0x00FF00 &&
                      made->blue_mask == 0x0000FF && made->byte_order == LSBFirst && SDL_BYTEORDER == SDL_LIL_ENDIAN;
    segment.shmid = xrgb ? shmget(IPC_PRIVATE, static_cast<std::size_t>(made->bytes_per_line) * made->height,
                                  IPC_CREAT | 0600)
                         : -1;
    if (segment.shmid < 0) {
      XDestroyImage(made);
      return false;
    }
    void* memory = shmat(segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
      shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(made);
      return false;
    }
    segment.shmaddr = made->data = static_cast<char*>(memory);
    segment.readOnly = False;

    XSync(display, False);
    attachRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    const bool sent = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    if (!sent || attachRefused) {
      made->data = nullptr;
      XDestroyImage(made);
      shmdt(memory);
      segment = {};
      return false;
    }
    image = made;
    std::memset(image->data, 0, static_cast<std::size_t>(image->bytes_per_line) * image->height);
    return true;
  }
};

SharedImage::SharedImage() = default;
SharedImage::~SharedImage() = default;

bool SharedImage::attach(SDL_Window* window) {
  detach();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  if (!display || !displayIsLocal(display) || !XShmQueryExtension(display)) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
  auto connection = std::make_unique<Connection>();
  connection->display = display;
  connection->window = info.info.x11.window;
  connection->visual = attributes.visual;
  connection->depth = attributes.depth;
  connection->gc = XCreateGC(display, connection->window, 0, nullptr);
  if (!connection->gc) return false;
  // A first image tells whether the server takes ours at all.
  if (!connection->makeImage(std::max(1, attributes.width), std::max(1, attributes.height))) return false;
  connection_ = std::move(connection);
  return true;
}

void SharedImage::detach() { connection_.reset(); }

bool SharedImage::attached() const { return connection_ != nullptr; }

SharedImage::Pixels SharedImage::pixelsFor(int width, int height, bool& remade) {
  remade = false;
  if (!connection_ || width <= 0 || height <= 0) return {};
  XImage* image = connection_->image;
  if (!image || image->width != width || image->height != height) {
    if (!connection_->makeImage(width, height)) return {};
    image = connection_->image;
    remade = true;
  }
  return {reinterpret_cast<std::uint8_t*>(image->data), image->bytes_per_line, image->width, image->height};
}

void SharedImage::show(const SDL_Rect* rects, int count) {
  if (!connection_ || !connection_->image) return;
  Connection& c = *connection_;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    if (r.w <= 0 || r.h <= 0) continue;
    XShmPutImage(c.display, c.window, c.gc, c.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), False);
  }
  // Sends them. What the connection read meanwhile (it reads while it waits to write) is moved
  // into the queue the loop looks at before it waits on the socket, or it would wait on it.
  XPending(c.display);
}

#else  // no X11 shared images in this build: SDL's window surface shows the frames

struct SharedImage::Connection {};
SharedImage::SharedImage() = default;
SharedImage::~SharedImage() = default;
bool SharedImage::attach(SDL_Window*) { return false; }
void SharedImage::detach() {}
bool SharedImage::attached() const { return false; }
SharedImage::Pixels SharedImage::pixelsFor(int, int, bool& remade) {
  remade = false;
  return {};
}
void SharedImage::show(const SDL_Rect*, int) {}

#endif

}  // namespace tavo

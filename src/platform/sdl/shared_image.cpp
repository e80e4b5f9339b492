/*
 * Shows a window's pixels through memory that the program and a local X server both map. attach()
 * checks the display and builds a Connection, which holds all the X state; pixelsFor() hands out
 * the memory to write, and show() has the server copy rectangles of it, either straight into the
 * window or through a pixmap that XRender scales. Until attach() succeeds, pixelsFor() gives no
 * pixels and show() and clearAround() do nothing. Without X11 shared memory in the build, stubs
 * take their place and attach() fails.
 */
#include "platform/sdl/shared_image.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TAVO_HAVE_XSHM)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#if defined(TAVO_HAVE_XRENDER)
#include <X11/extensions/Xrender.h>
#endif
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
// Xlib hands an error handler no user data, so the answer goes through a file-wide flag. Returning
// matters: Xlib's default handler would end the process.
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

// Only a server on this machine can read our memory; SDL draws the same line.
bool displayIsLocal(Display* display) {
  // ":0" and "unix:0" pass; "somehost:0" and "localhost:10.0", the usual form of a forwarded
  // display, do not.
  const char* name = DisplayString(display);
  return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

}  // namespace

// The display belongs to SDL and is only borrowed: it is never closed here, and it must still be
// open when a Connection is destroyed, since freeing goes through it. `segment` describes the
// memory behind `image`, and the two are set and cleared together.
struct SharedImage::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  // The server's scaling: the window's picture, and a pixmap of the image's size with its own.
  bool renders = false;
#if defined(TAVO_HAVE_XRENDER)
  XRenderPictFormat* format = nullptr;
  ::Picture windowPicture = 0;
  ::Pixmap pixmap = 0;
  ::Picture pixmapPicture = 0;
  DisplayGeometry pixmapPlacement = DisplayGeometry::whole(1, 0, 0);  // what its picture's transform is for
#endif

  ~Connection() {
    freeImage();
#if defined(TAVO_HAVE_XRENDER)
    if (windowPicture) XRenderFreePicture(display, windowPicture);
#endif
    if (gc) XFreeGC(display, gc);
  }

  void freeImage() {
    // The pixmap has the image's size, so it cannot outlive the image; preparePixmap() makes
    // another when it is next needed.
    freePixmap();
    if (!image) return;
    XShmDetach(display, &segment);
    XSync(display, False);  // the server lets go of the memory before it goes
    image->data = nullptr;  // the segment's, not the heap's
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    image = nullptr;
    segment = {};
  }

  void freePixmap() {
#if defined(TAVO_HAVE_XRENDER)
    if (pixmapPicture) XRenderFreePicture(display, pixmapPicture);
    if (pixmap) XFreePixmap(display, pixmap);
    pixmapPicture = 0;
    pixmap = 0;
#endif
  }

  bool makeImage(int width, int height) {
    freeImage();
    // Made without pixel memory: the server's row padding, and so the size to allocate, is known
    // only from the result.
    XImage* made = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                   static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!made) return false;
    // Callers write 32-bit XRGB values directly, so each mask and the byte order must match:
    // 0x00FF8000 has to lie in memory as 00 80 FF 00.
    const bool xrgb = made->bits_per_pixel == 32 && made->red_mask == 0xFF0000 && made->green_mask == 0x00FF00 &&
                      made->blue_mask == 0x0000FF && made->byte_order == LSBFirst && SDL_BYTEORDER == SDL_LIL_ENDIAN;
    // A 640 x 480 image with rows of 2560 bytes takes 1,228,800 bytes. An unsuitable pixel format
    // gives -1, and so leaves by the same path as a failed allocation.
    segment.shmid = xrgb ? shmget(IPC_PRIVATE, static_cast<std::size_t>(made->bytes_per_line) * made->height,
                                  IPC_CREAT | 0600)
                         : -1;
    if (segment.shmid < 0) {
      XDestroyImage(made);
      return false;
    }
    void* memory = shmat(segment.shmid, nullptr, 0);
    // shmat() reports failure as -1, not as null.
    if (memory == reinterpret_cast<void*>(-1)) {
      shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(made);
      return false;
    }
    segment.shmaddr = made->data = static_cast<char*>(memory);
    segment.readOnly = False;

    // Errors of earlier requests arrive here, while the previous handler is still in place, so
    // that they are not mistaken for a refused attach.
    XSync(display, False);
    attachRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    // The result tells only that the request was sent. A refusal comes back later as an X error,
    // and the sync below brings it in before the handler is put back.
    const bool sent = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    // Marked for removal only after the sync, when the server has already attached or refused.
    // From here on the system frees the memory even if the process dies.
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

  // XRender where the server has it and knows the window's visual.
  void findRendering() {
#if defined(TAVO_HAVE_XRENDER)
    int event = 0, error = 0;
    if (!XRenderQueryExtension(display, &event, &error)) return;
    format = XRenderFindVisualFormat(display, visual);
    if (!format) return;
    windowPicture = XRenderCreatePicture(display, window, format, 0, nullptr);
    renders = windowPicture != 0;
#endif
  }

#if defined(TAVO_HAVE_XRENDER)
  // The pixmap the image goes into, its picture transformed and filtered to be read at the
  // placement's size: a window pixel reads the image where its centre falls.
  bool preparePixmap(const DisplayGeometry& at) {
    const bool fresh = !pixmap;
    if (fresh) {
      pixmap = XCreatePixmap(display, window, static_cast<unsigned>(image->width), static_cast<unsigned>(image->height),
                             static_cast<unsigned>(depth));
      pixmapPicture = pixmap ? XRenderCreatePicture(display, pixmap, format, 0, nullptr) : 0;
      if (!pixmapPicture) return false;
      // The filter reads past the edges the edge pixels, not black.
      XRenderPictureAttributes pad{};
      pad.repeat = RepeatPad;
      XRenderChangePicture(display, pixmapPicture, CPRepeat, &pad);
    }
    // Only the size and the filter enter the transform. A picture that merely moves keeps it, as
    // showScaled() takes the position off itself.
    if (fresh || at.smooth() != pixmapPlacement.smooth() || at.width != pixmapPlacement.width ||
        at.height != pixmapPlacement.height) {
      // The transform leads from window pixels back to image pixels, hence the inverse of the
      // scale. At scale 2 it is 0.5: window pixel 5 has its centre at 5.5, which reads 2.75, image
      // pixel 2. Smooth, 640 image pixels over a width of 960 give about 0.667.
      const XFixed x = XDoubleToFixed(at.smooth() ? double(image->width) / at.width : 1.0 / at.scale);
      const XFixed y = XDoubleToFixed(at.smooth() ? double(image->height) / at.height : 1.0 / at.scale);
      XTransform transform{{{x, 0, 0}, {0, y, 0}, {0, 0, XDoubleToFixed(1)}}};
      XRenderSetPictureTransform(display, pixmapPicture, &transform);
      XRenderSetPictureFilter(display, pixmapPicture, const_cast<char*>(at.smooth() ? FilterBilinear : FilterNearest),
                              nullptr, 0);
      pixmapPlacement = at;
    }
    return true;
  }
#endif

  // The False asks for no completion event; show() learns that the copy is done from its XSync().
  void put(const SDL_Rect& r, int toX, int toY, Drawable into) {
    XShmPutImage(display, into, gc, image, r.x, r.y, toX, toY, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                 False);
  }

  void showScaled(const SDL_Rect* rects, int count, const DisplayGeometry& at) {
#if defined(TAVO_HAVE_XRENDER)
    if (!preparePixmap(at)) return;
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      if (r.w <= 0 || r.h <= 0) continue;
      put(r, r.x, r.y, pixmap);
      const Rect to = at.toWindow({r.x, r.y, r.x + r.w, r.y + r.h});
      if (to.empty()) continue;
      // The source position is given before the transform, in scaled pixels from the picture's
      // corner. With at.left 10 and to.left 20 it is 10, which at scale 2 reads image column 5.
      XRenderComposite(display, PictOpSrc, pixmapPicture, None, windowPicture, to.left - at.left, to.top - at.top, 0, 0,
                       to.left, to.top, static_cast<unsigned>(to.width()), static_cast<unsigned>(to.height()));
    }
#else
    (void)rects;
    (void)count;
    (void)at;
#endif
  }
};

// Defined here, where Connection is complete, because the unique_ptr needs the whole type to
// delete it.
SharedImage::SharedImage() = default;
SharedImage::~SharedImage() = default;

// The connection stays local until every step has worked, so an early return frees what was made
// and leaves nothing attached.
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
  // Black is for clearAround(), whose fills use this foreground; copying an image does not.
  XSetForeground(display, connection->gc, BlackPixel(display, DefaultScreen(display)));
  // A first image tells whether the server takes ours at all.
  if (!connection->makeImage(std::max(1, attributes.width), std::max(1, attributes.height))) return false;
  connection->findRendering();
  connection_ = std::move(connection);
  return true;
}

// Has to come before SDL closes the display, since the Connection frees its resources through it.
void SharedImage::detach() { connection_.reset(); }

bool SharedImage::attached() const { return connection_ != nullptr; }

bool SharedImage::serverScales() const { return connection_ && connection_->renders; }

// Asks the server and waits for the reply. On failure the arguments keep their values.
bool SharedImage::windowSize(int& width, int& height) const {
  XWindowAttributes attributes;
  if (!connection_ || !XGetWindowAttributes(connection_->display, connection_->window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

// The pointer holds until the image is remade or detached. When remaking fails the old image is
// gone too, and the next call tries again.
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

void SharedImage::show(const SDL_Rect* rects, int count, const DisplayGeometry& at) {
  if (!connection_ || !connection_->image || count <= 0) return;
  Connection& c = *connection_;
  // Plain 1x needs no pixmap, so it goes straight to the window even where the server could scale.
  if ((at.smooth() || at.scale > 1) && c.renders) {
    c.showScaled(rects, count, at);
  } else {
    for (int i = 0; i < count; ++i)
      if (rects[i].w > 0 && rects[i].h > 0) c.put(rects[i], at.left + rects[i].x, at.top + rects[i].y, c.window);
  }
  // Sent, and carried out before the image is written again. Events the connection read
  // meanwhile wait in its queue, which the loop looks at before it waits on the socket.
  XSync(c.display, False);
}

// The top and bottom bars span the full width, the side bars only the height between them, so none
// overlap. A 1280 x 960 picture centred in 1920 x 1080 leaves bars 60 high and 320 wide. The fills
// are only queued here, and go out with a later flush or sync.
void SharedImage::clearAround(int width, int height, const DisplayGeometry& at) {
  if (!connection_ || !connection_->image) return;
  Connection& c = *connection_;
  const Rect shown = at.toWindow({0, 0, c.image->width, c.image->height});
  const int left = shown.left, top = shown.top, right = shown.right, bottom = shown.bottom;
  XRectangle around[4];
  int count = 0;
  const auto add = [&](int x0, int y0, int x1, int y1) {
    // Drops empty bars, and negative ones where the picture reaches past the window, which would
    // wrap to huge unsigned sizes.
    if (x1 > x0 && y1 > y0)
      around[count++] = {static_cast<short>(x0), static_cast<short>(y0), static_cast<unsigned short>(x1 - x0),
                         static_cast<unsigned short>(y1 - y0)};
  };
  add(0, 0, width, top);
  add(0, bottom, width, height);
  add(0, top, left, bottom);
  add(right, top, width, bottom);
  if (count > 0) XFillRectangles(c.display, c.window, c.gc, around, count);
}

#else  // no X11 shared images in this build: SDL's window surface shows the frames

// Empty, but still defined, as the unique_ptr's destructor needs a complete type.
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
bool SharedImage::serverScales() const { return false; }
bool SharedImage::windowSize(int&, int&) const { return false; }
void SharedImage::show(const SDL_Rect*, int, const DisplayGeometry&) {}
void SharedImage::clearAround(int, int, const DisplayGeometry&) {}

#endif

}  // namespace tavo

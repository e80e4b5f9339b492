/*
 * Keeps a layer's pixels lazily: a size change or a release only marks them stale, and the next
 * request allocates, paints and marks the whole buffer changed.
 */
#include "platform/widgets/overlay.h"

#include <algorithm>

#include "platform/widgets/classic_look.h"
#include "platform/widgets/desktop.h"

namespace tavo {

Overlay::~Overlay() {
  if (desktop_) desktop_->hide(*this);
}

void Overlay::moveTo(int left, int top) {
  left_ = left;
  top_ = top;
}

Pixmap& Overlay::pixels() {
  if (!pixelsFresh_) {
    pixels_.resize(width_, height_, rgb565(classic::kFace));
    // Set before painting, so that a paintFresh() which asks for pixels() gets this buffer instead
    // of recursing.
    pixelsFresh_ = true;
    paintFresh(pixels_);
    pixels_.markChanged(pixels_.bounds());
  }
  return pixels_;
}

void Overlay::releasePixels() {
  if (shown()) return;
  pixels_.release();
  pixelsFresh_ = false;
}

void Overlay::setSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pixelsFresh_ = false;
}

}  // namespace tavo

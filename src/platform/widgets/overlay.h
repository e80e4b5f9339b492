#pragma once
// A layer of its own pixels over the drawing area: a dialog, a message box, the menu bar or an
// open drop-down menu. The host composites the shown layers over the back surface when it
// presents a frame and re-presents a layer's area when the layer changed, moved, appeared or
// went away.
#include <cstdint>

#include "platform/widgets/pixmap.h"

namespace tavo {

class Desktop;

class Overlay {
 public:
  Overlay() = default;
  virtual ~Overlay();  // a shown layer leaves the screen first
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Position in drawing-area pixels of the 640 x 480 picture (anywhere, even off it).
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void moveTo(int left, int top);
  bool shown() const { return desktop_ != nullptr; }

  // The layer's pixels, made (and wholly repainted) when first asked for after a size change
  // or a release.
  Pixmap& pixels();
  // Brings the pixels up to date; the host calls it before it presents the layer.
  virtual void prepare() {}
  // Frees the pixels while the layer is not shown.
  void releasePixels();

 protected:
  // A new size takes effect with new pixels; paint() is owed for all of them.
  void setSize(int width, int height);
  // Paints every pixel of a fresh pixmap; called from pixels().
  virtual void paintFresh(Pixmap& /*pixels*/) {}

 private:
  friend class Desktop;
  Pixmap pixels_;
  bool pixelsFresh_ = false;  // allocated and painted for the current size
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Desktop* desktop_ = nullptr;
  Rect presentedBounds_;  // where the display last showed it
  bool presented_ = false;
};

}  // namespace tavo

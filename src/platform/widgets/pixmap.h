#pragma once
// A pixel buffer of any size in the back surface's RGB565 format, with a record of what changed
// in it, and a painter that draws into a clipped part of one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace tavo {

constexpr std::uint16_t rgb565(Rgb c) { return rgb565(c.r, c.g, c.b); }

class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height, std::uint16_t fill = 0) { resize(width, height, fill); }

  // Sizes below zero count as zero; the content is filled and all of it counts as changed.
  void resize(int width, int height, std::uint16_t fill = 0);
  void release();  // frees the pixels; the size becomes 0 x 0

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::uint16_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const std::uint16_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  std::uint16_t pixel(int x, int y) const { return row(y)[x]; }
  PixelView view() { return {pixels_.data(), width_, height_, width_}; }

  // The changed area is kept as one rectangle.
  void markChanged(Rect r) { changed_ = unionOf(changed_, intersection(r, bounds())); }
  Rect changed() const { return changed_; }
  Rect takeChanged() {
    const Rect r = changed_;
    changed_ = {};
    return r;
  }

 private:
  std::vector<std::uint16_t> pixels_;
  int width_ = 0, height_ = 0;
  Rect changed_;
};

// Draws into a pixmap, in coordinates whose origin it places anywhere, changing pixels only
// inside its clip. It marks nothing changed; whoever repaints marks the area.
class Painter {
 public:
  Painter(Pixmap& target, TextRenderer& text) : target_(&target), text_(&text), clip_(target.bounds()) {}

  // A painter for a part: the origin moves to the part's top-left corner and the clip narrows
  // to it (both in this painter's coordinates).
  Painter within(Rect part) const;
  // The same origin with the clip narrowed.
  Painter clippedTo(Rect part) const;
  // The clip in this painter's coordinates.
  Rect clip() const { return clip_.moved(-originX_, -originY_); }

  void fill(Rect r, Rgb colour);
  void pixel(int x, int y, Rgb colour);
  void hline(int x0, int x1, int y, Rgb colour) { fill({x0, y, x1, y + 1}, colour); }  // x1 excluded
  void vline(int x, int y0, int y1, Rgb colour) { fill({x, y0, x + 1, y1}, colour); }  // y1 excluded
  void frame(Rect r, Rgb colour);                      // a one-pixel outline just inside r
  void rectangle(Rect r, Rgb pen, Rgb brush);          // filled, with a one-pixel outline
  // A rectangle of alternate pixels (the focus rectangle), the first at r's top-left corner.
  void dottedFrame(Rect r, Rgb colour);

  TextExtent measure(const FontSpec& font, std::string_view utf8) { return text_->measure(font, utf8); }
  void text(int x, int y, const FontSpec& font, Rgb colour, std::string_view utf8);

  // A 24-bit picture with its top-left corner at (x, y); with blackTransparent its exactly-black
  // pixels leave what is under them.
  void picture(const Picture& picture, int x, int y, bool blackTransparent = false);
  // RGB565 pixels with their top-left corner at (x, y).
  void pixels(const std::uint16_t* source, int width, int height, int stride, int x, int y);

  Pixmap& target() { return *target_; }
  TextRenderer& textRenderer() { return *text_; }

 private:
  // The part of a rectangle in this painter's coordinates that may be drawn, in pixmap pixels.
  Rect toTarget(Rect r) const { return intersection(r.moved(originX_, originY_), clip_); }

  Pixmap* target_;
  TextRenderer* text_;
  int originX_ = 0, originY_ = 0;
  Rect clip_;  // in pixmap pixels, always inside the pixmap
};

}  // namespace tavo

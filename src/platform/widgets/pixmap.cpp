/*
 * Fills and releases a pixel buffer and draws into it through painters that carry an origin and a
 * clip. The shape, picture and pixel calls turn their coordinates into buffer pixels and cut them
 * to the clip before touching memory, and the shapes reduce to filled rectangles. Derived painters
 * are copies that share the target, so narrowing one leaves its parent as it was.
 */
#include "platform/widgets/pixmap.h"

#include <algorithm>

namespace tavo {

void Pixmap::resize(int width, int height, std::uint16_t fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // One zero side makes both zero, so a 0 x 5 request is stored as 0 x 0.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  changed_ = bounds();
}

void Pixmap::release() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  changed_ = {};
}

Painter Painter::within(Rect part) const {
  // The clip is taken first, while the origin is still the parent's, because part is given in the
  // parent's coordinates.
  Painter p = clippedTo(part);
  p.originX_ += part.left;
  p.originY_ += part.top;
  return p;
}

Painter Painter::clippedTo(Rect part) const {
  Painter p = *this;
  p.clip_ = toTarget(part);
  if (p.clip_.empty()) p.clip_ = {};
  return p;
}

void Painter::fill(Rect r, Rgb colour) {
  const Rect t = toTarget(r);
  if (t.empty()) return;
  const std::uint16_t c = rgb565(colour);
  for (int y = t.top; y < t.bottom; ++y) std::fill(target_->row(y) + t.left, target_->row(y) + t.right, c);
}

void Painter::pixel(int x, int y, Rgb colour) { fill({x, y, x + 1, y + 1}, colour); }

void Painter::frame(Rect r, Rgb colour) {
  if (r.empty()) return;
  hline(r.left, r.right, r.top, colour);
  hline(r.left, r.right, r.bottom - 1, colour);
  vline(r.left, r.top, r.bottom, colour);
  vline(r.right - 1, r.top, r.bottom, colour);
}

void Painter::rectangle(Rect r, Rgb pen, Rgb brush) {
  fill(r, brush);
  frame(r, pen);
}

void Painter::dottedFrame(Rect r, Rgb colour) {
  if (r.empty()) return;
  // Every other pixel along the outline, counted from the top-left corner round clockwise.
  int index = 0;
  // The count also advances for dots the clip hides, so a partial repaint keeps the same pattern.
  // For {0, 0, 4, 3} the top row gets x = 0 and 2, the right side y = 1, the bottom x = 2 and 0.
  const auto dot = [&](int x, int y) {
    if ((index++ & 1) == 0) pixel(x, y, colour);
  };
  for (int x = r.left; x < r.right; ++x) dot(x, r.top);
  for (int y = r.top + 1; y < r.bottom; ++y) dot(r.right - 1, y);
  if (r.height() > 1)
    for (int x = r.right - 2; x >= r.left; --x) dot(x, r.bottom - 1);
  if (r.width() > 1)
    for (int y = r.bottom - 2; y > r.top; --y) dot(r.left, y);
}

void Painter::text(int x, int y, const FontSpec& font, Rgb colour, std::string_view utf8) {
  if (clip_.empty()) return;
  // Far-off positions cannot reach the clip; keep the sum within int.
  const long long tx = static_cast<long long>(x) + originX_, ty = static_cast<long long>(y) + originY_;
  if (tx >= clip_.right || ty >= clip_.bottom || tx < -(1LL << 28) || ty < -(1LL << 28)) return;
  text_->drawInto(target_->view(), clip_, static_cast<int>(tx), static_cast<int>(ty), font, colour, utf8);
}

void Painter::picture(const Picture& picture, int x, int y, bool blackTransparent) {
  const Rect t = toTarget({x, y, x + picture.width(), y + picture.height()});
  if (t.empty()) return;
  // How many source columns and rows the clip cuts off: with the clip starting at 0, a picture
  // placed at buffer column -5 gives px0 = 0 - (-5) = 5, which is 15 bytes into its row.
  const int px0 = t.left - (x + originX_), py0 = t.top - (y + originY_);
  for (int ty = t.top; ty < t.bottom; ++ty) {
    const std::uint8_t* src = picture.row(py0 + ty - t.top) + static_cast<std::ptrdiff_t>(px0) * 3;
    std::uint16_t* dst = target_->row(ty);
    for (int tx = t.left; tx < t.right; ++tx, src += 3) {
      if (blackTransparent && (src[0] | src[1] | src[2]) == 0) continue;
      dst[tx] = rgb565(src[0], src[1], src[2]);
    }
  }
}

void Painter::pixels(const std::uint16_t* source, int width, int height, int stride, int x, int y) {
  if (!source) return;
  const Rect t = toTarget({x, y, x + width, y + height});
  if (t.empty()) return;
  const int sx0 = t.left - (x + originX_), sy0 = t.top - (y + originY_);
  for (int ty = t.top; ty < t.bottom; ++ty) {
    // The stride counts pixels, not bytes, and may exceed the width.
    const std::uint16_t* src = source + static_cast<std::ptrdiff_t>(sy0 + ty - t.top) * stride + sx0;
    std::copy(src, src + t.width(), target_->row(ty) + t.left);
  }
}

}  // namespace tavo

#include "platform/image_list.h"

#include <algorithm>
#include <cstring>

namespace tavo {

int ImageItem::patternCount() const {
  const int h = height();
  if (h == 0) return 0;
  return patternHeight > 0 ? h / patternHeight : 1;
}

void ImageItem::buildDrawable() {
  if (picture.empty() && source) picture = source();
  drawableWidth_ = picture.width();
  drawableHeight_ = picture.height();
  const std::size_t count = static_cast<std::size_t>(drawableWidth_) * drawableHeight_;
  pixels_.assign(count, 0);
  mask_.assign(transparent ? count : 0, 0);
  for (int y = 0; y < drawableHeight_; ++y) {
    const std::uint8_t* src = picture.row(y);
    std::uint16_t* dst = pixels_.data() + static_cast<std::size_t>(y) * drawableWidth_;
    std::uint16_t* mask = transparent ? mask_.data() + static_cast<std::size_t>(y) * drawableWidth_ : nullptr;
    for (int x = 0; x < drawableWidth_; ++x, src += 3) {
      dst[x] = rgb565(src[0], src[1], src[2]);
      if (mask) mask[x] = (src[0] | src[1] | src[2]) ? 0xFFFF : 0;
    }
  }
}

void ImageItem::draw(Surface& surface, int x, int y, int pattern) const {
  const int band = bandHeight();
  if (pattern < 0 || pattern >= patternCount()) return;
  drawRows(surface, x, y, pattern * band, band);
}

void ImageItem::drawRows(Surface& surface, int x, int y, int srcTop, int rows) const {
  if (pixels_.empty()) return;
  srcTop = std::clamp(srcTop, 0, drawableHeight_);
  rows = std::clamp(rows, 0, drawableHeight_ - srcTop);
  const Rect target = surface.clip({x, y, x + drawableWidth_, y + rows});
  if (target.empty()) return;
  const int offX = target.left - x;
  const int width = target.width();
  for (int ty = target.top; ty < target.bottom; ++ty) {
    const std::size_t srcIndex = static_cast<std::size_t>(srcTop + ty - y) * drawableWidth_ + offX;
    const std::uint16_t* src = pixels_.data() + srcIndex;
    std::uint16_t* dst = surface.row(ty) + target.left;
    if (mask_.empty()) {
      std::memcpy(dst, src, static_cast<std::size_t>(width) * sizeof(std::uint16_t));
    } else {
      const std::uint16_t* mask = mask_.data() + srcIndex;
      for (int i = 0; i < width; ++i)
        dst[i] = static_cast<std::uint16_t>((src[i] & mask[i]) | (dst[i] & ~mask[i]));
    }
  }
  surface.markDirty(target);
}

void ImageItem::copyTo(Surface& surface, Rect src, int dx, int dy) const {
  src = {std::max(src.left, 0), std::max(src.top, 0), std::min(src.right, drawableWidth_),
         std::min(src.bottom, drawableHeight_)};
  if (src.empty()) return;
  const Rect target = surface.clip({dx, dy, dx + src.width(), dy + src.height()});
  if (target.empty()) return;
  for (int ty = target.top; ty < target.bottom; ++ty) {
    const std::uint16_t* from = pixels_.data() +
                                static_cast<std::size_t>(src.top + ty - dy) * drawableWidth_ +
                                (src.left + target.left - dx);
    std::memcpy(surface.row(ty) + target.left, from, static_cast<std::size_t>(target.width()) * 2);
  }
  surface.markDirty(target);
}

void ImageItem::copyFrom(const Surface& surface, Rect src, int dx, int dy) {
  const Rect visible = surface.clip(src);
  for (int sy = visible.top; sy < visible.bottom; ++sy) {
    const int ty = dy + sy - src.top;
    if (ty < 0 || ty >= drawableHeight_) continue;
    for (int sx = visible.left; sx < visible.right; ++sx) {
      const int tx = dx + sx - src.left;
      if (tx < 0 || tx >= drawableWidth_) continue;
      pixels_[static_cast<std::size_t>(ty) * drawableWidth_ + tx] = surface.pixel(sx, sy);
    }
  }
}

void ImageList::buildDrawables() {
  for (ImageItem& item : items_) item.buildDrawable();
}

}  // namespace tavo

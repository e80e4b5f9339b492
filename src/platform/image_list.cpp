#include "platform/image_list.h"

#include <algorithm>
#include <cstring>
#include <bit>

namespace tavo {

namespace {
// A transparent item leaves out its exactly black pixels.
inline bool drawnAt(const std::uint8_t* rgbRow, int x) { return (rgbRow[3 * x] | rgbRow[3 * x + 1] | rgbRow[3 * x + 2]) != 0; }
}  // namespace

int ImageItem::patternCount() const {
  const int h = height();
  if (h == 0) return 0;
  return patternHeight > 0 ? h / patternHeight : 1;
}

void ImageItem::buildDrawable() {
  if (picture.empty() && source) picture = source();
  // Runs are counted in 16 bits; no picture the game reads comes near that width.
  drawableWidth_ = std::min(picture.width(), 0xFFFF);
  drawableHeight_ = picture.height();
  pixels_.clear();
  runs_.clear();
  rowRuns_.clear();
  rowPixels_.clear();
  if (transparent && packed) {
    buildPacked();
    return;
  }
  pixels_.assign(static_cast<std::size_t>(drawableWidth_) * drawableHeight_, 0);
  if (transparent) rowRuns_.reserve(static_cast<std::size_t>(drawableHeight_) + 1);
  for (int y = 0; y < drawableHeight_; ++y) {
    const std::uint8_t* src = picture.row(y);
    std::uint16_t* dst = pixels_.data() + static_cast<std::size_t>(y) * drawableWidth_;
    for (int x = 0; x < drawableWidth_; ++x) dst[x] = rgb565(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    if (!transparent) continue;
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    for (int x = 0; x < drawableWidth_;) {
      while (x < drawableWidth_ && !drawnAt(src, x)) ++x;
      const int begin = x;
      while (x < drawableWidth_ && drawnAt(src, x)) ++x;
      if (x > begin) runs_.push_back({static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x - begin)});
    }
  }
  if (transparent) rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
  runs_.shrink_to_fit();
}

namespace {
std::uint64_t rowHash(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (std::size_t i = 0; i < count; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

void ImageItem::buildPacked() {
  // Only the drawn pixels are kept, row by row; and a row exactly as an earlier one (a sheet
  // repeats many rows from frame to frame) keeps none of its own but points at the earlier one's.
  const auto height = static_cast<std::size_t>(drawableHeight_);
  const auto rowBytes = static_cast<std::size_t>(drawableWidth_) * 3;
  const auto row = [this](std::size_t y) { return picture.row(static_cast<int>(y)); };

  // First the rows that repeat an earlier one are found, through an open-addressed table of the
  // rows with pixels of their own by their hash, and what those hold is counted: the kept pixels
  // and runs are then made at their final size at once.
  std::vector<std::int32_t> sameAs(height, -1);
  std::size_t drawn = 0, runCount = 0;
  {
    std::vector<std::uint64_t> hashes(height);
    std::vector<std::int32_t> table(std::bit_ceil(2 * height + 1), -1);
    const std::size_t mask = table.size() - 1;
    for (std::size_t y = 0; y < height; ++y) {
      const std::uint8_t* src = row(y);
      const std::uint64_t hash = rowHash(src, rowBytes);
      std::size_t slot = hash & mask;
      for (; table[slot] >= 0; slot = (slot + 1) & mask) {
        const auto other = static_cast<std::size_t>(table[slot]);
        if (hashes[other] == hash && std::memcmp(row(other), src, rowBytes) == 0) break;
      }
      if (table[slot] >= 0) {
        sameAs[y] = table[slot];
        continue;
      }
      hashes[y] = hash;
      table[slot] = static_cast<std::int32_t>(y);
      bool inRun = false;
      for (int x = 0; x < drawableWidth_; ++x) {
        const bool isDrawn = drawnAt(src, x);
        drawn += isDrawn;
        runCount += isDrawn && !inRun;
        inRun = isDrawn;
      }
    }
  }

  rowRuns_.assign(2 * height, 0);
  rowPixels_.assign(height, 0);
  std::vector<std::uint16_t> pixels;
  std::vector<Run> runs;
  pixels.reserve(drawn);
  runs.reserve(runCount);
  for (std::size_t y = 0; y < height; ++y) {
    if (sameAs[y] >= 0) {
      const auto other = static_cast<std::size_t>(sameAs[y]);
      rowRuns_[2 * y] = rowRuns_[2 * other];
      rowRuns_[2 * y + 1] = rowRuns_[2 * other + 1];
      rowPixels_[y] = rowPixels_[other];
      continue;
    }
    const std::uint8_t* src = row(y);
    rowRuns_[2 * y] = static_cast<std::uint32_t>(runs.size());
    rowPixels_[y] = static_cast<std::uint32_t>(pixels.size());
    for (int x = 0; x < drawableWidth_;) {
      while (x < drawableWidth_ && !drawnAt(src, x)) ++x;
      const int begin = x;
      for (; x < drawableWidth_ && drawnAt(src, x); ++x) pixels.push_back(rgb565(src[3 * x], src[3 * x + 1], src[3 * x + 2]));
      if (x > begin) runs.push_back({static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x - begin)});
    }
    rowRuns_[2 * y + 1] = static_cast<std::uint32_t>(runs.size());
  }
  pixels_ = std::move(pixels);
  runs_ = std::move(runs);
}

void ImageItem::releaseDrawable() {
  drawableWidth_ = drawableHeight_ = 0;
  pixels_ = {};
  runs_ = {};
  rowRuns_ = {};
  rowPixels_ = {};
}

std::size_t ImageItem::drawableBytes() const {
  return pixels_.size() * sizeof(std::uint16_t) + runs_.size() * sizeof(Run) +
         (rowRuns_.size() + rowPixels_.size()) * sizeof(std::uint32_t);
}

void ImageItem::draw(Surface& surface, int x, int y, int pattern) const {
  const int band = bandHeight();
  if (pattern < 0 || pattern >= patternCount()) return;
  drawRows(surface, x, y, pattern * band, band);
}

void ImageItem::drawRows(Surface& surface, int x, int y, int srcTop, int rows) const {
  const Rect target = drawRowsInto(surface.view(), x, y, srcTop, rows);
  if (!target.empty()) surface.markDirty(target);
}

void ImageItem::drawInto(const PixelView& target, int x, int y, int pattern) const {
  const int band = bandHeight();
  if (pattern < 0 || pattern >= patternCount()) return;
  drawRowsInto(target, x, y, pattern * band, band);
}

Rect ImageItem::drawRowsInto(const PixelView& view, int x, int y, int srcTop, int rows) const {
  if (!hasDrawable() || !view.pixels) return {};
  srcTop = std::clamp(srcTop, 0, drawableHeight_);
  rows = std::clamp(rows, 0, drawableHeight_ - srcTop);
  const Rect target = intersection({x, y, x + drawableWidth_, y + rows}, {0, 0, view.width, view.height});
  if (target.empty()) return {};
  // The visible source columns [first, last).
  const int first = target.left - x;
  const int last = target.right - x;
  for (int ty = target.top; ty < target.bottom; ++ty) {
    const int sy = srcTop + ty - y;
    const std::uint16_t* src = rowStart(sy);
    // dst[c - first] is where source column c lands.
    std::uint16_t* dst = view.row(ty) + target.left;
    if (rowRuns_.empty()) {  // built opaque
      std::memcpy(dst, src + first, static_cast<std::size_t>(last - first) * 2);
      continue;
    }
    // A packed row's runs are given by their first and their end; another row's by its first
    // and the next row's first.
    const bool packedRow = isPacked();
    const auto at = static_cast<std::size_t>(sy);
    const Run* run = runs_.data() + (packedRow ? rowRuns_[2 * at] : rowRuns_[at]);
    const Run* end = runs_.data() + (packedRow ? rowRuns_[2 * at + 1] : rowRuns_[at + 1]);
    for (; run != end; ++run) {
      // In a packed row the run's pixels start at src; otherwise at its column.
      const std::uint16_t* runPixels = packedRow ? src - run->start : src;
      if (packedRow) src += run->length;
      const int from = std::max<int>(run->start, first);
      const int to = std::min<int>(run->start + run->length, last);
      if (from < to)
        std::memcpy(dst + (from - first), runPixels + from, static_cast<std::size_t>(to - from) * 2);
    }
  }
  return target;
}

void ImageItem::copyTo(Surface& surface, Rect src, int dx, int dy) const {
  if (isPacked()) return;  // a packed item has no whole rows to copy
  src = {std::max(src.left, 0), std::max(src.top, 0), std::min(src.right, drawableWidth_),
         std::min(src.bottom, drawableHeight_)};
  if (src.empty()) return;
  const Rect target = surface.clip({dx, dy, dx + src.width(), dy + src.height()});
  if (target.empty()) return;
  for (int ty = target.top; ty < target.bottom; ++ty) {
    const std::uint16_t* from = rowStart(src.top + ty - dy) + (src.left + target.left - dx);
    std::memcpy(surface.row(ty) + target.left, from, static_cast<std::size_t>(target.width()) * 2);
  }
  surface.markDirty(target);
}

void ImageItem::copyFrom(const Surface& surface, Rect src, int dx, int dy) {
  if (isPacked()) return;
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

#include "platform/image_list.h"

#include <algorithm>
#include <cstring>
#include <bit>

#include "platform/hash.h"

namespace tavo {

namespace {
// A transparent item leaves out its exactly black pixels.
inline bool drawnAt(const std::uint8_t* rgbRow, int x) { return (rgbRow[3 * x] | rgbRow[3 * x + 1] | rgbRow[3 * x + 2]) != 0; }

// Calls found(begin, end) for each run of drawn pixels of a row of `width` RGB pixels.
template <typename Found>
void forEachDrawnRun(const std::uint8_t* rgbRow, int width, Found found) {
  for (int x = 0; x < width;) {
    while (x < width && !drawnAt(rgbRow, x)) ++x;
    const int begin = x;
    while (x < width && drawnAt(rgbRow, x)) ++x;
    if (x > begin) found(begin, x);
  }
}

// The runs of a sprite's row are short: they are copied in fixed pieces of 16, 8, 4 or 2 bytes,
// the last piece overlapping the one before, rather than through a call each.
inline void copyRun(std::uint16_t* dst, const std::uint16_t* src, int count) {
  const auto piece = [&](int at, std::size_t bytes) { std::memcpy(dst + at, src + at, bytes); };
  if (count >= 8) {
    for (int i = 0; i + 8 < count; i += 8) piece(i, 16);
    piece(count - 8, 16);
  } else if (count >= 4) {
    piece(0, 8);
    piece(count - 4, 8);
  } else if (count >= 2) {
    piece(0, 4);
    piece(count - 2, 4);
  } else if (count == 1) {
    dst[0] = src[0];
  }
}
}  // namespace

ImageItem::Run ImageItem::runOf(int begin, int end) {
  return {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end - begin)};
}

int ImageItem::patternCount() const {
  const int h = height();
  if (h == 0) return 0;
  return patternHeight > 0 ? h / patternHeight : 1;
}

void ImageItem::buildDrawable() {
  // Runs are counted in 16 bits; no picture the game reads comes near that width.
  const auto startBuild = [this](int width, int height) {
    releaseDrawable();
    drawableWidth_ = std::min(width, 0xFFFF);
    drawableHeight_ = height;
  };
  if (transparent && packed && picture.empty() && rowSource.read && rowSource.width > 0 && rowSource.height > 0) {
    startBuild(rowSource.width, rowSource.height);
    if (buildPacked(rowSource.read)) return;
  }
  if (picture.empty() && source) picture = source();
  startBuild(picture.width(), picture.height());
  if (transparent && packed) {
    buildPacked([this](const RowVisitor& visit) {
      for (int y = 0; y < picture.height(); ++y) visit(y, picture.row(y));
      return true;
    });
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
    forEachDrawnRun(src, drawableWidth_, [this](int begin, int end) { runs_.push_back(runOf(begin, end)); });
  }
  if (transparent) rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
  runs_.shrink_to_fit();
}

bool ImageItem::buildPacked(const std::function<bool(const RowVisitor&)>& forEachRow) {
  // Only the drawn pixels are kept, row by row; and a row drawn exactly as an earlier one (a sheet
  // repeats many rows from frame to frame) keeps none of its own but points at the earlier one's.
  const auto height = static_cast<std::size_t>(drawableHeight_);
  const int width = drawableWidth_;
  std::vector<std::uint16_t> rowPixels;
  std::vector<Run> rowRuns;
  // The drawn pixels and runs of one row, and their hash (FNV-1a).
  const auto takeRow = [&](const std::uint8_t* src) {
    rowPixels.clear();
    rowRuns.clear();
    forEachDrawnRun(src, width, [&](int begin, int end) {
      for (int x = begin; x < end; ++x) rowPixels.push_back(rgb565(src[3 * x], src[3 * x + 1], src[3 * x + 2]));
      rowRuns.push_back(runOf(begin, end));
    });
    Fnv1a hash;
    for (const Run& r : rowRuns) hash.feed(std::uint32_t{r.start} << 16 | r.length);
    for (std::uint16_t p : rowPixels) hash.feed(p);
    return hash.value();
  };
  // Open-addressed tables of rows by their hash.
  const std::size_t tableSize = std::bit_ceil(2 * height + 1), mask = tableSize - 1;

  // A first reading counts what the rows of distinct hashes hold, so that the kept pixels and
  // runs are made at their final size at once (larger only if two different rows share a hash).
  std::size_t drawn = 0, runCount = 0;
  {
    std::vector<std::uint64_t> seen(tableSize);
    std::vector<bool> used(tableSize);
    if (!forEachRow([&](int, const std::uint8_t* src) {
          const std::uint64_t hash = takeRow(src);
          std::size_t slot = hash & mask;
          for (; used[slot] && seen[slot] != hash; slot = (slot + 1) & mask) {
          }
          if (used[slot]) return;
          used[slot] = true;
          seen[slot] = hash;
          drawn += rowPixels.size();
          runCount += rowRuns.size();
        }))
      return false;
  }

  PackedLayout layout;
  std::vector<std::uint32_t>& runsOfRow = layout.rowRuns;
  std::vector<std::uint32_t>& pixelsOfRow = layout.rowPixels;
  std::vector<Run>& runs = layout.runs;
  runsOfRow.assign(2 * height, 0);
  pixelsOfRow.assign(height, 0);
  std::vector<std::uint16_t> pixels;
  pixels.reserve(drawn);
  runs.reserve(runCount);
  std::vector<std::uint64_t> keptHash(height);
  std::vector<std::int32_t> table(tableSize, -1);  // rows kept with pixels of their own
  const auto sameAsKept = [&](std::size_t other) {
    const Run* otherRuns = runs.data() + runsOfRow[2 * other];
    const std::size_t otherRunCount = runsOfRow[2 * other + 1] - runsOfRow[2 * other];
    return otherRunCount == rowRuns.size() &&
           std::equal(rowRuns.begin(), rowRuns.end(), otherRuns,
                      [](const Run& a, const Run& b) { return a.start == b.start && a.length == b.length; }) &&
           std::equal(rowPixels.begin(), rowPixels.end(), pixels.begin() + pixelsOfRow[other]);
  };
  std::size_t rowsRead = 0;
  const bool complete = forEachRow([&](int rowY, const std::uint8_t* src) {
    const auto y = static_cast<std::size_t>(rowY);
    if (y >= height) return;
    ++rowsRead;
    const std::uint64_t hash = takeRow(src);
    std::size_t slot = hash & mask;
    for (; table[slot] >= 0; slot = (slot + 1) & mask) {
      const auto other = static_cast<std::size_t>(table[slot]);
      if (keptHash[other] != hash || !sameAsKept(other)) continue;
      runsOfRow[2 * y] = runsOfRow[2 * other];
      runsOfRow[2 * y + 1] = runsOfRow[2 * other + 1];
      pixelsOfRow[y] = pixelsOfRow[other];
      return;  // shared with an earlier row
    }
    runsOfRow[2 * y] = static_cast<std::uint32_t>(runs.size());
    runs.insert(runs.end(), rowRuns.begin(), rowRuns.end());
    runsOfRow[2 * y + 1] = static_cast<std::uint32_t>(runs.size());
    pixelsOfRow[y] = static_cast<std::uint32_t>(pixels.size());
    pixels.insert(pixels.end(), rowPixels.begin(), rowPixels.end());
    keptHash[y] = hash;
    table[slot] = static_cast<std::int32_t>(y);
  });
  if (!complete || rowsRead != height) return false;
  if (pixels.capacity() > pixels.size()) pixels.shrink_to_fit();  // two rows shared a hash
  if (runs.capacity() > runs.size()) runs.shrink_to_fit();
  pixels_ = std::move(pixels);
  layout_ = sharedLayout(std::move(layout));
  return true;
}

// Items whose drawn pixels lie alike (the colours of one ball sheet) share one layout: a new one
// equal to a layout still in use is dropped for it.
std::shared_ptr<const ImageItem::PackedLayout> ImageItem::sharedLayout(PackedLayout&& layout) {
  static std::vector<std::weak_ptr<const PackedLayout>> inUse;
  std::erase_if(inUse, [](const auto& known) { return known.expired(); });
  for (const auto& known : inUse) {
    std::shared_ptr<const PackedLayout> other = known.lock();
    if (other && other->rowRuns == layout.rowRuns && other->rowPixels == layout.rowPixels &&
        other->runs == layout.runs)
      return other;
  }
  auto made = std::make_shared<const PackedLayout>(std::move(layout));
  inUse.push_back(made);
  return made;
}

void ImageItem::releaseDrawable() {
  drawableWidth_ = drawableHeight_ = 0;
  pixels_ = {};
  runs_ = {};
  rowRuns_ = {};
  layout_.reset();
}

std::size_t ImageItem::drawableBytes() const {
  // A shared layout counts for each of its items.
  const std::size_t layoutBytes =
      layout_ ? layout_->runs.size() * sizeof(Run) + (layout_->rowRuns.size() + layout_->rowPixels.size()) * 4 : 0;
  return pixels_.size() * sizeof(std::uint16_t) + runs_.size() * sizeof(Run) + rowRuns_.size() * sizeof(std::uint32_t) +
         layoutBytes;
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
    if (rowRuns_.empty() && !layout_) {  // built opaque
      std::memcpy(dst, src + first, static_cast<std::size_t>(last - first) * 2);
      continue;
    }
    // A packed row's runs are given by their first and their end; another row's by its first
    // and the next row's first.
    const bool packedRow = isPacked();
    const auto at = static_cast<std::size_t>(sy);
    const Run* run = packedRow ? layout_->runs.data() + layout_->rowRuns[2 * at] : runs_.data() + rowRuns_[at];
    const Run* end = packedRow ? layout_->runs.data() + layout_->rowRuns[2 * at + 1] : runs_.data() + rowRuns_[at + 1];
    for (; run != end; ++run) {
      // In a packed row the run's pixels start at src; otherwise at its column.
      const std::uint16_t* runPixels = packedRow ? src - run->start : src;
      if (packedRow) src += run->length;
      const int from = std::max<int>(run->start, first);
      const int to = std::min<int>(run->start + run->length, last);
      if (from < to) copyRun(dst + (from - first), runPixels + from, to - from);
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

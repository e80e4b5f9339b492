#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavo {

namespace {
constexpr std::size_t tileIndex(int tx, int ty) { return static_cast<std::size_t>(ty * Surface::kTilesX + tx); }

struct TileRange {
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // inclusive
};
TileRange tilesMeeting(Rect r) {
  if (r.empty()) return {};
  return {r.left / Surface::kTile, (r.right - 1) / Surface::kTile, r.top / Surface::kTile,
          (r.bottom - 1) / Surface::kTile};
}
}  // namespace

Surface::Surface() : pixels_(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight, 0) {}

Rect Surface::clip(Rect r) const {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kSurfaceWidth),
          std::min(r.bottom, kSurfaceHeight)};
}

namespace {
// Calls visit(i) for each bit i set in mask, the lowest first: the rows of a tile's RowMask from
// the top, or the tile rows that may hold dirty rows.
template <typename Visit>
inline void forEachSetBit(std::uint32_t mask, Visit visit) {
  for (std::uint32_t m = mask; m != 0; m &= m - 1) visit(std::countr_zero(m));
}
}  // namespace

void Surface::fill(std::uint16_t colour) {
  // A row untouched since a fill of the same colour holds that colour already (the title fills
  // the whole picture every frame and draws on a small part of it).
  const bool sameColour = colour == fillColour_;
  for (int ty = 0; ty < kTilesY; ++ty)
    for (int tx = 0; tx < kTilesX; ++tx) {
      const RowMask stale = sameColour ? static_cast<RowMask>(~filledRows_[tileIndex(tx, ty)]) : kAllRows;
      forEachSetBit(stale, [&](int r) { std::fill_n(row(ty * kTile + r) + tx * kTile, kTile, colour); });
    }
  dirtyRows_.fill(kAllRows);
  dirtyTileRows_ = (std::uint32_t{1} << kTilesY) - 1;
  filledRows_.fill(kAllRows);
  fillColour_ = colour;
}

void Surface::fillRect(Rect r, std::uint16_t colour) {
  r = clip(r);
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, colour);
  markDirty(r);
}

Surface::RowMask Surface::rowsWithin(int tileRow, Rect r) {
  const int top = std::max(r.top - tileRow * kTile, 0), bottom = std::min(r.bottom - tileRow * kTile, kTile);
  if (bottom <= top) return 0;
  return static_cast<RowMask>(((1u << bottom) - 1) & ~((1u << top) - 1));
}

void Surface::markDirty(Rect r) {
  r = clip(r);
  const TileRange t = tilesMeeting(r);
  for (int ty = t.y0; ty <= t.y1; ++ty) {
    const RowMask rows = rowsWithin(ty, r);
    dirtyTileRows_ |= std::uint32_t{1} << ty;
    for (int tx = t.x0; tx <= t.x1; ++tx) {
      const std::size_t index = tileIndex(tx, ty);
      dirtyRows_[index] |= rows;
      filledRows_[index] &= static_cast<RowMask>(~rows);
    }
  }
}

bool Surface::anyDirty() const {
  bool any = false;
  forEachSetBit(dirtyTileRows_, [&](int ty) {
    const auto first = dirtyRows_.begin() + ty * kTilesX;
    any = any || std::any_of(first, first + kTilesX, [](RowMask rows) { return rows != 0; });
  });
  return any;
}

bool Surface::anyDirtyIn(Rect r) const {
  r = clip(r);
  const TileRange t = tilesMeeting(r);
  for (int ty = t.y0; ty <= t.y1; ++ty) {
    const RowMask rows = rowsWithin(ty, r);
    for (int tx = t.x0; tx <= t.x1; ++tx)
      if ((dirtyRows_[tileIndex(tx, ty)] & rows) != 0) return true;
  }
  return false;
}

std::vector<Rect> Surface::dirtyRects() const {
  std::vector<Rect> rects;
  const auto changed = [&](int tx, int ty) { return dirtyRows_[tileIndex(tx, ty)] != 0; };
  // Runs of tiles in each tile row; a run equal to one in the row above extends it.
  std::array<std::size_t, kTilesX> openFromPreviousRow{}, openNow{};
  std::size_t openBefore = 0;
  int previousRow = -2;
  forEachSetBit(dirtyTileRows_, [&](int ty) {
    if (ty != previousRow + 1) openBefore = 0;
    previousRow = ty;
    std::size_t open = 0;
    int tx = 0;
    while (tx < kTilesX) {
      if (!changed(tx, ty)) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < kTilesX && changed(tx, ty)) ++tx;
      const Rect run{start * kTile, ty * kTile, tx * kTile, (ty + 1) * kTile};
      const auto above = std::find_if(openFromPreviousRow.begin(), openFromPreviousRow.begin() + openBefore,
                                      [&](std::size_t index) {
                                        const Rect& r = rects[index];
                                        return r.left == run.left && r.right == run.right && r.bottom == run.top;
                                      });
      if (above != openFromPreviousRow.begin() + openBefore) {
        rects[*above].bottom = run.bottom;
        openNow[open++] = *above;
      } else {
        openNow[open++] = rects.size();
        rects.push_back(run);
      }
    }
    openFromPreviousRow = openNow;
    openBefore = open;
  });
  // Each rectangle loses the rows above and below that changed in none of its tiles: a sprite
  // costs its own rows, while the rectangles stay few.
  for (Rect& r : rects) {
    const auto rowsOfTiles = [&](int ty) {
      unsigned any = 0;
      for (int x = r.left / kTile; x < r.right / kTile; ++x) any |= dirtyRows_[tileIndex(x, ty)];
      return any;
    };
    r.top += std::countr_zero(rowsOfTiles(r.top / kTile));
    r.bottom -= std::countl_zero(rowsOfTiles(r.bottom / kTile - 1) << 16);
  }
  return rects;
}

void Surface::clearDirty() {
  forEachSetBit(dirtyTileRows_, [&](int ty) { std::fill_n(dirtyRows_.begin() + ty * kTilesX, kTilesX, RowMask{0}); });
  dirtyTileRows_ = 0;
}

std::vector<Rect> Surface::takeDirtyRects() {
  std::vector<Rect> rects = dirtyRects();
  clearDirty();
  return rects;
}

void Surface::ensurePresentedCopy() {
  if (!presented_.empty()) return;
  presented_ = pixels_;
  presentedPlain_.assign(kTileCount, PlainRows{});
}

bool Surface::sameUnderKept() const {
  for (int y = kept_.top; y < kept_.bottom; ++y) {
    const std::uint16_t* now = row(y) + kept_.left;
    if (!std::equal(now, now + kept_.width(), underKept_.data() + static_cast<std::size_t>(y - kept_.top) * kept_.width()))
      return false;
  }
  return true;
}

void Surface::dropKeptIfChangedUnder() {
  if (keptShown_ && anyDirtyIn(kept_) && !sameUnderKept()) keptShown_ = false;
}

void Surface::paintKeptInto(Rect r) {
  if (!keptShown_) return;
  const Rect area = intersection(r, kept_);
  if (area.empty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint16_t* from =
        keptPixels_.data() + static_cast<std::size_t>(y - kept_.top) * kept_.width() + (area.left - kept_.left);
    std::copy_n(from, area.width(), presented_.data() + y * kSurfaceWidth + area.left);
  }
}

std::vector<Rect> Surface::takeChangedRects() {
  if (!anyDirty()) return {};
  dropKeptIfChangedUnder();
  if (presented_.empty()) {
    // What the display shows is not known yet: every changed row goes.
    ensurePresentedCopy();
    return takeDirtyRects();
  }
  forEachSetBit(dirtyTileRows_, [&](int ty) {
    for (int tx = 0; tx < kTilesX; ++tx) {
      RowMask& dirty = dirtyRows_[tileIndex(tx, ty)];
      if (dirty == 0) continue;
      const Rect tile{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
      if (keptShown_ && !intersection(tile, kept_).empty()) {
        dirty = takeTileIfChanged(tx, ty);
        presentedPlain_[tileIndex(tx, ty)] = {};
      } else {
        dirty = takeChangedRows(tx, ty);
      }
    }
  });
  return takeDirtyRects();
}

namespace {
// A row of a tile, 16 pixels, is 32 bytes: compared and copied as four 64-bit words. It is copied
// whether it changed or not, which costs less than a branch that guesses wrong a third of the time.
static_assert(Surface::kTile == 16);
inline bool takeTileRow(const std::uint16_t* from, std::uint16_t* to) {
  std::uint64_t a[4], b[4];
  std::memcpy(a, from, sizeof a);
  std::memcpy(b, to, sizeof b);
  std::memcpy(to, a, sizeof a);
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) != 0;
}
}  // namespace

Surface::RowMask Surface::takeChangedRows(int tx, int ty) {
  const std::size_t index = tileIndex(tx, ty);
  const RowMask dirty = dirtyRows_[index];
  // Rows holding nothing but the fill's colour are unchanged where they were presented in it.
  const RowMask filled = dirty & filledRows_[index];
  PlainRows& plain = presentedPlain_[index];
  if (plain.colour != fillColour_) plain = {fillColour_, 0};
  RowMask changed = filled & static_cast<RowMask>(~plain.rows);
  const auto presentedRow = [&](int r) { return presented_.data() + (ty * kTile + r) * kSurfaceWidth + tx * kTile; };
  forEachSetBit(changed, [&](int r) { std::fill_n(presentedRow(r), kTile, fillColour_); });
  RowMask drawnChanged = 0;
  forEachSetBit(dirty & static_cast<RowMask>(~filled), [&](int r) {
    drawnChanged |= static_cast<RowMask>(unsigned{takeTileRow(row(ty * kTile + r) + tx * kTile, presentedRow(r))} << r);
  });
  // A drawn row presented unchanged keeps what was known of it.
  plain.rows = static_cast<RowMask>((plain.rows | filled) & ~drawnChanged);
  return changed | drawnChanged;
}

Surface::RowMask Surface::takeTileIfChanged(int tx, int ty) {
  const Rect tile{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
  const Rect kept = keptShown_ ? intersection(tile, kept_) : Rect{};
  std::array<std::uint16_t, kTile> composed{};
  RowMask changed = 0;
  for (int y = tile.top; y < tile.bottom; ++y) {
    const std::uint16_t* source = row(y) + tile.left;
    if (!kept.empty() && y >= kept.top && y < kept.bottom) {
      std::copy_n(source, kTile, composed.begin());
      std::copy_n(keptPixels_.data() + static_cast<std::size_t>(y - kept_.top) * kept_.width() + (kept.left - kept_.left),
                  kept.width(), composed.begin() + (kept.left - tile.left));
      source = composed.data();
    }
    if (takeTileRow(source, presented_.data() + y * kSurfaceWidth + tile.left))
      changed |= static_cast<RowMask>(1u << (y - tile.top));
  }
  return changed;
}

void Surface::presentWhole() {
  dropKeptIfChangedUnder();
  presented_ = pixels_;
  presentedPlain_.resize(kTileCount);
  for (std::size_t index = 0; index < presentedPlain_.size(); ++index)
    presentedPlain_[index] = {fillColour_, filledRows_[index]};
  if (keptShown_) forgetPresentedColours(kept_);
  paintKeptInto(bounds());
  clearDirty();
}

void Surface::forgetPresentedColours(Rect r) {
  const TileRange t = tilesMeeting(clip(r));
  for (int ty = t.y0; ty <= t.y1; ++ty)
    for (int tx = t.x0; tx <= t.x1; ++tx) presentedPlain_[tileIndex(tx, ty)] = {};
}

void Surface::presentAlso(Rect r) {
  r = clip(r);
  if (r.empty()) return;
  dropKeptIfChangedUnder();
  ensurePresentedCopy();
  forgetPresentedColours(r);
  for (int y = r.top; y < r.bottom; ++y)
    std::copy_n(row(y) + r.left, r.width(), presented_.data() + y * kSurfaceWidth + r.left);
  paintKeptInto(r);
}

PixelView Surface::presented() const {
  // Before the first presentation the back surface itself is what would be shown.
  auto* pixels = const_cast<std::uint16_t*>(presented_.empty() ? pixels_.data() : presented_.data());
  return {pixels, kSurfaceWidth, kSurfaceHeight, kSurfaceWidth};
}

void Surface::keepPresented(Rect block) {
  block = clip(block);
  if (!kept_.empty() && kept_ != block) releaseKept();
  if (block.empty() || presented_.empty()) return;
  // The block was put back as it lay before the sprite: its tiles are the display's less the sprite.
  const TileRange t = tilesMeeting(block);
  for (int ty = t.y0; ty <= t.y1; ++ty)
    for (int tx = t.x0; tx <= t.x1; ++tx) dirtyRows_[tileIndex(tx, ty)] = 0;
  kept_ = block;
  keptShown_ = true;
  const std::size_t size = static_cast<std::size_t>(block.width()) * block.height();
  keptPixels_.resize(size);
  underKept_.resize(size);
  for (int y = block.top; y < block.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y - block.top) * block.width();
    std::copy_n(presented_.data() + y * kSurfaceWidth + block.left, block.width(), keptPixels_.data() + at);
    std::copy_n(row(y) + block.left, block.width(), underKept_.data() + at);
  }
}

bool Surface::keepsPresented(Rect block) const {
  block = clip(block);
  return keptShown_ && !block.empty() && kept_ == block && (!anyDirtyIn(block) || sameUnderKept());
}

void Surface::releaseKept() {
  if (kept_.empty()) return;
  markDirty(kept_);  // the display still shows the sprite there
  kept_ = {};
  keptShown_ = false;
}

}  // namespace tavo

#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace tavo {

namespace {
constexpr std::size_t tileIndex(int tx, int ty) { return static_cast<std::size_t>(ty * Surface::kTilesX + tx); }
}  // namespace

Surface::Surface() : pixels_(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight, 0) {}

Rect Surface::clip(Rect r) const {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kSurfaceWidth),
          std::min(r.bottom, kSurfaceHeight)};
}

void Surface::fill(std::uint16_t colour) {
  // A tile untouched since a fill of the same colour holds that colour already (the title fills
  // the whole picture every frame and draws on a small part of it).
  const bool sameColour = colour == fillColour_;
  const auto keepsColour = [&](int tx, int ty) { return sameColour && filled_.test(tileIndex(tx, ty)); };
  for (int ty = 0; ty < kTilesY; ++ty)
    for (int tx = 0; tx < kTilesX;) {
      if (keepsColour(tx, ty)) {
        ++tx;
        continue;
      }
      int end = tx + 1;
      while (end < kTilesX && !keepsColour(end, ty)) ++end;
      for (int y = ty * kTile; y < (ty + 1) * kTile; ++y) std::fill_n(row(y) + tx * kTile, (end - tx) * kTile, colour);
      tx = end;
    }
  dirty_.set();
  filled_.set();
  fillColour_ = colour;
}

void Surface::fillRect(Rect r, std::uint16_t colour) {
  r = clip(r);
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, colour);
  markDirty(r);
}

void Surface::markDirty(Rect r) {
  r = clip(r);
  if (r.empty()) return;
  const int tx0 = r.left / kTile, tx1 = (r.right - 1) / kTile;
  const int ty0 = r.top / kTile, ty1 = (r.bottom - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      const auto index = static_cast<std::size_t>(ty * kTilesX + tx);
      dirty_.set(index);
      filled_.reset(index);
    }
}

namespace {
struct TileRange {
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // inclusive
};
TileRange tilesMeeting(Rect r) {
  if (r.empty()) return {};
  return {r.left / Surface::kTile, (r.right - 1) / Surface::kTile, r.top / Surface::kTile,
          (r.bottom - 1) / Surface::kTile};
}
}  // namespace

bool Surface::anyDirtyIn(Rect r) const {
  const TileRange t = tilesMeeting(clip(r));
  for (int ty = t.y0; ty <= t.y1; ++ty)
    for (int tx = t.x0; tx <= t.x1; ++tx)
      if (dirty_.test(tileIndex(tx, ty))) return true;
  return false;
}

std::vector<Rect> Surface::rectsOf(const TileSet& tiles) {
  std::vector<Rect> rects;
  if (!tiles.any()) return rects;
  // Runs of tiles in each tile row; a run equal to one in the row above extends it.
  std::vector<std::size_t> openFromPreviousRow, openNow;
  for (int ty = 0; ty < kTilesY; ++ty) {
    openNow.clear();
    int tx = 0;
    while (tx < kTilesX) {
      if (!tiles.test(tileIndex(tx, ty))) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < kTilesX && tiles.test(tileIndex(tx, ty))) ++tx;
      const Rect run{start * kTile, ty * kTile, tx * kTile, (ty + 1) * kTile};
      bool extended = false;
      for (std::size_t index : openFromPreviousRow) {
        Rect& above = rects[index];
        if (above.left == run.left && above.right == run.right && above.bottom == run.top) {
          above.bottom = run.bottom;
          openNow.push_back(index);
          extended = true;
          break;
        }
      }
      if (!extended) {
        openNow.push_back(rects.size());
        rects.push_back(run);
      }
    }
    std::swap(openFromPreviousRow, openNow);
  }
  return rects;
}

std::vector<Rect> Surface::takeDirtyRects() {
  std::vector<Rect> rects = rectsOf(dirty_);
  dirty_.reset();
  return rects;
}

void Surface::ensurePresentedCopy() {
  if (!presented_.empty()) return;
  presented_ = pixels_;
  presentedColour_.assign(kTilesX * kTilesY, -1);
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
  if (!dirty_.any()) return {};
  dropKeptIfChangedUnder();
  if (presented_.empty()) {
    // What the display shows is not known yet: every changed tile goes.
    ensurePresentedCopy();
    return takeDirtyRects();
  }
  for (int ty = 0; ty < kTilesY; ++ty)
    for (int tx = 0; tx < kTilesX; ++tx) {
      const std::size_t index = tileIndex(tx, ty);
      if (!dirty_.test(index)) continue;
      const Rect tile{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
      const bool underKept = keptShown_ && !intersection(tile, kept_).empty();
      std::int32_t& shownColour = presentedColour_[index];
      if (filled_.test(index) && !underKept) {
        // Nothing but the fill's colour: unchanged when it was presented in that colour alone.
        if (shownColour == fillColour_) {
          dirty_.reset(index);
          continue;
        }
        for (int y = tile.top; y < tile.bottom; ++y)
          std::fill_n(presented_.data() + y * kSurfaceWidth + tile.left, kTile, fillColour_);
        shownColour = fillColour_;
        continue;
      }
      if (takeTileIfChanged(tx, ty))
        shownColour = -1;
      else
        dirty_.reset(index);
    }
  return takeDirtyRects();
}

namespace {
// A row of a tile, 16 pixels, is 32 bytes: compared and copied as four 64-bit words.
static_assert(Surface::kTile == 16);
inline bool takeTileRow(const std::uint16_t* from, std::uint16_t* to) {
  std::uint64_t a[4], b[4];
  std::memcpy(a, from, sizeof a);
  std::memcpy(b, to, sizeof b);
  if (((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0) return false;
  std::memcpy(to, a, sizeof a);
  return true;
}
}  // namespace

bool Surface::takeTileIfChanged(int tx, int ty) {
  const Rect tile{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
  const Rect kept = keptShown_ ? intersection(tile, kept_) : Rect{};
  std::array<std::uint16_t, kTile> composed{};
  bool changed = false;
  for (int y = tile.top; y < tile.bottom; ++y) {
    const std::uint16_t* source = row(y) + tile.left;
    if (!kept.empty() && y >= kept.top && y < kept.bottom) {
      std::copy_n(source, kTile, composed.begin());
      std::copy_n(keptPixels_.data() + static_cast<std::size_t>(y - kept_.top) * kept_.width() + (kept.left - kept_.left),
                  kept.width(), composed.begin() + (kept.left - tile.left));
      source = composed.data();
    }
    changed |= takeTileRow(source, presented_.data() + y * kSurfaceWidth + tile.left);
  }
  return changed;
}

void Surface::presentWhole() {
  dropKeptIfChangedUnder();
  presented_ = pixels_;
  presentedColour_.assign(kTilesX * kTilesY, -1);
  for (std::size_t index = 0; index < presentedColour_.size(); ++index)
    if (filled_.test(index)) presentedColour_[index] = fillColour_;
  if (keptShown_) forgetPresentedColours(kept_);
  paintKeptInto(bounds());
  dirty_.reset();
}

void Surface::forgetPresentedColours(Rect r) {
  const TileRange t = tilesMeeting(clip(r));
  for (int ty = t.y0; ty <= t.y1; ++ty)
    for (int tx = t.x0; tx <= t.x1; ++tx) presentedColour_[tileIndex(tx, ty)] = -1;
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
    for (int tx = t.x0; tx <= t.x1; ++tx) dirty_.reset(tileIndex(tx, ty));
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

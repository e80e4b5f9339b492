#include "platform/surface.h"

#include <algorithm>

namespace tavo {

Surface::Surface() : pixels_(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight, 0) {}

Rect Surface::clip(Rect r) const {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kSurfaceWidth),
          std::min(r.bottom, kSurfaceHeight)};
}

void Surface::fill(std::uint16_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
  dirty_.set();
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
    for (int tx = tx0; tx <= tx1; ++tx) dirty_.set(static_cast<std::size_t>(ty * kTilesX + tx));
}

std::vector<Rect> Surface::takeDirtyRects() {
  std::vector<Rect> rects;
  if (!dirty_.any()) return rects;
  // Runs of dirty tiles in each tile row; a run equal to one in the row above extends it.
  std::vector<std::size_t> openFromPreviousRow;
  for (int ty = 0; ty < kTilesY; ++ty) {
    std::vector<std::size_t> openNow;
    int tx = 0;
    while (tx < kTilesX) {
      if (!dirty_.test(static_cast<std::size_t>(ty * kTilesX + tx))) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < kTilesX && dirty_.test(static_cast<std::size_t>(ty * kTilesX + tx))) ++tx;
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
    openFromPreviousRow = std::move(openNow);
  }
  dirty_.reset();
  return rects;
}

}  // namespace tavo

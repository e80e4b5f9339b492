#pragma once
// The back surface: 640 x 480 RGB565 pixels that keep their content between frames,
// with a record of what changed since it was last presented.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavo {

constexpr int kSurfaceWidth = 640;
constexpr int kSurfaceHeight = 480;

// left and top included, right and bottom excluded.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

// The common part of two rectangles (empty when they do not meet).
constexpr Rect intersection(Rect a, Rect b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
          a.bottom < b.bottom ? a.bottom : b.bottom};
}
// The smallest rectangle holding both; an empty one adds nothing.
inline Rect unionOf(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
          a.bottom > b.bottom ? a.bottom : b.bottom};
}

constexpr std::uint16_t rgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// The 8-bit channels of an RGB565 value, each widened by repeating its high bits.
constexpr std::uint8_t red565(std::uint16_t c) {
  const unsigned v = (c >> 11) & 31;
  return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}
constexpr std::uint8_t green565(std::uint16_t c) {
  const unsigned v = (c >> 5) & 63;
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}
constexpr std::uint8_t blue565(std::uint16_t c) {
  const unsigned v = c & 31;
  return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}

// Any RGB565 pixel buffer: `stride` pixels from one row to the next.
struct PixelView {
  std::uint16_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  std::uint16_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

class Surface {
 public:
  static constexpr int kTile = 16;
  static constexpr int kTilesX = kSurfaceWidth / kTile;
  static constexpr int kTilesY = kSurfaceHeight / kTile;

  Surface();

  int width() const { return kSurfaceWidth; }
  int height() const { return kSurfaceHeight; }
  Rect bounds() const { return {0, 0, kSurfaceWidth, kSurfaceHeight}; }

  std::uint16_t* row(int y) { return pixels_.data() + y * kSurfaceWidth; }
  const std::uint16_t* row(int y) const { return pixels_.data() + y * kSurfaceWidth; }
  std::uint16_t pixel(int x, int y) const { return pixels_[y * kSurfaceWidth + x]; }
  // Writers through the view mark what they change themselves.
  PixelView view() { return {pixels_.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth}; }

  void fill(std::uint16_t colour);
  void fillRect(Rect r, std::uint16_t colour);  // clipped to the surface

  // Every writer marks what it changed; a flip hands only that to the display. What changed is
  // kept by the rows of each tile, so that a small sprite costs its own rows and not its tiles'.
  void markDirty(Rect r);
  bool anyDirty() const;
  // Whether a changed row of a tile meets r.
  bool anyDirtyIn(Rect r) const;
  // The changed area as a few rectangles covering the changed rows of whole tile columns,
  // whatever the display shows; the record is cleared.
  std::vector<Rect> takeDirtyRects();

  // --- what the display was given ---------------------------------------------------------------
  // The surface keeps a copy of the picture as it was last handed to the display (made at the
  // first presentation), and the presentation is made from that copy: a flip hands on only the
  // changed tiles whose pixels differ from what the display already shows, so a tile drawn again
  // as it was, or a frame drawn whole again with little moving, costs the display nothing.

  // The changed rows of tiles whose pixels differ from the presented copy, as a few rectangles
  // of whole tile columns; the copy takes them and the record is cleared.
  std::vector<Rect> takeChangedRects();
  // The whole picture is handed to the display again (a new or uncovered window).
  void presentWhole();
  // The picture is handed to the display in r for another reason (an overlay appeared, changed
  // or left there): the copy takes it.
  void presentAlso(Rect r);
  // The copy, to be handed on where the calls above said.
  PixelView presented() const;

  // --- a sprite that stays on the display ----------------------------------------------------------
  // The frame loop draws the pointer sprite for a flip and takes it off the back surface after
  // it. While the pointer rests and nothing changes under the sprite, the display keeps showing
  // it, and nothing is drawn or presented for it.
  //
  // Called right after the sprite's block has been put back as it was before the sprite was drawn
  // for the last flip (the tiles it meets changed in nothing else since): the display goes on
  // showing the block as it was presented, also where an overlay leaves it or the window is
  // painted whole, until the back surface changes under it or releaseKept. A block drawn again
  // as it was is no change.
  void keepPresented(Rect block);
  // The display still shows the kept block at `block`, and nothing changed under it since.
  bool keepsPresented(Rect block) const;
  // From the next presentation on the display shows the back surface in the kept block again.
  void releaseKept();

  Rect clip(Rect r) const;

 private:
  static constexpr int kTileCount = kTilesX * kTilesY;
  // Bit r stands for row r of a tile.
  using RowMask = std::uint16_t;
  static constexpr RowMask kAllRows = 0xFFFF;
  using TileRows = std::array<RowMask, kTileCount>;
  static RowMask rowsWithin(int tileRow, Rect r);  // the rows of tile row `tileRow` that r meets
  // The dirty rows as rectangles.
  std::vector<Rect> dirtyRects() const;
  void clearDirty();
  void ensurePresentedCopy();
  // The kept block stops being shown when the back surface changed under it.
  void dropKeptIfChangedUnder();
  bool sameUnderKept() const;
  void paintKeptInto(Rect r);
  // The rows of tile (tx, ty) of the picture to be presented (the back surface, with the kept
  // block over it) that differ from the presented copy; the copy takes them.
  RowMask takeTileIfChanged(int tx, int ty);
  // The same for a tile the kept block does not meet, from what is known of its rows first.
  RowMask takeChangedRows(int tx, int ty);
  void forgetPresentedColours(Rect r);

  std::vector<std::uint16_t> pixels_;
  TileRows dirtyRows_{};
  // Bit ty: tile row ty may hold dirty rows (none of the others does), so that a small change
  // costs no walk over the whole picture.
  std::uint32_t dirtyTileRows_ = 0;
  static_assert(kTilesY <= 32);
  std::vector<std::uint16_t> presented_;  // empty until the first presentation
  // The rows of each tile untouched since the last fill, which hold nothing but its colour; and
  // for each tile of the presented copy the rows that hold nothing but one colour. A frame filled
  // and drawn again whole finds most of its rows unchanged from these alone.
  TileRows filledRows_{};
  std::uint16_t fillColour_ = 0;
  struct PlainRows {
    std::int32_t colour = -1;  // -1: none known
    RowMask rows = 0;
  };
  std::vector<PlainRows> presentedPlain_;
  Rect kept_;                             // empty: nothing kept
  bool keptShown_ = false;                // the display shows the kept pixels over an unchanged surface
  std::vector<std::uint16_t> keptPixels_;  // as presented
  std::vector<std::uint16_t> underKept_;   // the back surface under them
};

}  // namespace tavo

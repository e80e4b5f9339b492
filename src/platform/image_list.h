#pragma once
// Image lists: pictures cut into horizontal bands (patterns), drawn onto the back surface
// from RGB565 drawable copies, with exactly-black source pixels left out when transparent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/surface.h"

namespace tavo {

class ImageItem {
 public:
  std::string name;
  int patternHeight = 0;  // 0: the whole picture is one pattern
  bool transparent = false;
  // A transparent sheet that is only ever drawn as patterns may keep just its drawn pixels,
  // which saves the memory of its transparent surround.
  bool packed = false;
  // Built when first drawn rather than when the surface is set up, so sheets never drawn (ball
  // colours not in play) cost no memory.
  bool buildWhenFirstDrawn = false;

  // The 24-bit picture. It may be released once the drawable copy is built; `source`, when set,
  // brings it back for the next build.
  Picture picture;
  std::function<Picture()> source;

  // The picture's rows, from the top, handed one at a time to a visitor (read from a file, say):
  // a packed item is built from them without holding its whole picture. `read` gives false when
  // the rows could not all be had; the build then takes `source`.
  using RowVisitor = std::function<void(int y, const std::uint8_t* rgb)>;
  struct RowSource {
    int width = 0, height = 0;
    std::function<bool(const RowVisitor&)> read;
  };
  RowSource rowSource;

  int width() const { return drawableWidth_ ? drawableWidth_ : picture.width(); }
  int height() const { return drawableHeight_ ? drawableHeight_ : picture.height(); }
  int patternCount() const;
  int bandHeight() const { return patternHeight > 0 ? patternHeight : height(); }

  // Builds the RGB565 copy (and its transparency mask) from the picture.
  void buildDrawable();
  bool hasDrawable() const { return drawableHeight_ > 0; }
  void releasePicture() { picture = Picture(); }
  void releaseDrawable();

  // Pattern p with its top-left corner at (x, y), clipped to the surface.
  void draw(Surface& surface, int x, int y, int pattern) const;
  // Rows [srcTop, srcTop + rows) of the drawable at (x, y); transparent pixels skipped when set.
  void drawRows(Surface& surface, int x, int y, int srcTop, int rows) const;
  // Pattern p into any RGB565 buffer, clipped to it; marks nothing.
  void drawInto(const PixelView& target, int x, int y, int pattern) const;
  // Opaque copy of a rectangle of the drawable onto the surface at (dx, dy); not for packed items.
  void copyTo(Surface& surface, Rect src, int dx, int dy) const;
  // Opaque copy of a rectangle of the surface into the drawable at (dx, dy); not for packed items.
  void copyFrom(const Surface& surface, Rect src, int dx, int dy);

  std::size_t drawableBytes() const;
  // Packed items whose drawn pixels lie alike keep where their rows lie once, between them.
  bool sharesLayoutWith(const ImageItem& other) const { return layout_ && layout_ == other.layout_; }

 private:
  // What drawRows draws, into any buffer; returns the rectangle written.
  Rect drawRowsInto(const PixelView& target, int x, int y, int srcTop, int rows) const;
  // Builds the packed drawable from the rows `forEachRow` hands on (twice); false when they
  // could not be had, and nothing is built then.
  bool buildPacked(const std::function<bool(const RowVisitor&)>& forEachRow);

  // A span of drawn (not transparent) pixels within one row of the drawable.
  struct Run {
    std::uint16_t start, length;
    friend bool operator==(const Run&, const Run&) = default;
  };
  static Run runOf(int begin, int end);  // the run of columns [begin, end)
  // Where the rows of a packed item lie in its pixels. The runs of row y are
  // runs[rowRuns[2y]] ... runs[rowRuns[2y + 1] - 1], and their pixels follow one another from
  // pixels_[rowPixels[y]]; a row drawn exactly as an earlier one points at the earlier one's.
  struct PackedLayout {
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowRuns;
    std::vector<std::uint32_t> rowPixels;
  };
  static std::shared_ptr<const PackedLayout> sharedLayout(PackedLayout&& layout);

  bool isPacked() const { return layout_ != nullptr; }
  // The first pixel of row y: in a packed item its runs' pixels follow one another.
  const std::uint16_t* rowStart(int y) const {
    return pixels_.data() + (isPacked() ? layout_->rowPixels[static_cast<std::size_t>(y)]
                                        : static_cast<std::size_t>(y) * drawableWidth_);
  }

  int drawableWidth_ = 0, drawableHeight_ = 0;
  std::vector<std::uint16_t> pixels_;
  // Transparent items that are not packed: the runs of row y are
  // runs_[rowRuns_[y]] ... runs_[rowRuns_[y + 1] - 1].
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowRuns_;
  std::shared_ptr<const PackedLayout> layout_;  // packed items
};

class ImageList {
 public:
  ImageItem& add() { return items_.emplace_back(); }
  ImageItem& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
  const ImageItem& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int count() const { return static_cast<int>(items_.size()); }
  void clear() { items_.clear(); }
  // Builds the drawable copies of every item (when the surface is initialised).
  void buildDrawables();

 private:
  std::vector<ImageItem> items_;
};

}  // namespace tavo

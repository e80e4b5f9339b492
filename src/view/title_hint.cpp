#include "view/title_hint.h"

#include <algorithm>

#include "platform/translation.h"

namespace tavo {

std::string_view titleStartHint() { return tr("Spacja, Enter lub kliknięcie – nowa gra"); }

namespace {
const FontSpec kHintFont{"Arial", 14, false};
constexpr Rgb kHintColour{150, 150, 150};
constexpr int kMargin = 8;        // from the right and the bottom edge
constexpr int kInkBelowCell = 2;  // the smoothed descenders reach just below the cell

void writeHint(TitleHint& hint, Canvas& canvas) {
  hint.rect = canvas.surface().clip(titleHintRect(canvas));
  canvas.fontColour = kHintColour;
  canvas.brushStyle = BrushStyle::Clear;
  canvas.textOut(hint.rect.left, hint.rect.top, titleStartHint());
  const Surface& surface = canvas.surface();
  hint.pixels.clear();
  for (int y = hint.rect.top; y < hint.rect.bottom; ++y)
    hint.pixels.insert(hint.pixels.end(), surface.row(y) + hint.rect.left, surface.row(y) + hint.rect.right);
}
}  // namespace

Rect titleHintRect(Canvas& canvas) {
  canvas.font = kHintFont;
  const int width = canvas.textWidth(titleStartHint());
  const int height = canvas.textHeight(titleStartHint()) + kInkBelowCell;
  const int right = kSurfaceWidth - kMargin, bottom = kSurfaceHeight - kMargin;
  return {right - width, bottom - height, right, bottom};
}

void drawTitleHint(TitleHint& hint, Canvas& canvas) {
  if (hint.rect.empty()) {
    writeHint(hint, canvas);
    return;
  }
  // The text is set once: a frame copies its pixels, which costs next to nothing.
  Surface& surface = canvas.surface();
  const int width = hint.rect.width();
  for (int y = hint.rect.top; y < hint.rect.bottom; ++y)
    std::copy_n(hint.pixels.data() + static_cast<std::size_t>(y - hint.rect.top) * width, width,
                surface.row(y) + hint.rect.left);
  surface.markDirty(hint.rect);
}

}  // namespace tavo

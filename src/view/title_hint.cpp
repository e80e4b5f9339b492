#include "view/title_hint.h"

namespace tavo {

namespace {
const FontSpec kHintFont{"Arial", 14, false};
constexpr Rgb kHintColour{150, 150, 150};
constexpr int kMargin = 8;        // from the right and the bottom edge
constexpr int kInkBelowCell = 2;  // the smoothed descenders reach just below the cell
}  // namespace

Rect titleHintRect(Canvas& canvas) {
  canvas.font = kHintFont;
  const int width = canvas.textWidth(kTitleStartHint);
  const int height = canvas.textHeight(kTitleStartHint) + kInkBelowCell;
  const int right = kSurfaceWidth - kMargin, bottom = kSurfaceHeight - kMargin;
  return {right - width, bottom - height, right, bottom};
}

void drawTitleHint(Canvas& canvas) {
  const Rect r = titleHintRect(canvas);
  canvas.fontColour = kHintColour;
  canvas.brushStyle = BrushStyle::Clear;
  canvas.textOut(r.left, r.top, kTitleStartHint);
}

}  // namespace tavo

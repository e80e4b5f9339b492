#include "platform/widgets/tooltip.h"

#include <algorithm>

#include "platform/widgets/classic_look.h"

namespace tavo {

namespace {
constexpr int kPaddingX = 3;  // between the border and the text, each side
constexpr int kPaddingY = 1;
constexpr int kPointerGap = 2;  // between the box and the pointer above or below it
}  // namespace

void Tooltip::setText(std::string_view utf8) {
  if (utf8 == shown_) return;
  shown_ = std::string(utf8);
  const TextExtent extent = text_.measure(font, shown_);
  const int width = extent.width + 2 * (kPaddingX + 1);
  const int height = extent.height + 2 * (kPaddingY + 1);
  if (width != this->width() || height != this->height()) {
    setSize(width, height);  // painted afresh when next shown
    return;
  }
  Pixmap& pixels = this->pixels();
  paint(pixels);
  pixels.markChanged(pixels.bounds());
}

void Tooltip::placeAtPointer(int x, int y, int pointerHeight) {
  int top = y + pointerHeight + kPointerGap;
  if (top + height() > kSurfaceHeight) top = y - kPointerGap - height();
  const int left = std::clamp(x, 0, std::max(0, kSurfaceWidth - width()));
  moveTo(left, std::clamp(top, 0, std::max(0, kSurfaceHeight - height())));
}

void Tooltip::paint(Pixmap& pixels) {
  Painter p(pixels, text_);
  p.rectangle(pixels.bounds(), classic::kText, classic::kInfoBackground);
  p.text(kPaddingX + 1, kPaddingY + 1, font, classic::kText, shown_);
}

}  // namespace tavo

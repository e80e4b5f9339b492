/*
 * Draws filled rectangles and text on a surface in the current brush and font.
 */
#include "platform/canvas.h"

namespace tavo {

void Canvas::fillRect(Rect r) {
  surface_.fillRect(r, rgb565(brushColour.r, brushColour.g, brushColour.b));
}

void Canvas::textOut(int x, int y, std::string_view utf8) {
  if (brushStyle == BrushStyle::Solid) {
    // A text measuring 40 by 12 at 10, 5 fills from 10, 5 to 50, 17.
    const TextExtent extent = text_.measure(font, utf8);
    fillRect({x, y, x + extent.width, y + extent.height});
  }
  text_.draw(surface_, x, y, font, fontColour, utf8);
}

int Canvas::textWidth(std::string_view utf8) { return text_.measure(font, utf8).width; }

int Canvas::textHeight(std::string_view utf8) { return text_.measure(font, utf8).height; }

}  // namespace tavo

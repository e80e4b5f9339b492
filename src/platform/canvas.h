#pragma once
// The canvas of the back surface: brush, font, filled rectangles and text.
#include <string_view>

#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace tavo {

enum class BrushStyle { Solid, Clear };

class Canvas {
 public:
  Canvas(Surface& surface, TextRenderer& text) : surface_(surface), text_(text) {}

  FontSpec font;
  Rgb fontColour{0, 0, 0};
  BrushStyle brushStyle = BrushStyle::Solid;
  Rgb brushColour{255, 255, 255};

  // Filled with the brush colour (whatever the brush style, as a fill always is).
  void fillRect(Rect r);
  // With a solid brush the text's cell is filled with the brush colour first.
  void textOut(int x, int y, std::string_view utf8);
  int textWidth(std::string_view utf8);
  int textHeight(std::string_view utf8);
  // Ends a group of canvas operations, before sprites are drawn or the surface is flipped.
  void release() { ++releases_; }
  int releaseCount() const { return releases_; }

  Surface& surface() { return surface_; }

 private:
  Surface& surface_;
  TextRenderer& text_;
  int releases_ = 0;
};

}  // namespace tavo

#pragma once
// A tooltip: one line of text in a small pale yellow box with a thin black border, in a layer of
// its own near the pointer.
#include <string>
#include <string_view>

#include "platform/text.h"
#include "platform/widgets/overlay.h"

namespace tavo {

class Tooltip : public Overlay {
 public:
  explicit Tooltip(TextRenderer& text) : text_(text) {}

  const FontSpec font{"Tahoma", 11, false};

  const std::string& text() const { return shown_; }
  // The box takes the size of the text.
  void setText(std::string_view utf8);
  // Below the pointer's hot spot at (x, y), clear of a pointer `pointerHeight` pixels high, or
  // above it where the picture ends below; always inside the picture.
  void placeAtPointer(int x, int y, int pointerHeight);

 protected:
  void paintFresh(Pixmap& pixels) override { paint(pixels); }

 private:
  void paint(Pixmap& pixels);

  TextRenderer& text_;
  std::string shown_;
};

}  // namespace tavo

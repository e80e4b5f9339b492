#pragma once
// Text on the back surface and on the dialogs: faces found by family name through fontconfig
// (with the game's own font folders added), laid out and rasterised by FreeType from the faces'
// outlines (the pen kept in 26.6 fixed point, unhinted advances, the face's kerning), anti-aliased
// and blended onto RGB565 pixels.
#include <memory>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "platform/surface.h"

namespace tavo {

struct FontSpec {
  std::string face = "Arial";
  int height = 13;  // character-cell height in pixels (ascent + descent)
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextExtent {
  int width = 0, height = 0;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  virtual TextExtent measure(const FontSpec& font, std::string_view utf8) = 0;
  // Draws the text with its cell's top-left corner at (x, y); pixels between the letters are
  // left as they are. Marks what it changed on the surface.
  virtual void draw(Surface& surface, int x, int y, const FontSpec& font, Rgb colour,
                    std::string_view utf8) = 0;
  // The same into any RGB565 buffer, changing pixels only inside `clip`; returns the rectangle
  // of the pixels it changed. Marks nothing.
  virtual Rect drawInto(const PixelView& /*target*/, Rect /*clip*/, int /*x*/, int /*y*/, const FontSpec& /*font*/,
                        Rgb /*colour*/, std::string_view /*utf8*/) {
    return {};
  }
  // The family of the face that text in this font is drawn with; empty when there is none.
  virtual std::string faceFamily(const FontSpec& /*font*/) { return {}; }
  // Whether that face has a glyph of its own for the code point.
  virtual bool hasGlyph(const FontSpec& /*font*/, char32_t /*cp*/) { return false; }
};

// The FreeType renderer. When no face can be found or opened it still answers: text is then
// measured by an estimate and drawn as nothing, so the game runs without fonts.
std::unique_ptr<TextRenderer> makeTextRenderer();
// The same renderer with every face taken from one font file (bold made by emboldening).
// A file that cannot be opened gives the fallback behaviour above.
std::unique_ptr<TextRenderer> makeTextRendererFromFile(const std::string& fontPath);

}  // namespace tavo

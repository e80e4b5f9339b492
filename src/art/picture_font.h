#pragma once
// Our own stroke font for the text inside the pictures: every glyph is a few centre lines and
// arcs on a grid 10 units high (capital tops at 0, baseline at 10, descenders to 13), stroked
// with round ends at any size. Covers A–Z, a–z with the Polish letters, digits and punctuation.
#include <functional>
#include <string_view>
#include <vector>

#include "art/picture_canvas.h"

namespace tavo::art {

struct Segment {
  float ax = 0, ay = 0, bx = 0, by = 0;
};

struct TextShape {
  std::vector<Segment> segments;  // in pixels
  float width = 0;                // advance of the whole text in pixels
};

// Lays the UTF-8 text out with its left edge at x and its capital tops at capTop. tracking adds
// space between letters (in font units, a capital being 10 units tall); slant leans the letters
// (horizontal shift per unit of height).
TextShape layoutText(std::string_view text, float x, float capTop, float capHeight, float tracking = 0.0f,
                     float slant = 0.0f);
float textWidth(std::string_view text, float capHeight, float tracking = 0.0f);

using ColourField = std::function<Colour(float x, float y)>;

// Strokes the segments with round ends of the given half width (pixels).
void strokeSegments(Layer& layer, const std::vector<Segment>& segments, float halfWidth, const ColourField& colour,
                    float opacity = 1.0f);
void strokeSegments(Layer& layer, const std::vector<Segment>& segments, float halfWidth, Colour colour,
                    float opacity = 1.0f);

// Text centred on centreX with an optional dark outline (outlineWidth extra pixels each side) and
// a drop shadow offset (0 = none).
struct LabelStyle {
  float capHeight = 10;
  float halfWidth = 1;
  float tracking = 0;
  float slant = 0;
  Colour colour{255, 255, 255};
  ColourField fill;  // overrides colour when set
  float outline = 0;
  Colour outlineColour{10, 10, 20};
  float shadow = 0;
  Colour shadowColour{0, 0, 0};
  float shadowOpacity = 0.6f;
  // The widest the text may be, in pixels (0: no limit): a wider one is drawn smaller, on the
  // same middle line.
  float maxWidth = 0;
};
void drawLabel(Layer& layer, std::string_view text, float centreX, float capTop, const LabelStyle& style);

}  // namespace tavo::art

/*
 * Turns text into line segments and paints them as round-ended strokes. The path strings are
 * parsed once into a table of glyphs in font units, where the accented letters are built from
 * their plain bases. layoutText decodes the UTF-8, looks the characters up and gives segments
 * already scaled to pixels; strokeSegments then colours each pixel by its distance to the nearest
 * segment. drawLabel joins the two and strokes the same shape up to three times: shadow, outline
 * and face, in that order. The glyph table is the one piece of shared state and does not change
 * once built.
 */
#include "art/picture_font.h"

#include <cstdlib>
#include <map>
#include <string>

namespace tavo::art {

namespace {

// Glyph outlines as centre lines: "M x y" starts a stroke, "L x y" draws to a point,
// "A cx cy rx ry from to" follows an elliptic arc (degrees; 0 points right, 90 down, so a
// growing angle turns clockwise on screen), "D x y" is a dot.
struct GlyphSource {
  char32_t code;
  const char* path;
};

// Paths may begin at any x, since parseGlyph moves the leftmost point to 0. An arc meant to
// continue a stroke must start where the pen stands: in B, "L3.4 0" is followed by an arc whose
// -90 degree point is (3.4, 2.5 - 2.5). Codes must be distinct, because a later entry would
// replace an earlier one in the table.
constexpr GlyphSource kGlyphs[] = {
    {U'A', "M0 10 L3.6 0 L7.2 10 M1.3 6.6 L5.9 6.6"},
    {U'B', "M0 10 L0 0 L3.4 0 A3.4 2.5 2.5 2.5 -90 90 L0 5 M3.4 5 L3.8 5 A3.8 7.5 2.7 2.5 -90 90 L0 10"},
    {U'C', "A5 5 4.7 5 45 315"},
    {U'D', "M0 0 L0 10 L2.8 10 A2.8 5 4.6 5 90 -90 L0 0"},
    {U'E', "M6 0 L0 0 L0 10 L6 10 M0 5 L5 5"},
    {U'F', "M6 0 L0 0 L0 10 M0 5 L5 5"},
    {U'G', "A5 5 4.7 5 -45 -360 L5.6 5"},
    {U'H', "M0 0 L0 10 M7 0 L7 10 M0 5 L7 5"},
    {U'I', "M0 0 L0 10"},
    {U'J', "M5 0 L5 7.2 A2.5 7.2 2.5 2.8 0 170"},
    {U'K', "M0 0 L0 10 M6.4 0 L0 6.4 M2.3 4.2 L6.8 10"},
    {U'L', "M0 0 L0 10 L5.6 10"},
    {U'M', "M0 10 L0 0 L4.5 8 L9 0 L9 10"},
    {U'N', "M0 10 L0 0 L7 10 L7 0"},
    {U'O', "A5 5 4.9 5 0 360"},
    {U'P', "M0 10 L0 0 L3.4 0 A3.4 2.75 2.75 2.75 -90 90 L0 5.5"},
    {U'Q', "A5 5 4.9 5 0 360 M6.2 7.2 L9.4 10.6"},
    {U'R', "M0 10 L0 0 L3.4 0 A3.4 2.75 2.75 2.75 -90 90 L0 5.5 M3.4 5.5 L6.6 10"},
    {U'S', "A3.5 2.5 3.3 2.5 -25 -270 A3.5 7.5 3.5 2.5 -90 155"},
    {U'T', "M0 0 L7.2 0 M3.6 0 L3.6 10"},
    {U'U', "M0 0 L0 6.4 A3.5 6.4 3.5 3.6 180 0 L7 0"},
    {U'V', "M0 0 L3.6 10 L7.2 0"},
    {U'W', "M0 0 L2.6 10 L5.2 1.5 L7.8 10 L10.4 0"},
    {U'X', "M0 0 L6.8 10 M6.8 0 L0 10"},
    {U'Y', "M0 0 L3.6 5.2 L7.2 0 M3.6 5.2 L3.6 10"},
    {U'Z', "M0 0 L6.6 0 L0 10 L6.6 10"},

    {U'a', "A3.3 6.5 3.3 3.5 0 360 M6.6 3 L6.6 10"},
    {U'b', "M0 0 L0 10 A3.3 6.5 3.3 3.5 180 540"},
    {U'c', "A3.4 6.5 3.4 3.5 45 315"},
    {U'd', "A3.3 6.5 3.3 3.5 0 360 M6.6 0 L6.6 10"},
    {U'e', "M0 6.5 L6.8 6.5 A3.4 6.5 3.4 3.5 0 -315"},
    {U'f', "M1.6 10 L1.6 2.4 A3.6 2.4 2 2 180 300 M0 3.6 L4.2 3.6"},
    {U'g', "A3.3 6.5 3.3 3.5 0 360 M6.6 3 L6.6 10.8 A3.3 10.8 3.3 2.4 0 160"},
    {U'h', "M0 0 L0 10 M0 6.2 A3.2 6.2 3.2 3.2 180 360 L6.4 10"},
    {U'i', "M0 3 L0 10 D0 0.6"},
    {U'j', "M1.6 3 L1.6 11 A0 11 1.6 2.1 0 130 D1.6 0.6"},
    {U'k', "M0 0 L0 10 M5.4 3 L0 7.4 M2.1 5.8 L5.8 10"},
    {U'l', "M0 0 L0 10"},
    {U'm', "M0 3 L0 10 M0 5.8 A2.45 5.8 2.45 2.8 180 360 L4.9 10 M4.9 5.8 A7.35 5.8 2.45 2.8 180 360 L9.8 10"},
    {U'n', "M0 3 L0 10 M0 6.2 A3.2 6.2 3.2 3.2 180 360 L6.4 10"},
    {U'o', "A3.45 6.5 3.45 3.5 0 360"},
    {U'p', "M0 3 L0 13.2 A3.3 6.5 3.3 3.5 180 540"},
    {U'q', "A3.3 6.5 3.3 3.5 0 360 M6.6 3 L6.6 13.2"},
    {U'r', "M0 3 L0 10 M0 6.6 A3.4 6.6 3.4 3.6 180 290"},
    {U's', "A2.9 4.75 2.7 1.75 -25 -270 A2.9 8.25 2.9 1.75 -90 155"},
    {U't', "M1.7 0.6 L1.7 8.4 A3.5 8.4 1.8 1.6 180 90 L4.6 10 M0 3.4 L4.2 3.4"},
    {U'u', "M0 3 L0 6.8 A3.2 6.8 3.2 3.2 180 0 M6.4 3 L6.4 10"},
    {U'v', "M0 3 L3 10 L6 3"},
    {U'w', "M0 3 L2.2 10 L4.4 4.2 L6.6 10 L8.8 3"},
    {U'x', "M0 3 L5.6 10 M5.6 3 L0 10"},
    {U'y', "M0 3 L3.1 9.8 M6.2 3 L2.7 11.6 L2 12.8 L0.5 13.1"},
    {U'z', "M0 3 L5.6 3 L0 10 L5.6 10"},
    {U'ł', "M1.4 0 L1.4 10 M0 6.4 L3 3.8"},
    {U'Ł', "M1.4 0 L1.4 10 L7 10 M0 6.2 L3.4 3.8"},

    {U'0', "A3.3 5 3.3 5 0 360"},
    {U'1', "M0 2.4 L2.8 0 L2.8 10"},
    {U'2', "A3.2 3.1 3 3.1 195 385 L0 10 L6.6 10"},
    {U'3', "A3.1 2.5 2.8 2.5 205 450 A3.1 7.5 3.2 2.5 270 520"},
    {U'4', "M5 10 L5 0 L0 7 L6.8 7"},
    {U'5', "M6 0 L1.2 0 L0.8 4.4 A3.3 6.7 3.3 3.3 -135 150"},
    {U'6', "A3.3 6.7 3.3 3.3 0 360 M0.1 6 L4.2 0"},
    {U'7', "M0 0 L6.6 0 L2.4 10"},
    {U'8', "A3.3 2.45 2.8 2.45 0 360 A3.3 7.45 3.25 2.55 0 360"},
    {U'9', "A3.3 3.3 3.3 3.3 0 360 M6.5 4 L2.4 10"},

    {U'.', "D0 9.8"},
    {U',', "M0.5 9.6 L-0.4 11.6"},
    {U':', "D0 4 D0 9.8"},
    {U'!', "M0 0 L0 6.8 D0 9.8"},
    {U'?', "A3 2.9 3 2.9 195 425 L3 6.4 L3 7 D3 9.8"},
    {U'-', "M0 6.2 L3.6 6.2"},
    {U'+', "M0 5.6 L6 5.6 M3 2.6 L3 8.6"},
    {U'(', "A4.2 5 3.6 6.3 122 238"},
    {U')', "A-1.2 5 3.6 6.3 58 -58"},
    {U'/', "M0 11 L5 -1"},
    {U'\'', "M0 0 L0 3"},
    {U'©', "A5 5 5 5 0 360 A5 5 2.4 2.5 45 315"},
    {U'·', "D0 5.8"},
};

enum class Mark { None, Acute, Dot, Ogonek };
struct Composite {
  char32_t code, base;
  Mark mark;
};
// Each base needs an entry in kGlyphs, or t.at throws while the table is being built.
constexpr Composite kComposites[] = {
    {U'ą', U'a', Mark::Ogonek}, {U'ć', U'c', Mark::Acute}, {U'ę', U'e', Mark::Ogonek}, {U'ń', U'n', Mark::Acute},
    {U'ó', U'o', Mark::Acute},  {U'ś', U's', Mark::Acute}, {U'ź', U'z', Mark::Acute},  {U'ż', U'z', Mark::Dot},
    {U'Ą', U'A', Mark::Ogonek}, {U'Ć', U'C', Mark::Acute}, {U'Ę', U'E', Mark::Ogonek}, {U'Ń', U'N', Mark::Acute},
    {U'Ó', U'O', Mark::Acute},  {U'Ś', U'S', Mark::Acute}, {U'Ź', U'Z', Mark::Acute},  {U'Ż', U'Z', Mark::Dot},
};

struct Glyph {
  std::vector<Segment> segments;  // font units, left edge at 0
  float width = 0;
  float kern = 0;  // moved by this much toward the letter before (a hook reaching under it)
};

// Gathers points in stroke and turns them into segments whenever a stroke ends. The width it
// returns spans the centre lines only, not the thickness they are later drawn with.
Glyph parseGlyph(const char* path) {
  Glyph glyph;
  std::vector<Point> stroke;
  // A run of n points gives n - 1 segments, and a single point gives one of zero length, which the
  // round ends turn into a dot. An empty run adds nothing, so flushing twice in a row is harmless.
  auto flush = [&] {
    for (std::size_t i = 1; i < stroke.size(); ++i)
      glyph.segments.push_back({stroke[i - 1].x, stroke[i - 1].y, stroke[i].x, stroke[i].y});
    if (stroke.size() == 1) glyph.segments.push_back({stroke[0].x, stroke[0].y, stroke[0].x, stroke[0].y});
    stroke.clear();
  };
  const char* p = path;
  // strtof skips the spaces before a number and reports where it stopped, which leaves p just
  // behind the number.
  auto number = [&] {
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    p = end;
    return v;
  };
  while (*p) {
    const char command = *p++;
    if (command == ' ') continue;
    if (command == 'M' || command == 'D') {
      flush();
      // Declarators are initialised in order, so x is read before y; as two arguments of one call
      // the reads would have no fixed order.
      const float x = number(), y = number();
      stroke.push_back({x, y});
      if (command == 'D') flush();
    } else if (command == 'L') {
      const float x = number(), y = number();
      stroke.push_back({x, y});
    } else if (command == 'A') {
      const float cx = number(), cy = number(), rx = number(), ry = number();
      const float from = number(), to = number();
      // One chord for about 8 degrees: a full circle gets 360 / 8 = 45, and a short arc still gets
      // 4.
      const int steps = std::max(4, static_cast<int>(std::fabs(to - from) / 8.0f));
      for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * toF(i) / toF(steps)) * kPi / 180.0f;
        const Point q{cx + rx * std::cos(a), cy + ry * std::sin(a)};
        // An arc that starts within 0.05 of the pen continues the stroke, and its first point is
        // dropped as a duplicate. Otherwise the old stroke ends, so no line is drawn across. In S
        // both arcs meet at (3.5, 5) and join; in 8 the first ends at (6.1, 2.45) and the second
        // starts at (6.55, 7.45), so they stay apart.
        if (i == 0 && !stroke.empty()) {
          const Point last = stroke.back();
          if (std::fabs(last.x - q.x) > 0.05f || std::fabs(last.y - q.y) > 0.05f) {
            flush();
          } else {
            continue;
          }
        }
        stroke.push_back(q);
      }
    }
  }
  // The last stroke has no command after it to close it.
  flush();
  // The path must have given at least one segment, or the width would come out as -2e9. For the
  // comma x runs from -0.4 to 0.5, so it moves right by 0.4 and is 0.9 wide.
  float minX = 1e9f, maxX = -1e9f;
  for (const Segment& s : glyph.segments) {
    minX = std::min({minX, s.ax, s.bx});
    maxX = std::max({maxX, s.ax, s.bx});
  }
  for (Segment& s : glyph.segments) {
    s.ax -= minX;
    s.bx -= minX;
  }
  glyph.width = maxX - minX;
  return glyph;
}

// Expects a glyph already shifted to 0, as the marks are placed from its width. The width itself
// stays as it was, so an accented letter is spaced like its base. Marks on capitals have negative
// y and therefore rise above capTop.
void addMark(Glyph& glyph, Mark mark, bool capital) {
  const float c = glyph.width * 0.5f;
  switch (mark) {
    case Mark::Acute:
      if (capital)
        glyph.segments.push_back({c - 0.6f, -1.2f, c + 1.4f, -3.0f});
      else
        glyph.segments.push_back({c - 0.6f, 1.8f, c + 1.4f, -0.2f});
      break;
    case Mark::Dot: {
      const float y = capital ? -2.0f : 0.8f;
      glyph.segments.push_back({c, y, c, y});
      break;
    }
    case Mark::Ogonek: {
      // The hook hangs from the baseline near the right edge. For A, 7.2 wide, it starts at x =
      // 6.8 and its tip ends at 7.6, slightly past the width.
      const float r = glyph.width - 0.4f;
      glyph.segments.push_back({r, 10.0f, r - 1.0f, 11.3f});
      glyph.segments.push_back({r - 1.0f, 11.3f, r - 0.6f, 12.6f});
      glyph.segments.push_back({r - 0.6f, 12.6f, r + 0.8f, 12.9f});
      break;
    }
    case Mark::None: break;
  }
}

// The table is built on the first call and kept until the program ends, so references into it stay
// valid. Plain glyphs must come first, because each composite starts as a copy of its base.
const std::map<char32_t, Glyph>& glyphs() {
  static const std::map<char32_t, Glyph> table = [] {
    std::map<char32_t, Glyph> t;
    for (const GlyphSource& g : kGlyphs) t[g.code] = parseGlyph(g.path);
    t[U'j'].kern = 1.4f;
    t[U','].kern = 0.6f;
    for (const Composite& c : kComposites) {
      Glyph g = t.at(c.base);
      addMark(g, c.mark, c.base >= U'A' && c.base <= U'Z');
      t[c.code] = g;
    }
    return t;
  }();
  return table;
}

// The lead byte tells how many bytes follow and holds the top bits; each further byte adds six.
// For ł, C5 82, that is 5 and 2: 5 * 64 + 2 = 0x142. The input is expected to be well formed; a
// sequence cut off by the end of the text stops there.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t c = b;
    int extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07U;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0FU;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1FU;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3FU);
    out.push_back(c);
  }
  return out;
}

constexpr float kSpaceWidth = 3.6f;
constexpr float kLetterGap = 2.2f;

}  // namespace

// The pen runs in font units and is scaled by k only on output. Characters missing from the table
// are skipped without advancing it.
TextShape layoutText(std::string_view text, float x, float capTop, float capHeight, float tracking, float slant) {
  TextShape shape;
  const float k = capHeight / 10.0f;
  float pen = 0;
  bool first = true;
  for (char32_t c : decodeUtf8(text)) {
    if (c == U' ') {
      pen += kSpaceWidth + tracking;
      continue;
    }
    const auto it = glyphs().find(c);
    if (it == glyphs().end()) continue;
    // The gap goes before every glyph but the first, so the width has no gap at its end.
    if (!first) pen += kLetterGap + tracking - it->second.kern;
    first = false;
    for (const Segment& s : it->second.segments) {
      // The lean is measured from the baseline, which stays put: with slant 0.08 a capital's top
      // moves 0.8 units right, and descenders move left.
      auto px = [&](float gx, float gy) { return x + (pen + gx + slant * (10.0f - gy)) * k; };
      shape.segments.push_back({px(s.ax, s.ay), capTop + s.ay * k, px(s.bx, s.by), capTop + s.by * k});
    }
    pen += it->second.width;
  }
  shape.width = pen * k;
  return shape;
}

// Runs the real layout, so measuring cannot drift from drawing. Slant is not counted in the width.
float textWidth(std::string_view text, float capHeight, float tracking) {
  return layoutText(text, 0, 0, capHeight, tracking).width;
}

// Each pixel takes the distance to its nearest segment and is painted once, so joints and
// crossings do not darken when opacity is below 1.
void strokeSegments(Layer& layer, const std::vector<Segment>& segments, float halfWidth, const ColourField& colour,
                    float opacity) {
  if (segments.empty()) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Segment& s : segments) {
    x0 = std::min({x0, s.ax, s.bx});
    x1 = std::max({x1, s.ax, s.bx});
    y0 = std::min({y0, s.ay, s.by});
    y1 = std::max({y1, s.ay, s.by});
  }
  // The extra 1.5 pixels leave room for the soft edge outside the stroke.
  const float m = halfWidth + 1.5f;
  paintPixels(layer, toInt(x0 - m), toInt(y0 - m), toInt(x1 + m) + 1, toInt(y1 + m) + 1, [&](float px, float py) {
    float d = 1e9f;
    for (const Segment& s : segments) {
      // A pixel outside this box is more than m away from the segment, so the exact distance is
      // not needed.
      if (px < std::min(s.ax, s.bx) - m || px > std::max(s.ax, s.bx) + m || py < std::min(s.ay, s.by) - m ||
          py > std::max(s.ay, s.by) + m)
        continue;
      d = std::min(d, distanceToSegment(px, py, s.ax, s.ay, s.bx, s.by));
    }
    const float a = coverageFromDistance(d - halfWidth) * opacity;
    if (a <= 0.0f) return Rgba{};
    return Rgba{colour(px, py), a};
  });
}

void strokeSegments(Layer& layer, const std::vector<Segment>& segments, float halfWidth, Colour colour,
                    float opacity) {
  strokeSegments(layer, segments, halfWidth, [colour](float, float) { return colour; }, opacity);
}

void drawLabel(Layer& layer, std::string_view text, float centreX, float capTop, const LabelStyle& given) {
  LabelStyle style = given;
  const float natural = textWidth(text, style.capHeight, style.tracking) + 2.0f * style.outline;
  // Only the letters shrink; outline and shadow keep their pixel sizes. With natural 400 and
  // maxWidth 316 the scale is 0.79, so a capHeight of 11 becomes 8.69 and the top moves down by
  // 1.155.
  if (style.maxWidth > 0.0f && natural > style.maxWidth) {
    const float scale = style.maxWidth / natural;
    // Must come before capHeight is scaled, as it needs the original height.
    capTop += style.capHeight * (1.0f - scale) * 0.5f;
    style.capHeight *= scale;
    style.halfWidth *= scale;
  }
  // Measured again because the scaling above may have changed the width.
  const float w = textWidth(text, style.capHeight, style.tracking);
  const TextShape shape = layoutText(text, centreX - w * 0.5f, capTop, style.capHeight, style.tracking, style.slant);
  if (style.shadow > 0.0f) {
    std::vector<Segment> moved = shape.segments;
    for (Segment& s : moved) {
      s.ax += style.shadow;
      s.bx += style.shadow;
      s.ay += style.shadow;
      s.by += style.shadow;
    }
    // As wide as the outlined letter, so the shadow matches the whole shape and not just its face.
    strokeSegments(layer, moved, style.halfWidth + style.outline, style.shadowColour, style.shadowOpacity);
  }
  if (style.outline > 0.0f) strokeSegments(layer, shape.segments, style.halfWidth + style.outline, style.outlineColour);
  if (style.fill)
    strokeSegments(layer, shape.segments, style.halfWidth, style.fill);
  else
    strokeSegments(layer, shape.segments, style.halfWidth, style.colour);
}

}  // namespace tavo::art

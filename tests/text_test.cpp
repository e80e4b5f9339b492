/*
 * Checks text drawing by pixel comparison. A test paints a known background, copies the surface,
 * draws, and then takes the number and the bounding box of the pixels that differ. Text reaches
 * the renderer directly or through a Canvas, and the renderer is built either from the installed
 * fonts or from one named file. FaceMetrics opens such a file a second time with FreeType, so pen
 * positions can be predicted without asking the renderer. Tests that depend on one particular face
 * skip when it is not installed.
 */
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "font_needs.h"
#include "platform/canvas.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace tavo {
namespace {

// A background in which every pixel differs from its neighbours, so any write shows.
void fillPattern(Surface& s) {
  // The mask clears the top bit of red, green and blue, so no background pixel is 0xFFFF and white
  // can be counted as drawn text. The low four bits survive it, and steps of 7 and 13 both change
  // them, so neighbours stay different.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.row(y)[x] = static_cast<std::uint16_t>((x * 7 + y * 13) & 0x7BEF);
  // Drops whatever was dirty so far, so a later dirty check speaks of the drawing under test.
  s.takeDirtyRects();
}

struct Changes {
  int count = 0;
  // Starts inside out, so the first differing pixel sets all four sides. With no difference it
  // stays that way, and the box means nothing while count is 0.
  Rect box{kSurfaceWidth, kSurfaceHeight, 0, 0};
};

// The loops are bounded by the size of `before`, so both surfaces must have the same size.
Changes changesBetween(const Surface& before, const Surface& after) {
  Changes c;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ++c.count;
        c.box.left = std::min(c.box.left, x);
        c.box.top = std::min(c.box.top, y);
        // Right and bottom are exclusive: a single changed pixel at (5, 7) gives the box {5, 7, 6,
        // 8}.
        c.box.right = std::max(c.box.right, x + 1);
        c.box.bottom = std::max(c.box.bottom, y + 1);
      }
  return c;
}

// Shared edges count as inside. The inverted box of an empty Changes passes too, so check the
// count first.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The game's texts are Arial, drawn with the metric-compatible Liberation Sans.
TEST(TextRenderer, ArialIsDrawnWithLiberationSans) {
  auto text = makeTextRenderer();
  if (const std::string missing = testing::missingFace(*text, {"Liberation Sans", 13, false}, "Liberation Sans",
                                                       "fonts-liberation2");
      !missing.empty())
    GTEST_SKIP() << missing;
  // Asks by the name the game uses, whereas the skip above asks for Liberation Sans itself. With
  // the face installed, a different substitute for Arial therefore fails instead of skipping.
  for (bool bold : {false, true}) EXPECT_EQ(text->faceFamily({"Arial", 13, bold}), "Liberation Sans") << bold;
}

// Heights and widths of Liberation Sans.
TEST(TextRenderer, CellHeightMatchesRequestedHeight) {
  auto text = makeTextRenderer();
  if (const std::string missing = testing::missingFace(*text, {"Arial", 13, false}, "Liberation Sans", "fonts-liberation2");
      !missing.empty())
    GTEST_SKIP() << missing;
  for (const FontSpec& font : {FontSpec{"Arial", 13, false}, FontSpec{"Arial", 15, false},
                               FontSpec{"Arial", 15, true}, FontSpec{"Arial", 25, false},
                               FontSpec{"Arial", 25, true}, FontSpec{"Arial", 40, false}}) {
    // At height 40 the estimate would be 7 * 40 * 55 / 100 = 154 pixels, so exactly that width
    // would betray the fallback.
    const TextExtent extent = text->measure(font, "0000000");
    EXPECT_LE(std::abs(extent.height - font.height), 1) << font.height << (font.bold ? " bold" : "");
    // A real face, not the estimate: digits of Arial are 0.556 em wide, the estimate 0.55 cell.
    EXPECT_NE(extent.width, static_cast<int>(7 * font.height * 55 / 100)) << font.height;
  }
}

TEST(TextRenderer, WidthGrowsWithHeightAndWeight) {
  auto text = makeTextRenderer();
  EXPECT_GT(text->measure({"Arial", 25, false}, "0000000").width,
            text->measure({"Arial", 15, false}, "0000000").width);
  EXPECT_GT(text->measure({"Arial", 15, true}, "Tavo dla Windows").width,
            text->measure({"Arial", 15, false}, "Tavo dla Windows").width);
  EXPECT_EQ(text->measure({"Arial", 15, false}, "").width, 0);
}

TEST(TextRenderer, ClearStyleTextTouchesOnlyItsBoxAndMarksItDirty) {
  auto text = makeTextRenderer();
  Surface surface;
  fillPattern(surface);
  const Surface before = surface;
  Canvas canvas(surface, *text);
  canvas.brushStyle = BrushStyle::Clear;
  canvas.fontColour = {255, 255, 255};
  canvas.font = {"Arial", 25, false};
  const std::string score = "0012345";
  canvas.textOut(100, 50, score);
  // The box comes from the canvas's own measuring, which ties drawing to measuring: ink outside
  // the measured extent fails the test.
  const Rect box{100, 50, 100 + canvas.textWidth(score), 50 + canvas.textHeight(score)};

  const Changes c = changesBetween(before, surface);
  // Stops here when nothing was drawn, because the box check below would pass on an empty result.
  ASSERT_GT(c.count, 50);
  EXPECT_TRUE(inside(c.box, box));
  // The letters are strokes: most of their cell keeps the background.
  EXPECT_LT(c.count, box.width() * box.height() / 2);
  // Fully covered pixels take exactly the font colour.
  int white = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) white += surface.pixel(x, y) == 0xFFFF;
  EXPECT_GT(white, 0);

  std::vector<Rect> dirty = surface.takeDirtyRects();
  ASSERT_FALSE(dirty.empty());
  // Builds the union of the dirty rectangles. They cover whole tile columns and so may exceed the
  // changed pixels, which is why the test asks for containment and not equality.
  Rect covered = dirty.front();
  for (const Rect& r : dirty) {
    covered.left = std::min(covered.left, r.left);
    covered.top = std::min(covered.top, r.top);
    covered.right = std::max(covered.right, r.right);
    covered.bottom = std::max(covered.bottom, r.bottom);
  }
  EXPECT_TRUE(inside(c.box, covered));
}

TEST(TextRenderer, PolishLettersHaveTheirOwnGlyphs) {
  auto text = makeTextRenderer();
  const FontSpec font{"Arial", 15, false};
  const TextExtent line = text->measure(font, "Zwiększa się ilość");
  EXPECT_GT(line.width, text->measure(font, "Zwiększa").width);
  EXPECT_LE(std::abs(line.height - 15), 1);

  // Draws each text at the same spot of its own black surface, so any difference between two
  // results comes from the glyphs.
  const auto render = [&](const char* utf8) {
    Surface s;
    s.fill(0);
    text->draw(s, 10, 10, font, {255, 255, 255}, utf8);
    return s;
  };
  Surface blank;
  blank.fill(0);
  const Surface missing = render("\xEE\x80\x80");  // a private-use code point: no glyph
  for (const auto& [polish, plain] : std::vector<std::pair<const char*, const char*>>{
           {"ę", "e"}, {"ś", "s"}, {"ł", "l"}, {"ć", "c"}, {"Ż", "Z"}}) {
    // Three comparisons: something is drawn, the accent is not dropped, and the result is not what
    // a character without a glyph gives.
    const Surface drawn = render(polish);
    EXPECT_GT(changesBetween(blank, drawn).count, 0) << polish;
    EXPECT_GT(changesBetween(render(plain), drawn).count, 0) << polish;
    EXPECT_GT(changesBetween(missing, drawn).count, 0) << polish;
  }
}

TEST(TextRenderer, ClipsAtTheSurfaceEdgesAndSurvivesBadInput) {
  auto text = makeTextRenderer();
  const FontSpec font{"Arial", 25, true};
  Surface surface;
  fillPattern(surface);
  const Surface before = surface;

  // Off the surface altogether, however far: nothing changes.
  text->draw(surface, -100000, 10, font, {255, 255, 255}, "abc");
  text->draw(surface, 10, 100000, font, {255, 255, 255}, "abc");
  text->draw(surface, 10, -100000, font, {255, 255, 255}, std::string(5000, 'W'));
  text->draw(surface, 10, 10, font, {255, 255, 255}, "");
  EXPECT_EQ(changesBetween(before, surface).count, 0);

  // Across an edge: only the part on the surface is drawn, at its place.
  text->draw(surface, 600, 470, font, {255, 255, 255}, std::string(400, 'W'));
  // The pattern is still untouched at this point, so `before` serves as the reference for the edge
  // cases too.
  const Changes edge = changesBetween(before, surface);
  EXPECT_GT(edge.count, 0);
  EXPECT_GE(edge.box.left, 600);
  EXPECT_GE(edge.box.top, 470);
  text->draw(surface, -30, 200, font, {255, 255, 255}, "WWWWWWWWWW");
  // The earlier text starts at 600, so a change in column 0 can come only from this line, whose
  // start at -30 is cut off.
  EXPECT_EQ(changesBetween(before, surface).box.left, 0);

  // Malformed UTF-8, an embedded NUL and absurd heights are drawn or measured, never fatal.
  for (const std::string& bad : {std::string("\xFF\xFE\xC3"), std::string("ab\0cd", 5),
                                std::string("\xE2\x82"), std::string("\xF4\x90\x80\x80")}) {
    // The inputs are invalid lead bytes, a NUL inside a string of explicit length 5, a three-byte
    // sequence cut short, and a sequence encoding 0x110000, just past the last code point.
    const TextExtent e = text->measure(font, bad);
    EXPECT_GE(e.width, 0);
    text->draw(surface, 300, 300, font, {0, 0, 0}, bad);
  }
  // Text ends at the NUL: the five bytes measure the same as "ab".
  EXPECT_EQ(text->measure(font, std::string("ab\0cd", 5)).width, text->measure(font, "ab").width);
  for (int height : {0, -20, 100000}) {
    const TextExtent e = text->measure({"Arial", height, false}, "Tavo");
    EXPECT_GT(e.height, 0) << height;
    text->draw(surface, 0, 0, {"Arial", height, false}, {255, 0, 0}, "Tavo");
  }
}

// A face file's own metrics in font units, read by FreeType without hinting or bitmaps.
class FaceMetrics {
 public:
  // If either call fails face_ is null, so ok() covers both. The metric methods use face_
  // unchecked and need ok() first.
  explicit FaceMetrics(const char* path) {
    if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, path, 0, &face_) != 0) face_ = nullptr;
  }
  // The face goes before its library, because FT_Done_FreeType also destroys the faces still open
  // in it.
  ~FaceMetrics() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FaceMetrics(const FaceMetrics&) = delete;
  FaceMetrics& operator=(const FaceMetrics&) = delete;
  bool ok() const { return face_ != nullptr; }
  // FreeType gives the descender as a negative number, so subtracting adds the depth: 1000 and
  // -200 make 1200.
  int cellUnits() const { return face_->ascender - face_->descender; }
  int ascenderUnits() const { return face_->ascender; }
  FT_UInt index(char32_t cp) const { return FT_Get_Char_Index(face_, cp); }
  long advance(FT_UInt glyph) const {
    FT_Fixed a = 0;
    FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &a);
    return a;
  }
  // FT_KERNING_UNSCALED keeps the result in font units, like the advances it is added to. A face
  // without a kerning table gives 0.
  long kerning(FT_UInt left, FT_UInt right) const {
    FT_Vector k{0, 0};
    if (FT_HAS_KERNING(face_)) FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &k);
    return k.x;
  }
  long leftBearing(FT_UInt glyph) const {
    return FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) == 0 ? face_->glyph->metrics.horiBearingX : 0;
  }
  // The pen of each letter of a line, in font units from its start, and the line's advance.
  std::vector<long> pens(std::string_view text, long* total) const {
    // One entry per code point, not per byte. With advances 500 and 600 and a kerning of -20, the
    // pens are 0 and 480 and the total is 1080.
    std::vector<long> at;
    long pen = 0;
    FT_UInt previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const FT_UInt glyph = index(utf8::next(text, pos));
      // Kerning is added before the pen is stored, so it moves the second letter of a pair. Glyph
      // 0 stands for both the line start and a missing glyph, and neither is kerned.
      if (previous) pen += kerning(previous, glyph);
      at.push_back(pen);
      pen += advance(glyph);
      previous = glyph;
    }
    *total = pen;
    return at;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

TEST(TextRenderer, LettersStandWhereTheFacesMetricsPutThem) {
  const char* tahoma = "/usr/share/wine/fonts/tahoma.ttf";
  if (!std::filesystem::exists(tahoma)) GTEST_SKIP() << "no Tahoma of fonts-wine";
  FaceMetrics face(tahoma);
  ASSERT_TRUE(face.ok());
  auto text = makeTextRendererFromFile(tahoma);
  const std::vector<std::string> lines = {"Pierwsze miejsce na liście najlepszych!", "Twój wynik: 00001234",
                                          "Podaj swoje imię", "Opcje"};
  // The pixels of a font unit, from the width of every line at once, which is their advances
  // rounded up at the end: right to a hundredth of a pixel over the letters of one line.
  std::string all;
  for (const std::string& line : lines) all += line;
  long allUnits = 0;
  face.pens(all, &allUnits);
  for (const int height : {11, 13, 16}) {
    const FontSpec font{"Tahoma", height, false};
    // Rounding up makes the width up to one pixel too large, so taking off 0.5 leaves at most half
    // a pixel of error over all the lines together.
    const double scale = (text->measure(font, all).width - 0.5) / static_cast<double>(allUnits);
    const auto px = [scale](long units) { return static_cast<double>(units) * scale; };
    const int ascent = static_cast<int>(std::ceil(px(face.ascenderUnits())));
    for (const std::string& line : lines) {
      SCOPED_TRACE(std::to_string(height) + " px: " + line);
      Surface s;
      s.fill(0xFFFF);
      constexpr int kLeft = 20, kTop = 20;
      text->draw(s, kLeft, kTop, font, {0, 0, 0}, line);
      const auto inked = [&](int x, int y) { return s.pixel(x, y) < rgb565(224, 224, 224); };
      long units = 0;
      const std::vector<long> pens = face.pens(line, &units);
      EXPECT_LE(std::abs(text->measure(font, line).width - px(units)), 1.0);
      std::size_t letter = 0;
      // `pos` counts bytes and `letter` counts code points. The increment sits in the loop header
      // so that `continue` still runs it: "ś" moves pos by two and letter by one, which keeps
      // pens[letter] in step.
      for (std::size_t pos = 0; pos < line.size(); ++letter) {
        if (utf8::next(line, pos) != U'j') continue;
        // The hook of "j" below the baseline, where the letters before it in these lines have
        // no ink from the pen of the letter before it on.
        const FT_UInt j = face.index(U'j');
        const double start = kLeft + px(pens[letter] + face.leftBearing(j));
        // Needs a letter before the j, which each j in these lines has.
        const int from = kLeft + static_cast<int>(px(pens[letter - 1]));
        const int to = kLeft + static_cast<int>(px(pens[letter] + face.advance(j))) + 1;
        int first = -1;
        // Scans column by column below the baseline, so the first hit is the leftmost ink of the
        // hook.
        for (int x = from; x <= to && first < 0; ++x)
          for (int y = kTop + ascent + 1; y < kTop + height && first < 0; ++y)
            if (inked(x, y)) first = x;
        ASSERT_GE(first, 0) << "no hook of the j at letter " << letter;
        // A start of 31.6 lies in column 31, and columns 30 to 32 are accepted.
        EXPECT_LE(std::abs(first - std::floor(start)), 1.0) << "the j at letter " << letter << " starts at " << first
                                                           << ", its metrics say " << start;
      }
    }
  }
}

TEST(TextRenderer, MissingFontFallsBackToEstimateAndDrawsNothing) {
  auto text = makeTextRendererFromFile("/nonexistent/tavo-no-such-font.ttf");
  const TextExtent extent = text->measure({"Arial", 20, false}, "Zwiększa");
  EXPECT_GT(extent.width, 0);
  // Without a face the requested height comes back unchanged, and the width still grows with the
  // text, so layout keeps working.
  EXPECT_EQ(extent.height, 20);
  EXPECT_GT(text->measure({"Arial", 20, false}, "Zwiększa się").width, extent.width);

  Surface surface;
  fillPattern(surface);
  const Surface before = surface;
  Canvas canvas(surface, *text);
  canvas.brushStyle = BrushStyle::Clear;
  canvas.font = {"Arial", 20, false};
  canvas.textOut(10, 10, "Zwiększa się ilość");
  EXPECT_EQ(changesBetween(before, surface).count, 0);
  EXPECT_FALSE(surface.anyDirty());
}

}  // namespace
}  // namespace tavo

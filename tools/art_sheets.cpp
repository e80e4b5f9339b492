// tavo-art-sheets OUTDIR [PICTUREDIR]: contact sheets of the built-in pictures, for judging the
// art; with PICTUREDIR, of the files <name>.bmp found there instead (an artist's replacements or
// the generator's output). Writes OUTDIR/<name>.bmp for every picture (each pattern on mid grey, where transparent black
// shows as grey, with its number beside it; small sheets scaled up), OUTDIR/BALL_COLOURS.bmp
// (the resting and faceless ball in the ten derived colours and the joker), OUTDIR/BALL_SYMBOLS.bmp
// (the resting ball of every colour with its colour symbol), OUTDIR/ICONS.bmp (the application
// icon at every size, on a light and a dark ground) and OUTDIR/MOCKUP.bmp (a playing screen with
// a 10 × 10 board put together from the pictures, its text written with the game's own fonts).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/app_icon.h"
#include "platform/resources.h"
#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "view/ball_colours.h"

namespace {

using tavo::Picture;
using tavo::Rgb;

constexpr Rgb kGrey{128, 128, 128};

// A 3 × 5 pixel font for the pattern numbers.
const char* glyphRows(char c) {
  switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001010010010";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    default: return nullptr;
  }
}

void drawText(Picture& p, int x, int y, const std::string& text, Rgb colour, int scale) {
  for (char c : text) {
    const char* rows = glyphRows(c);
    if (rows) {
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i)
          if (rows[j * 3 + i] == '1')
            for (int v = 0; v < scale; ++v)
              for (int u = 0; u < scale; ++u) {
                const int px = x + i * scale + u, py = y + j * scale + v;
                if (px >= 0 && py >= 0 && px < p.width() && py < p.height()) p.setPixel(px, py, colour);
              }
    }
    x += 4 * scale;
  }
}

std::string gPictureDir;

std::optional<Picture> builtin(const std::string& name) {
  if (gPictureDir.empty()) return tavo::decodeBmp(tavo::builtinResource(name));
  std::ifstream in(gPictureDir + "/" + name + ".bmp", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return tavo::decodeBmp(bytes);
}

// Draws pattern `index` of `sheet` (pattern height h) at (x, y), scaled; with `transparent`
// exactly-black pixels are skipped.
void drawPattern(Picture& out, const Picture& sheet, int h, int index, int x, int y, int scale, bool transparent) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < sheet.width(); ++i) {
      const int sy = index * h + j;
      if (sy >= sheet.height()) return;
      const Rgb c = sheet.pixel(i, sy);
      if (transparent && c == Rgb{0, 0, 0}) continue;
      for (int v = 0; v < scale; ++v)
        for (int u = 0; u < scale; ++u) {
          const int px = x + i * scale + u, py = y + j * scale + v;
          if (px >= 0 && py >= 0 && px < out.width() && py < out.height()) out.setPixel(px, py, c);
        }
    }
}

void fill(Picture& p, int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = std::max(y0, 0); y < std::min(y1, p.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, p.width()); ++x) p.setPixel(x, y, c);
}

struct SheetLayout {
  const char* name;
  int patternHeight;  // 0: the whole picture
  int columns;
  int scale;
  bool transparent;
};

constexpr SheetLayout kSheets[] = {
    {"BITMAP_TLO", 0, 1, 1, false},    {"BITMAP_KRATKA", 44, 4, 3, false}, {"BITMAP_BOMBA", 40, 11, 2, true},
    {"BITMAP_BONUSY", 30, 4, 2, true}, {"BITMAP_PASEK", 0, 1, 3, true},    {"BITMAP_MYSZ", 40, 2, 3, true},
    {"BITMAP_KULKI", 40, 22, 2, true}, {"BITMAP_JOKER", 40, 22, 2, true},  {"BITMAP_WCZ", 0, 1, 2, false},
    {"BITMAP_ABOUT", 0, 1, 1, false},  {"BITMAP_UWAGA", 0, 1, 6, true},   {"BITMAP_PYTANIE", 0, 1, 6, true},
    {"BITMAP_SYMBOLE", 14, 10, 6, true},
};

Picture contactSheet(const Picture& sheet, const SheetLayout& layout) {
  const int h = layout.patternHeight > 0 ? layout.patternHeight : sheet.height();
  const int count = sheet.height() / h;
  const int columns = std::min(layout.columns, count);
  const int rows = (count + columns - 1) / columns;
  const int cellW = sheet.width() * layout.scale + 8, cellH = h * layout.scale + 14;
  Picture out(columns * cellW + 8, rows * cellH + 8);
  fill(out, 0, 0, out.width(), out.height(), kGrey);
  for (int p = 0; p < count; ++p) {
    const int x = 8 + (p % columns) * cellW, y = 8 + (p / columns) * cellH;
    drawPattern(out, sheet, h, p, x, y + 8, layout.scale, layout.transparent);
    if (count > 1) drawText(out, x, y, std::to_string(p), Rgb{255, 255, 255}, 1);
  }
  return out;
}


Picture recoloured(const Picture& master, int rule) {
  Picture p = master;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, recolour(p.pixel(x, y), rule));
  return p;
}

// The ball in every colour on the plain and the tinted squares, and a row of frames per colour.
Picture ballColours(const Picture& kulki, const Picture& joker, const Picture& tiles) {
  const int frames[] = {88, 72, 2, 30, 120, 140, 158, 180, 210, 220, 246, 252};
  constexpr int kScale = 2;
  const int cell = 44 * kScale + 6;
  Picture out(8 + cell * 12, 8 + cell * 11);
  fill(out, 0, 0, out.width(), out.height(), kGrey);
  for (int colour = 0; colour <= 10; ++colour) {
    const Picture sheet = colour == 10 ? joker : recoloured(kulki, colour);
    for (int f = 0; f < 12; ++f) {
      const int x = 8 + f * cell, y = 8 + colour * cell;
      drawPattern(out, tiles, 44, f < 4 ? f : 0, x, y, kScale, false);
      drawPattern(out, sheet, 40, frames[f], x + 2 * kScale, y + 2 * kScale, kScale, true);
    }
  }
  return out;
}

// Text as the game writes it: the game's renderer draws it white on black into a scratch
// surface, whose brightness then serves as the coverage of the colour over the picture.
class TextPainter {
 public:
  TextPainter() : text_(tavo::makeTextRenderer()) {}

  int width(const tavo::FontSpec& font, const std::string& text) { return text_->measure(font, text).width; }

  void draw(Picture& out, int x, int y, const tavo::FontSpec& font, Rgb colour, const std::string& text) {
    const tavo::TextExtent extent = text_->measure(font, text);
    scratch_.fill(0);
    text_->draw(scratch_, 0, 0, font, Rgb{255, 255, 255}, text);
    for (int j = 0; j < std::min(extent.height + 4, scratch_.height()); ++j)
      for (int i = 0; i < std::min(extent.width + 4, scratch_.width()); ++i) {
        const int a = tavo::green565(scratch_.pixel(i, j));
        const int px = x + i, py = y + j;
        if (a == 0 || px < 0 || py < 0 || px >= out.width() || py >= out.height()) continue;
        const Rgb under = out.pixel(px, py);
        auto blend = [a](int fg, int bg) { return static_cast<std::uint8_t>((fg * a + bg * (255 - a) + 127) / 255); };
        out.setPixel(px, py, {blend(colour.r, under.r), blend(colour.g, under.g), blend(colour.b, under.b)});
      }
  }

 private:
  std::unique_ptr<tavo::TextRenderer> text_;
  tavo::Surface scratch_;
};

// The colour symbol the game can draw over a ball: pattern `colour` at ball-left + 24, ball-top + 24.
void drawSymbol(Picture& out, const Picture& symbols, int colour, int ballLeft, int ballTop, int scale = 1) {
  drawPattern(out, symbols, 14, colour, ballLeft + 24 * scale, ballTop + 24 * scale, scale, true);
}

// The resting ball of every colour on a plain square with its symbol, large and at its size.
Picture ballSymbols(const Picture& kulki, const Picture& tiles, const Picture& symbols) {
  constexpr int kScale = 3;
  const int cell = 44 * kScale + 8;
  Picture out(8 + cell * 10, 8 + cell + 44 + 16);
  fill(out, 0, 0, out.width(), out.height(), kGrey);
  for (int colour = 0; colour < 10; ++colour) {
    const Picture sheet = recoloured(kulki, colour);
    for (int scale : {kScale, 1}) {
      const int x = 8 + colour * cell + (scale == 1 ? 44 : 0), y = scale == 1 ? 8 + cell + 8 : 8;
      drawPattern(out, tiles, 44, 0, x, y, scale, false);
      drawPattern(out, sheet, 40, 88, x + 2 * scale, y + 2 * scale, scale, true);
      drawSymbol(out, symbols, colour, x + 2 * scale, y + 2 * scale, scale);
    }
  }
  return out;
}

// The application icon at every size over a light and a dark ground, at its size and, for the
// small ones, enlarged four times.
Picture iconSheet() {
  const Rgb grounds[] = {{236, 236, 240}, {48, 48, 64}};
  int width = 8;
  for (int size : tavo::art::kAppIconSizes) width += size + 8;
  Picture out(width + 2 * (4 * 48 + 8), 2 * (256 + 8) + 8);
  fill(out, 0, 0, out.width(), out.height(), kGrey);
  auto paint = [&](const tavo::art::RgbaImage& icon, int x, int y, int scale, Rgb ground) {
    fill(out, x, y, x + icon.width * scale, y + icon.height * scale, ground);
    for (int j = 0; j < icon.height * scale; ++j)
      for (int i = 0; i < icon.width * scale; ++i) {
        const std::uint8_t* p = &icon.pixels[(static_cast<std::size_t>(j / scale) * icon.width + i / scale) * 4];
        auto over = [&](int fg, int bg) { return static_cast<std::uint8_t>((fg * p[3] + bg * (255 - p[3]) + 127) / 255); };
        out.setPixel(x + i, y + j, {over(p[0], ground.r), over(p[1], ground.g), over(p[2], ground.b)});
      }
  };
  for (int g = 0; g < 2; ++g) {
    int x = 8;
    const int y = 8 + g * (256 + 8);
    for (int size : tavo::art::kAppIconSizes) {
      paint(tavo::art::drawAppIcon(size), x, y + 256 - size, 1, grounds[g]);
      x += size + 8;
    }
    for (int size : {16, 32, 48}) {
      paint(tavo::art::drawAppIcon(size), x, y + 256 - 4 * size, 4, grounds[g]);
      x += 4 * size + 8;
    }
  }
  return out;
}

struct Ball {
  int column, row, colour, pattern;  // colour 0..9, 10 joker, 11 bomb
  int tile = 0;
};

Picture mockup(const Picture& tlo, const Picture& tiles, const Picture& kulki, const Picture& joker,
               const Picture& bombs, const Picture& buttons, const Picture& pasek, const Picture& mysz,
               const Picture* symbols) {
  Picture out = tlo;
  TextPainter text;
  std::vector<Picture> sheets;
  for (int c = 0; c < 10; ++c) sheets.push_back(recoloured(kulki, c));
  sheets.push_back(joker);
  // The largest board, 10 × 10: x 136 … 575, y 19 … 458.
  const int lastColumn = 9, lastRow = 9;
  const int boardLeft = 334 - 22 * lastColumn, boardTop = 217 - 22 * lastRow;
  const Ball balls[] = {
      {0, 0, 0, 88},   {1, 0, 1, 88},  {4, 0, 2, 110 + 9}, {9, 0, 3, 88},  {2, 1, 4, 88},   {3, 1, 4, 88},
      {4, 1, 4, 88},   {5, 1, 4, 88},  {0, 2, 5, 160},     {7, 2, 6, 88},  {3, 3, 7, 215, 3}, {5, 3, 8, 88},
      {6, 3, 9, 88},   {1, 4, 10, 88}, {4, 4, 11, 22},     {8, 4, 0, 140}, {2, 5, 1, 72},   {3, 6, 2, 30},
      {6, 6, 5, 88},   {7, 7, 3, 185}, {0, 9, 6, 88},      {4, 9, 8, 88},  {9, 9, 9, 88},   {5, 5, 0, 88, 2},
      {1, 7, 7, 10},   {9, 5, 4, 88},  {8, 8, 6, 88},      {2, 9, 7, 88},  {0, 5, 9, 88},   {9, 7, 5, 88},
  };
  for (int y = 0; y <= lastRow; ++y)
    for (int x = 0; x <= lastColumn; ++x)
      drawPattern(out, tiles, 44, 0, boardLeft + 44 * x, boardTop + 44 * y, 1, false);
  drawPattern(out, tiles, 44, 1, boardLeft + 44 * 6, boardTop + 44 * 5, 1, false);  // under the pointer
  for (const Ball& b : balls) {
    const int x = boardLeft + 44 * b.column, y = boardTop + 44 * b.row;
    drawPattern(out, tiles, 44, b.tile, x, y, 1, false);
    if (b.colour == 11) {
      drawPattern(out, bombs, 40, b.pattern, x + 2, y + 2, 1, true);
    } else {
      drawPattern(out, sheets[b.colour], 40, b.pattern, x + 2, y + 2, 1, true);
      if (symbols && b.colour < 10) drawSymbol(out, *symbols, b.colour, x + 2, y + 2);
    }
  }
  // Flames beside a blast, as the game draws them on empty squares.
  drawPattern(out, bombs, 40, 31, boardLeft + 44 * 6 + 2, boardTop + 44 * 8 + 2, 1, true);
  drawPattern(out, bombs, 40, 36, boardLeft + 44 * 7 + 2, boardTop + 44 * 6 + 2, 1, true);
  // Preview: three balls, two unused slots.
  const int preview[] = {2, 10, 5};
  for (int i = 0; i < 5; ++i) {
    drawPattern(out, tiles, 44, 0, 587, 19 + 44 * i, 1, false);
    if (i < 3) {
      drawPattern(out, sheets[preview[i]], 40, 88, 589, 21 + 44 * i, 1, true);
      if (symbols && preview[i] < 10) drawSymbol(out, *symbols, preview[i], 589, 21 + 44 * i);
    } else {
      drawPattern(out, mysz, 40, 1, 589, 21 + 44 * i, 1, true);
    }
  }
  // Streak 4: the bottom 78 rows of the meter.
  const int lit = 78;
  for (int j = 0; j < lit; ++j)
    for (int i = 0; i < 33; ++i) out.setPixel(593 + i, 459 - lit + j, pasek.pixel(i, 196 - lit + j));
  // The score box and the bonus counts, as the game writes them.
  const tavo::FontSpec scoreFont{"Arial", 25, false}, smallFont{"Arial", 15, false}, commentFont{"Arial", 15, true};
  const int scoreWidth = text.width(scoreFont, "0000000");
  fill(out, 64 - scoreWidth / 2 - 6, 50, 64 + scoreWidth / 2 + 6, 75, Rgb{0, 0, 0});
  text.draw(out, 64 - scoreWidth / 2, 50, scoreFont, Rgb{255, 255, 255}, "0012345");
  // Slot, picture, count (0 none); the two timers show the widest counts.
  const int rows[][3] = {{0, 0, 3}, {1, 17, 1}, {2, 4, 2}, {3, 18, 4}, {4, 5, 12}, {5, 2, 100}, {6, 1, 15}, {7, 10, 0}};
  for (const auto& r : rows) {
    const int top = 90 + 40 * r[0];
    drawPattern(out, buttons, 30, r[1], 17, top, 1, true);
    if (r[2] > 0) {
      const std::string count = "X" + std::to_string(r[2]);
      text.draw(out, 105 - text.width(smallFont, count), top + 7, smallFont, Rgb{255, 255, 255}, count);
    }
  }
  const std::string comment = "Świetnie! Żółta linia: +120 punktów";
  text.draw(out, 320 - text.width(commentFont, comment) / 2, 462, commentFont, Rgb{255, 255, 0}, comment);
  drawPattern(out, mysz, 40, 0, boardLeft + 44 * 6 + 20, boardTop + 44 * 5 + 18, 1, true);
  return out;
}

bool writeBmp(const std::string& path, const Picture& p) {
  const auto bytes = tavo::encodeBmp(p);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: tavo-art-sheets OUTDIR [PICTUREDIR]\n");
    return 2;
  }
  if (argc == 3) gPictureDir = argv[2];
  const std::string dir = argv[1];
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  int failures = 0;
  auto save = [&](const std::string& name, const Picture& p) {
    if (!writeBmp(dir + "/" + name + ".bmp", p)) {
      std::fprintf(stderr, "tavo-art-sheets: cannot write %s/%s.bmp\n", dir.c_str(), name.c_str());
      ++failures;
    }
  };
  for (const SheetLayout& layout : kSheets) {
    const auto picture = builtin(layout.name);
    if (!picture) {
      std::fprintf(stderr, "tavo-art-sheets: no built-in picture %s\n", layout.name);
      ++failures;
      continue;
    }
    save(layout.name, contactSheet(*picture, layout));
  }
  const auto tlo = builtin("BITMAP_TLO"), tiles = builtin("BITMAP_KRATKA"), kulki = builtin("BITMAP_KULKI");
  const auto joker = builtin("BITMAP_JOKER"), bombs = builtin("BITMAP_BOMBA"), buttons = builtin("BITMAP_BONUSY");
  const auto pasek = builtin("BITMAP_PASEK"), mysz = builtin("BITMAP_MYSZ"), symbols = builtin("BITMAP_SYMBOLE");
  if (tlo && tiles && kulki && joker && bombs && buttons && pasek && mysz) {
    save("BALL_COLOURS", ballColours(*kulki, *joker, *tiles));
    if (symbols) save("BALL_SYMBOLS", ballSymbols(*kulki, *tiles, *symbols));
    save("MOCKUP", mockup(*tlo, *tiles, *kulki, *joker, *bombs, *buttons, *pasek, *mysz, symbols ? &*symbols : nullptr));
  }
  save("ICONS", iconSheet());
  return failures == 0 ? 0 : 1;
}

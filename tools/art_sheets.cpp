// tavo-art-sheets OUTDIR [PICTUREDIR]: contact sheets of the built-in pictures, for judging the
// art; with PICTUREDIR, of the files <name>.bmp found there instead (an artist's replacements or
// the generator's output). Writes OUTDIR/<name>.bmp for every picture (each pattern on mid grey, where transparent black
// shows as grey, with its number beside it; small sheets scaled up), OUTDIR/BALL_COLOURS.bmp
// (the resting and faceless ball in the ten derived colours and the joker) and
// OUTDIR/MOCKUP.bmp (a playing screen put together from the pictures).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/picture.h"
#include "view/ball_colours.h"

namespace {

using tavo::Picture;
using tavo::Rgb;

constexpr Rgb kGrey{128, 128, 128};

// A 3 × 5 pixel font for pattern numbers and the mock-up's stand-in text.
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
    case 'X': return "101101010101101";
    case '+': return "000010111010000";
    case '-': return "000000111000000";
    case '!': return "010010010000010";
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

int textWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 4 * scale - scale; }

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
    {"BITMAP_ABOUT", 0, 1, 1, false},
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

struct Ball {
  int column, row, colour, pattern;  // colour 0..9, 10 joker, 11 bomb
  int tile = 0;
};

Picture mockup(const Picture& tlo, const Picture& tiles, const Picture& kulki, const Picture& joker,
               const Picture& bombs, const Picture& buttons, const Picture& pasek, const Picture& mysz) {
  Picture out = tlo;
  std::vector<Picture> sheets;
  for (int c = 0; c < 10; ++c) sheets.push_back(recoloured(kulki, c));
  sheets.push_back(joker);
  // A 9 × 9 board.
  const int lastColumn = 8, lastRow = 8;
  const int boardLeft = 334 - 22 * lastColumn, boardTop = 217 - 22 * lastRow;
  const Ball balls[] = {
      {0, 0, 0, 88},   {1, 0, 1, 88},  {4, 0, 2, 110 + 9}, {8, 0, 3, 88},  {2, 1, 4, 88},   {3, 1, 4, 88},
      {4, 1, 4, 88},   {5, 1, 4, 88},  {0, 2, 5, 160},     {7, 2, 6, 88},  {3, 3, 7, 215, 3}, {5, 3, 8, 88},
      {6, 3, 9, 88},   {1, 4, 10, 88}, {4, 4, 11, 22},     {8, 4, 0, 140}, {2, 5, 1, 72},   {3, 6, 2, 30},
      {6, 6, 5, 88},   {7, 7, 3, 185}, {0, 8, 6, 88},      {4, 8, 8, 88},  {8, 8, 9, 88},   {5, 5, 0, 88, 2},
      {1, 7, 7, 10},
  };
  for (int y = 0; y <= lastRow; ++y)
    for (int x = 0; x <= lastColumn; ++x)
      drawPattern(out, tiles, 44, 0, boardLeft + 44 * x, boardTop + 44 * y, 1, false);
  drawPattern(out, tiles, 44, 1, boardLeft + 44 * 6, boardTop + 44 * 5, 1, false);  // under the pointer
  for (const Ball& b : balls) {
    const int x = boardLeft + 44 * b.column, y = boardTop + 44 * b.row;
    drawPattern(out, tiles, 44, b.tile, x, y, 1, false);
    if (b.colour == 11)
      drawPattern(out, bombs, 40, b.pattern, x + 2, y + 2, 1, true);
    else
      drawPattern(out, sheets[b.colour], 40, b.pattern, x + 2, y + 2, 1, true);
  }
  // Flames beside a blast, as the game draws them on empty squares.
  drawPattern(out, bombs, 40, 31, boardLeft + 44 * 6 + 2, boardTop + 44 * 8 + 2, 1, true);
  drawPattern(out, bombs, 40, 36, boardLeft + 44 * 7 + 2, boardTop + 44 * 6 + 2, 1, true);
  // Preview: three balls, two unused slots.
  const int preview[] = {2, 10, 5};
  for (int i = 0; i < 5; ++i) {
    drawPattern(out, tiles, 44, 0, 587, 19 + 44 * i, 1, false);
    if (i < 3)
      drawPattern(out, sheets[preview[i]], 40, 88, 589, 21 + 44 * i, 1, true);
    else
      drawPattern(out, mysz, 40, 1, 589, 21 + 44 * i, 1, true);
  }
  // Streak 4: the bottom 78 rows of the meter.
  const int lit = 78;
  for (int j = 0; j < lit; ++j)
    for (int i = 0; i < 33; ++i) out.setPixel(593 + i, 459 - lit + j, pasek.pixel(i, 196 - lit + j));
  // Score box and bonus rows with stand-in text (the game writes Arial there).
  fill(out, 64 - 42 - 6, 50, 64 + 42 + 6, 75, Rgb{0, 0, 0});
  drawText(out, 24, 53, "0012345", Rgb{255, 255, 255}, 4 - 1);
  const int rows[][2] = {{0, 0}, {1, 17}, {2, 4}, {3, 18}, {4, 5}, {5, 2}, {6, 1}, {7, 10}};
  for (const auto& r : rows) {
    const int top = 90 + 40 * r[0];
    drawPattern(out, buttons, 30, r[1], 17, top, 1, true);
    if (r[0] < 7) {
      std::string text = std::to_string(r[0] == 5 ? 17 : r[0] + 1);
      text.insert(text.begin(), 'X');
      drawText(out, 105 - textWidth(text, 2), top + 7 + 1, text, Rgb{255, 255, 255}, 2);
    }
  }
  const std::string comment = "+120";
  drawText(out, 320 - textWidth(comment, 2) / 2, 465, comment, Rgb{255, 255, 0}, 2);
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
  const auto pasek = builtin("BITMAP_PASEK"), mysz = builtin("BITMAP_MYSZ");
  if (tlo && tiles && kulki && joker && bombs && buttons && pasek && mysz) {
    save("BALL_COLOURS", ballColours(*kulki, *joker, *tiles));
    save("MOCKUP", mockup(*tlo, *tiles, *kulki, *joker, *bombs, *buttons, *pasek, *mysz));
  }
  return failures == 0 ? 0 : 1;
}

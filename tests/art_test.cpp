// The built-in pictures: sizes, transparency, the ball sheets' faces and frames, the colour
// symbols and the application icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "art/app_icon.h"
#include "platform/resources.h"
#include "platform/picture.h"

namespace tavo {
namespace {

// A picture that cannot be decoded is reported by name and comes back empty, so the caller never
// dereferences an empty optional.
Picture builtinPicture(const std::string& name) {
  auto picture = decodeBmp(builtinResource(name));
  EXPECT_TRUE(picture) << name;
  return picture ? *picture : Picture();
}

// Black marks the transparent pixels of the sheets, so the tests count whatever is not black as
// drawn.
constexpr Rgb kBlack{0, 0, 0};

// Patterns are stacked from top to bottom: pattern 88 of height 40 fills rows 3520 to 3559.
int opaquePixels(const Picture& sheet, int pattern, int height) {
  int n = 0;
  for (int y = pattern * height; y < (pattern + 1) * height; ++y)
    for (int x = 0; x < sheet.width(); ++x) n += sheet.pixel(x, y) != kBlack;
  return n;
}

// Pixels whose colour differs by more than `tolerance` in some channel.
int differingPixels(const Picture& sheet, int a, int b, int tolerance) {
  int n = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Rgb p = sheet.pixel(x, a * 40 + y), q = sheet.pixel(x, b * 40 + y);
      // A pixel counts once however many channels differ, and a difference equal to the tolerance
      // does not count.
      n += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance;
    }
  return n;
}

TEST(BuiltinPictures, HaveTheirLayoutSizes) {
  // The heights are whole numbers of patterns: 10560 is 264 balls of 40, 1760 is 44 bombs of 40,
  // 600 is 20 pictures of 30 and 140 is 10 symbols of 14.
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"BITMAP_TLO", 640, 480},   {"BITMAP_KRATKA", 44, 176}, {"BITMAP_BOMBA", 40, 1760},  {"BITMAP_BONUSY", 92, 600},
      {"BITMAP_PASEK", 33, 196},  {"BITMAP_MYSZ", 40, 80},    {"BITMAP_KULKI", 40, 10560}, {"BITMAP_JOKER", 40, 10560},
      {"BITMAP_WCZ", 340, 171},   {"BITMAP_ABOUT", 400, 300}, {"BITMAP_UWAGA", 32, 32},    {"BITMAP_PYTANIE", 32, 32},
      {"BITMAP_SYMBOLE", 14, 140},
  };
  for (const auto& c : cases) {
    const Picture p = builtinPicture(c.name);
    EXPECT_EQ(p.width(), c.width) << c.name;
    EXPECT_EQ(p.height(), c.height) << c.name;
  }
}

TEST(BuiltinPictures, BallSheetsSurviveEveryRecolouringAndBurstToNothing) {
  for (const char* name : {"BITMAP_KULKI", "BITMAP_JOKER"}) {
    const Picture sheet = builtinPicture(name);
    ASSERT_EQ(sheet.height(), 10560);
    int tooDark = 0;
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x) {
        const Rgb c = sheet.pixel(x, y);
        // Stricter than being non-black: (1, 40, 40) is drawn but still counts as too dark,
        // because every channel of a drawn pixel must be at least 2.
        if (c != kBlack && (c.r < 2 || c.g < 2 || c.b < 2)) ++tooDark;
      }
    EXPECT_EQ(tooDark, 0) << name;
    // Pattern 263 ends the vanishing row and may keep at most 4 specks, while the resting ball
    // must cover more than 900 of its 1600 pixels.
    EXPECT_LE(opaquePixels(sheet, 263, 40), 4) << name;
    EXPECT_GT(opaquePixels(sheet, 88, 40), 900) << name;
    // Every frame keeps a transparent surround in its corners.
    for (int p = 0; p < 264; ++p) EXPECT_EQ(sheet.pixel(0, p * 40), kBlack) << name << " pattern " << p;
  }
}

TEST(BuiltinPictures, RestingRedBallHasWhiteEyesDarkDetailsAndTheMasterBody) {
  const Picture sheet = builtinPicture("BITMAP_KULKI");
  int white = 0, dark = 0;
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = 88 * 40; y < 89 * 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Rgb c = sheet.pixel(x, y);
      // Transparent pixels are skipped first; otherwise they would count as dark details and could
      // become the most common colour.
      if (c == kBlack) continue;
      white += c == Rgb{255, 255, 255};
      dark += c.r <= 12 && c.g <= 12 && c.b <= 12;
      ++counts[{c.r, c.g, c.b}];
    }
  EXPECT_GE(white, 20);
  EXPECT_GE(dark, 10);
  // The body colour is the most common colour of the ball.
  const auto mode = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // Stops the test when no pixel is drawn, since the end iterator must not be dereferenced below.
  ASSERT_NE(mode, counts.end());
  const auto [r, g, b] = mode->first;
  EXPECT_NEAR(r, 255, 4);
  EXPECT_NEAR(g, 105, 6);
  EXPECT_NEAR(b, 105, 6);
}

TEST(BuiltinPictures, BallAnimationsEndAtTheRestingPicture) {
  // Rows are 22 patterns long, so the one from 44 ends at 65 and the one from 66 at 87. Up to 40
  // pixels may differ from the resting picture by more than 40 in a channel.
  const Picture sheet = builtinPicture("BITMAP_KULKI");
  // The last frame of the face forming and of every idle row, and the calmed excited face.
  for (int last : {43, 65, 87, 131, 153, 175, 197, 241}) EXPECT_LE(differingPixels(sheet, last, 88, 40), 40) << last;
  // The faceless picture differs from the face at rest.
  EXPECT_GT(differingPixels(sheet, 72, 88, 40), 60);
}

TEST(BuiltinPictures, TransparentSheetsHaveAClearSurround) {
  const struct {
    const char* name;
    int height;
  } cases[] = {{"BITMAP_BOMBA", 40},   {"BITMAP_BONUSY", 30},  {"BITMAP_MYSZ", 40},
               {"BITMAP_UWAGA", 32},   {"BITMAP_PYTANIE", 32}, {"BITMAP_SYMBOLE", 14}};
  for (const auto& c : cases) {
    const Picture sheet = builtinPicture(c.name);
    for (int p = 0; p < sheet.height() / c.height; ++p) {
      // Three corners are checked for every pattern. The top left is left out because the pointer
      // has to be drawn there.
      const int top = p * c.height, bottom = top + c.height - 1, right = sheet.width() - 1;
      EXPECT_EQ(sheet.pixel(right, top), kBlack) << c.name << " " << p;
      EXPECT_EQ(sheet.pixel(right, bottom), kBlack) << c.name << " " << p;
      EXPECT_EQ(sheet.pixel(0, bottom), kBlack) << c.name << " " << p;
    }
  }
  // The pointer's hot spot is its top-left pixel; its last row and column stay clear.
  const Picture mouse = builtinPicture("BITMAP_MYSZ");
  EXPECT_NE(mouse.pixel(0, 0), kBlack);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(mouse.pixel(39, i), kBlack);
    EXPECT_EQ(mouse.pixel(i, 39), kBlack);
  }
}

// Transparent pixels that cannot be reached from the picture's border through other transparent
// pixels: holes in the drawing, where a dark detail came out exactly black.
int enclosedTransparentPixels(const Picture& p) {
  const int w = p.width(), h = p.height();
  std::vector<char> reached(static_cast<std::size_t>(w) * h, 0);
  std::vector<std::pair<int, int>> todo;
  // Marks a pixel when it is queued, not when it is taken out, so each one enters the list at most
  // once and the loop below ends. Drawn pixels and places outside the picture stop the spread.
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || p.pixel(x, y) != kBlack) return;
    char& r = reached[static_cast<std::size_t>(y) * w + x];
    if (!r) {
      r = 1;
      todo.emplace_back(x, y);
    }
  };
  // The fill starts from all four borders, so a clear area cut off from one side still counts as
  // outside if it touches another.
  for (int i = 0; i < w; ++i) {
    visit(i, 0);
    visit(i, h - 1);
  }
  for (int j = 0; j < h; ++j) {
    visit(0, j);
    visit(w - 1, j);
  }
  // Only the four direct neighbours are followed: a clear pixel that meets the outside just at a
  // corner counts as a hole.
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    visit(x + 1, y);
    visit(x - 1, y);
    visit(x, y + 1);
    visit(x, y - 1);
  }
  int holes = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) holes += p.pixel(x, y) == kBlack && !reached[static_cast<std::size_t>(y) * w + x];
  return holes;
}

TEST(BuiltinPictures, MessageIconsAreWholeShapesFillingTheirSquare) {
  for (const char* name : {"BITMAP_UWAGA", "BITMAP_PYTANIE"}) {
    const Picture icon = builtinPicture(name);
    EXPECT_EQ(enclosedTransparentPixels(icon), 0) << name;
    // Integer division makes the bound 409, so at least 410 of the 1024 pixels must be drawn.
    EXPECT_GT(opaquePixels(icon, 0, 32), 32 * 32 * 2 / 5) << name;
  }
}

TEST(BuiltinPictures, ColourSymbolsAreWhiteAndDifferInShape) {
  const Picture sheet = builtinPicture("BITMAP_SYMBOLE");
  ASSERT_EQ(sheet.height(), 140);
  std::vector<std::vector<bool>> masks(10);
  for (int i = 0; i < 10; ++i) {
    int white = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) {
        const Rgb c = sheet.pixel(x, i * 14 + y);
        // Keeps only whether a pixel is drawn, 196 flags a symbol, so differences in shade cannot
        // help to tell two symbols apart.
        masks[i].push_back(c != kBlack);
        white += c == Rgb{255, 255, 255};
      }
    EXPECT_GE(white, 8) << "symbol " << i;
  }
  // Told apart by shape alone: any two coverage masks differ in a good number of pixels.
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) {
      int differing = 0;
      for (std::size_t k = 0; k < masks[a].size(); ++k) differing += masks[a][k] != masks[b][k];
      EXPECT_GE(differing, 14) << "symbols " << a << " and " << b;
    }
}

// Pixels are stored row by row in four bytes with alpha last: (2, 1) in a 16-pixel icon is byte
// (16 + 2) * 4 + 3 = 75.
std::uint8_t alphaAt(const art::RgbaImage& icon, int x, int y) {
  return icon.pixels[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3];
}

TEST(AppIcon, IsRoundWithASoftTransparentEdgeAtEverySize) {
  for (int size : art::kAppIconSizes) {
    const art::RgbaImage icon = art::drawAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // An assertion rather than an expectation, because alphaAt indexes the pixels without a check
    // of its own.
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * size * 4);
    const int last = size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(alphaAt(icon, x, y), 0) << size << " at " << x << "," << y;
    EXPECT_EQ(alphaAt(icon, size / 2, size / 2), 255) << size;
    int partial = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) partial += alphaAt(icon, x, y) > 0 && alphaAt(icon, x, y) < 255;
    // The bound grows with the icon: a 16-pixel icon needs at least 16 partly transparent pixels.
    EXPECT_GE(partial, size) << size << ": the rim is anti-aliased";
  }
}

TEST(AppIcon, TheSixteenPixelIconHasTwoEyesAndAGrinOnClearSkin) {
  const art::RgbaImage icon = art::drawAppIcon(16);
  // The weights add up to 1000, so the result stays within 0 to 255. Alpha is ignored.
  const auto luma = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * 4;
    return (299 * icon.pixels[i] + 587 * icon.pixels[i + 1] + 114 * icon.pixels[i + 2]) / 1000;
  };
  struct Feature {
    const char* name;
    int x0, y0, x1, y1;  // pixels x0..x1-1, y0..y1-1
    bool dark;
  } const features[] = {
      {"left eye", 5, 4, 7, 7, true},     {"right eye", 9, 4, 11, 7, true},
      {"between the eyes", 7, 4, 9, 7, false}, {"beside the eyes", 3, 5, 5, 7, false},
      {"cheeks", 4, 7, 12, 9, false},     {"grin", 5, 9, 11, 11, true},
      {"chin", 6, 12, 10, 13, false},
  };
  // Dark features must stay below 40 and skin above 60, so a value in between fails either way and
  // the contrast is at least 22.
  for (const Feature& f : features)
    for (int y = f.y0; y < f.y1; ++y)
      for (int x = f.x0; x < f.x1; ++x)
        if (f.dark)
          EXPECT_LT(luma(x, y), 40) << f.name << " at " << x << "," << y;
        else
          EXPECT_GT(luma(x, y), 60) << f.name << " at " << x << "," << y;
}

TEST(AppIcon, SizesOutsideTheRangeGiveNothing) {
  // Negative sizes matter because their square is positive: -1 would ask for one pixel if only the
  // product were checked. 1 << 30 squared does not fit an int.
  for (int size : {0, -1, -256, art::kMaxAppIconSize + 1, 1 << 30}) {
    const art::RgbaImage icon = art::drawAppIcon(size);
    EXPECT_EQ(icon.width, 0) << size;
    EXPECT_TRUE(icon.pixels.empty()) << size;
  }
  // The smallest size that is accepted gives one pixel of four bytes.
  EXPECT_EQ(art::drawAppIcon(1).pixels.size(), 4U);
}

}  // namespace
}  // namespace tavo

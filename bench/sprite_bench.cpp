// Sprite sheets: deriving the ball colours, reading the colour cache, drawing patterns.
#include <stdlib.h>

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/image_list.h"
#include "view/ball_colours.h"
#include "view/colour_cache.h"
#include "view/sprite_sheets.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// A red ball sheet like the real one: in every 40 x 40 band a ball of about (255, 105, 105)
// on black, with white eyes and near-black details; the size shrinks along a row of frames.
Picture redBallSheet() {
  Picture sheet(kBallSheetWidth, kBallSheetHeight);
  for (int band = 0; band < kBallSheetHeight / 40; ++band) {
    const double radius = 6.0 + (band % 22) * 0.6;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const double dx = x - 19.5, dy = y - 19.5;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > radius) continue;
        Rgb c{255, static_cast<std::uint8_t>(105 - d), static_cast<std::uint8_t>(105 - d)};
        if (std::abs(dy + 5) < 3 && (std::abs(dx - 6) < 3 || std::abs(dx + 6) < 3)) c = {255, 255, 255};
        if (std::abs(dy - 7) < 1 && std::abs(dx) < 8) c = {8, 8, 8};
        sheet.setPixel(x, band * 40 + y, c);
      }
    }
  }
  return sheet;
}

void BM_DeriveNineColours(benchmark::State& state) {
  const Picture master = redBallSheet();
  for (auto _ : state) {
    for (int colour = 1; colour < kBallColourCount; ++colour) {
      Picture picture = master;
      recolourPicture(picture, colour);
      benchmark::DoNotOptimize(picture.bytes().data());
    }
  }
}
BENCHMARK(BM_DeriveNineColours)->Unit(benchmark::kMillisecond);

struct CacheFolder {
  fs::path path;
  CacheFolder() {
    std::string name = (fs::temp_directory_path() / "tavo-sprite-bench-XXXXXX").string();
    if (::mkdtemp(name.data())) path = name;
    ensureColourCacheFolder(path);
    Picture master = redBallSheet();
    for (int colour = 0; colour < kBallColourCount; ++colour) {
      Picture picture = master;
      recolourPicture(picture, colour);
      writeColourCache(colourCacheFile(path, colour), picture);
    }
  }
  ~CacheFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

void BM_ReadTenCacheFiles(benchmark::State& state) {
  const CacheFolder cache;
  for (auto _ : state) {
    for (int colour = 0; colour < kBallColourCount; ++colour) {
      auto picture = readColourCache(colourCacheFile(cache.path, colour));
      if (!picture) state.SkipWithError("cache file unreadable");
      benchmark::DoNotOptimize(picture);
    }
  }
}
BENCHMARK(BM_ReadTenCacheFiles)->Unit(benchmark::kMillisecond);

// A whole second start: the six Obr sheets, the ten cache files and the joker.
void BM_LoadSpriteSheetsFromCache(benchmark::State& state) {
  const CacheFolder cache;
  ImageList obr, obrkul;
  for (auto _ : state) {
    loadSpriteSheets(obr, obrkul, cache.path);
    benchmark::DoNotOptimize(obrkul[9].picture.bytes().data());
  }
}
BENCHMARK(BM_LoadSpriteSheetsFromCache)->Unit(benchmark::kMillisecond);

// 804 transparent 40 x 40 patterns, a few of them clipped at the edges.
void BM_Draw804Patterns(benchmark::State& state) {
  ImageItem item;
  item.patternHeight = 40;
  item.transparent = true;
  item.picture = redBallSheet();
  item.buildDrawable();
  Surface surface;
  for (auto _ : state) {
    for (int i = 0; i < 804; ++i)
      item.draw(surface, (i * 37) % 660 - 20, (i * 53) % 500 - 20, i % 264);
    benchmark::DoNotOptimize(surface.row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Draw804Patterns)->Unit(benchmark::kMicrosecond);

void BM_BuildBallDrawable(benchmark::State& state) {
  ImageItem item;
  item.patternHeight = 40;
  item.transparent = true;
  item.picture = redBallSheet();
  for (auto _ : state) {
    item.buildDrawable();
    benchmark::DoNotOptimize(item.drawableBytes());
  }
}
BENCHMARK(BM_BuildBallDrawable)->Unit(benchmark::kMillisecond);

// A ball sheet as the game builds it when its colour is first drawn: packed, from the rows of
// its cache file, read twice.
void BM_BuildPackedBallSheetFromTheCache(benchmark::State& state) {
  const CacheFolder cache;
  ImageList obr, obrkul;
  loadSpriteSheets(obr, obrkul, cache.path);
  buildSpriteDrawables(obr, obrkul);
  ImageItem& sheet = obrkul[3];
  for (auto _ : state) {
    sheet.releaseDrawable();
    sheet.buildDrawable();
    benchmark::DoNotOptimize(sheet.drawableBytes());
  }
  state.counters["bytes"] = static_cast<double>(sheet.drawableBytes());
}
BENCHMARK(BM_BuildPackedBallSheetFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavo

#include "view/sprite_sheets.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/folder_lock.h"
#include "platform/memory.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "view/ball_colours.h"
#include "view/colour_cache.h"

namespace tavo {

namespace {

struct SheetLayout {
  const char* name;
  const char* resource;
  int width, height, patternHeight;
  bool transparent;
};

constexpr SheetLayout kObrSheets[] = {
    {"Tlo", "BITMAP_TLO", 640, 480, 0, false},
    {"Kratki", "BITMAP_KRATKA", 44, 176, 44, false},
    {"Bomby", "BITMAP_BOMBA", 40, 1760, 40, true},
    {"Bonusy", "BITMAP_BONUSY", 92, 600, 30, true},
    {"Pasek", "BITMAP_PASEK", 33, 196, 0, true},
    {"mysz", "BITMAP_MYSZ", 40, 80, 40, true},
    {"Symbole", "BITMAP_SYMBOLE", 14, 140, 14, true},
};

constexpr const char* kMasterBallSheet = "BITMAP_KULKI";
constexpr const char* kJokerSheet = "BITMAP_JOKER";

// A built-in picture of its fixed size; one that is missing, unreadable or of another size is
// replaced by a black (wholly transparent) picture of that size, so the game still runs.
// `valid` tells which it was.
Picture builtinPicture(const ResourceLookup& resources, const char* name, int width, int height,
                       bool* valid = nullptr) {
  const std::span<const std::uint8_t> bytes = resources(name);
  std::optional<Picture> picture = decodeBmp(bytes);
  releaseBuiltinResource(bytes);
  const bool ok = picture && picture->width() == width && picture->height() == height;
  if (valid) *valid = ok;
  return ok ? std::move(*picture) : Picture(width, height);
}

Picture obrPicture(const ResourceLookup& resources, const SheetLayout& sheet) {
  Picture picture = builtinPicture(resources, sheet.resource, sheet.width, sheet.height);
  if (std::string_view(sheet.name) == "mysz") picture.setHeight(kMyszHeight);
  return picture;
}

Picture derivedBall(Picture master, int colour) {
  recolourPicture(master, colour);
  return master;
}

Picture ballPicture(const ResourceLookup& resources, const std::filesystem::path& workDir,
                    int colour) {
  if (std::optional<Picture> cached = readColourCache(colourCacheFile(workDir, colour)))
    return std::move(*cached);
  return derivedBall(
      builtinPicture(resources, kMasterBallSheet, kBallSheetWidth, kBallSheetHeight), colour);
}

std::filesystem::path absoluteOrAsIs(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute;
}

}  // namespace

void loadSpriteSheets(ImageList& obr, ImageList& obrkul, const std::filesystem::path& workDir) {
  // The pictures with words are those of the player's language.
  loadSpriteSheets(obr, obrkul, workDir,
                   [language = catalogueLanguage()](std::string_view name) { return builtinResourceIn(name, language); });
}

void loadSpriteSheets(ImageList& obr, ImageList& obrkul, const std::filesystem::path& workDir,
                      const ResourceLookup& resources) {
  obr.clear();
  obrkul.clear();

  for (const SheetLayout& sheet : kObrSheets) {
    ImageItem& item = obr.add();
    item.name = sheet.name;
    item.patternHeight = sheet.patternHeight;
    item.transparent = sheet.transparent;
    item.picture = obrPicture(resources, sheet);
    item.source = [resources, &sheet] { return obrPicture(resources, sheet); };
  }

  // The cache is found again by `source` even if the working folder changes meanwhile.
  const std::filesystem::path folder = absoluteOrAsIs(workDir);
  // The cache is written, and what killed writes left of it removed, only while its folder's
  // lock is free; while another game holds it (writing the same pictures), the colours made here
  // stay in memory.
  ensureColourCacheFolder(folder);
  const FolderLock cacheLock(colourCacheFolder(folder));
  std::optional<Picture> master;
  bool masterValid = false;
  for (int colour = 0; colour < kBallColourCount; ++colour) {
    ImageItem& item = obrkul.add();
    item.name = "kulki" + std::to_string(colour);
    ensureColourCacheFolder(folder);
    item.patternHeight = kBallPatternHeight;
    item.transparent = true;
    item.packed = true;
    item.buildWhenFirstDrawn = true;
    item.source = [resources, folder, colour] { return ballPicture(resources, folder, colour); };
    // A sheet in the cache is built from its file's rows, never held whole.
    item.rowSource = {kBallSheetWidth, kBallSheetHeight, [file = colourCacheFile(folder, colour)](const ImageItem::RowVisitor& visit) {
                   return readColourCacheRows(file, visit);
                 }};

    // Only one ball sheet is held at a time: `source` reads each again when its drawable is
    // built, which keeps the peak of the start-up low.
    const std::filesystem::path file = colourCacheFile(folder, colour);
    if (cacheLock.held()) removeLeftoverTemporaries(file);
    if (colourCacheIsUsable(file)) continue;
    if (!master)
      master = builtinPicture(resources, kMasterBallSheet, kBallSheetWidth, kBallSheetHeight,
                              &masterValid);
    Picture derived = derivedBall(*master, colour);
    // A stand-in for a master that could not be read is never cached; a sheet that could not be
    // written stays in memory.
    if (!masterValid || !cacheLock.held() || !writeColourCache(file, derived)) item.picture = std::move(derived);
    if (kindOf(file) == PathKind::Other)
      std::fprintf(stderr, "tavo: %s\n",
                   trFormat("{1} nie jest zwykłym plikiem, więc gra go nie nadpisze.", {file.string()}).c_str());
  }

  ImageItem& joker = obrkul.add();
  joker.name = "joker";
  joker.patternHeight = kBallPatternHeight;
  joker.transparent = true;
  joker.packed = true;
  joker.buildWhenFirstDrawn = true;
  joker.source = [resources] {
    return builtinPicture(resources, kJokerSheet, kBallSheetWidth, kBallSheetHeight);
  };
}

namespace {

template <typename Action>
void forEachItem(ImageList& obr, ImageList& obrkul, Action action) {
  for (ImageList* list : {&obr, &obrkul})
    for (int i = 0; i < list->count(); ++i) action((*list)[i]);
}

}  // namespace

void buildSpriteDrawables(ImageList& obr, ImageList& obrkul) {
  forEachItem(obr, obrkul, [](ImageItem& item) {
    if (item.buildWhenFirstDrawn && item.source) {
      item.releaseDrawable();  // built again from its picture when next drawn
      item.releasePicture();
      return;
    }
    item.buildDrawable();
    if (item.source) item.releasePicture();
  });
  // The released pictures leave holes between the drawables that the allocator keeps.
  returnFreedMemory();
}

void releaseBallSheetsNotInPlay(ImageList& obrkul, const std::array<std::uint8_t, kColourCount>& colourEnabled) {
  bool released = false;
  for (int colour = 0; colour < kColourCount && colour < obrkul.count(); ++colour) {
    ImageItem& sheet = obrkul[colour];
    if (colourEnabled[static_cast<std::size_t>(colour)] || !sheet.hasDrawable() || !sheet.buildWhenFirstDrawn ||
        !sheet.source)
      continue;
    sheet.releaseDrawable();
    released = true;
  }
  if (released) returnFreedMemory();
}

namespace {
void buildIfFirstDrawn(ImageItem& item) {
  if (item.hasDrawable() || !item.buildWhenFirstDrawn) return;
  item.buildDrawable();
  if (item.source) item.releasePicture();
  returnFreedMemory();
}
}  // namespace

void drawSpritePattern(ImageItem& item, Surface& surface, int x, int y, int pattern) {
  buildIfFirstDrawn(item);
  item.draw(surface, x, y, pattern);
}

void drawColourSymbol(ImageList& obr, Surface& surface, const GameOptions& options, int code, int pattern, int x,
                      int y) {
  const bool fullSize = pattern >= 22 && pattern < kVanishPattern;
  if (!colourSymbolsOn(options) || code < 1 || code > kBallColourCount || !fullSize) return;
  drawPattern(obr, obr::kSymbole, surface, x + kSymbolOffset, y + kSymbolOffset, code - 1);
}

void drawPatternInto(ImageList& list, int item, const PixelView& target, int x, int y, int pattern) {
  if (item < 0 || item >= list.count()) return;
  buildIfFirstDrawn(list[item]);
  list[item].drawInto(target, x, y, pattern);
}

void drawPattern(ImageList& list, int item, Surface& surface, int x, int y, int pattern) {
  if (item < 0 || item >= list.count()) return;
  drawSpritePattern(list[item], surface, x, y, pattern);
}

}  // namespace tavo

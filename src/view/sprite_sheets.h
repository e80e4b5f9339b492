#pragma once
// The sprite sheets of the two image lists: Obr (background, squares, bombs, bonus buttons,
// streak bar, cursor) and Obrkul (the ten ball colours and the joker).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "platform/image_list.h"
#include "rules/options.h"

namespace tavo {

// Items of the image list Obr.
namespace obr {
constexpr int kTlo = 0, kKratki = 1, kBomby = 2, kBonusy = 3, kPasek = 4, kMysz = 5;
constexpr int kSymbole = 6;  // the colour symbols, pattern i for ball colour i
}
// Obrkul items 0 ... 9 are the ball colours 0 ... 9 (cell codes 1 ... 10); item 10 the joker.
constexpr int kJokerItem = 10;
constexpr int kBallPatternHeight = 40;
// Patterns of the ball sheets: a row of 22 frames per animation kind, the resting face, the
// ball without a face, and the 22 frames of vanishing.
constexpr int kRestingPattern = 88;
constexpr int kFacelessPattern = 72;
constexpr int kVanishPattern = 242;
// Patterns of mysz: the large cursor, and the red cross of a preview slot the rules never fill.
constexpr int kCursorPattern = 0;
constexpr int kUnusedSlotPattern = 1;
// Patterns of Bomby: the resting bomb and the 22 frames of its explosion.
constexpr int kBombRestingPattern = 22;
constexpr int kExplosionPattern = 22;
// The large cursor's block, its pattern and the area of the surface it covers: 39 x 39.
constexpr int kCursorSize = 39;
// mysz is extended to this height; rows 80 ... 119 are the save area under the large cursor.
constexpr int kMyszHeight = 120;
constexpr int kCursorSaveTop = 80;

// The bytes of a built-in picture by resource name (builtinResource by default).
using ResourceLookup = std::function<std::span<const std::uint8_t>(std::string_view)>;

// Fills both lists (cleared first) at start-up: the six Obr sheets (the background with the
// labels of the player's language), the ten ball colours read
// from dane/k<i>.dat under cacheDir or derived from the master sheet and written there, and
// the joker. Every item gets a `source` that brings its picture back after it was released.
// A cache that cannot be read or written leaves the colours derived in memory; nothing throws.
void loadSpriteSheets(ImageList& obr, ImageList& obrkul, const std::filesystem::path& cacheDir);
void loadSpriteSheets(ImageList& obr, ImageList& obrkul, const std::filesystem::path& cacheDir,
                      const ResourceLookup& resources);

// Builds the drawable copy of every item and drops each picture right after its copy is built,
// so the pictures and the drawables are never all held at once.
void buildSpriteDrawables(ImageList& obr, ImageList& obrkul);

// Lets go the built ball sheets of the colours a game does not use (the title screen draws them
// all); one drawn after all is built again when first drawn.
void releaseBallSheetsNotInPlay(ImageList& obrkul, const std::array<std::uint8_t, kColourCount>& colourEnabled);

// Draws pattern p of the item, building its drawable first when it is built on first use.
void drawSpritePattern(ImageItem& item, Surface& surface, int x, int y, int pattern);
// The same by list and item index; nothing when the item is not loaded.
void drawPattern(ImageList& list, int item, Surface& surface, int x, int y, int pattern);
// The colour symbol over a ball (cell codes 1 .. 10) drawn with `pattern` at (x, y), when the
// option puts them on: in the lower right of the ball, once the ball has its full size (not
// while it grows in or vanishes). The joker keeps its pearl look.
void drawColourSymbol(ImageList& obr, Surface& surface, const GameOptions& options, int code, int pattern, int x,
                      int y);
// Where the symbol sits on its 40 x 40 ball.
constexpr int kSymbolOffset = 24;

// The same into any RGB565 buffer (a dialog's paint box), clipped to it.
void drawPatternInto(ImageList& list, int item, const PixelView& target, int x, int y, int pattern);

}  // namespace tavo

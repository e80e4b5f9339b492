#pragma once
// The game's icon: the red ball with a friendly face, with a soft transparent edge.
#include "art/png_writer.h"

namespace tavo::art {

// The sizes of the icon theme the game installs.
constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int kMaxAppIconSize = 1024;
// The size of the icon built into the game for its window (the built-in resource ICON_APP).
constexpr int kWindowIconSize = 64;

// The icon drawn at size × size pixels (each size drawn for itself, the small ones with a
// simpler, bolder face); an empty image for a size outside 1 … kMaxAppIconSize.
RgbaImage drawAppIcon(int size);

}  // namespace tavo::art

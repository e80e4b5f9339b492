#pragma once
// Text fitted into a width in pixels: broken into lines, or cut with "…".
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace tavo {

constexpr std::string_view kEllipsis = "…";

// The text broken into lines no wider than `width` at spaces (a word longer than a line is broken
// inside); line breaks in the text are kept. A text that needs more than `maxLines` lines keeps
// the first ones, the last of them ending with "…"; the rest is never laid out.
std::vector<std::string> wrapText(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width,
                                  std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// The text itself when it `fits`, else its beginning and its end, as much of each as fits, with
// "…" between them (the end keeps the larger half: it names the file). What fits must stay
// fitting when it loses characters.
using FitsTest = std::function<bool(std::string_view utf8)>;
std::string cutInMiddle(std::string_view utf8, const FitsTest& fits);

// The text cut at its end so that it and "…" after it are no wider than `width`.
std::string endedWithEllipsis(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width);
// The text itself when it is no wider than `width`, else endedWithEllipsis.
std::string fittedWithEllipsis(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width);

}  // namespace tavo

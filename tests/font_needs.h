#pragma once
// Tests written against the pixels or metrics of one face name it, and are skipped where
// fontconfig draws the family with another face (the face's package is not installed).
#include <string>

#include "platform/text.h"

namespace tavo::testing {

// Empty when text in `font` is drawn with `face`; else why the test cannot run here.
inline std::string missingFace(TextRenderer& text, const FontSpec& font, const std::string& face,
                               const std::string& package) {
  const std::string found = text.faceFamily(font);
  if (found == face) return {};
  return "needs " + face + " (" + package + ") for \"" + font.face + "\", drawn here with " +
         (found.empty() ? "no face" : found);
}

}  // namespace tavo::testing

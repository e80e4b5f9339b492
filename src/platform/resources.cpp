/*
 * Finds resources by a linear walk of the embedded table, where the first entry of a name wins;
 * the language lookup builds on the plain one, and a release acts only on spans that match an
 * entry.
 */
#include "platform/resources.h"

#include <string>

#include "platform/memory.h"

namespace tavo {

std::span<const std::uint8_t> builtinResource(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (name == r.name) return {r.begin, static_cast<std::size_t>(r.end - r.begin)};
  }
  return {};
}

std::span<const std::uint8_t> builtinResourceIn(std::string_view name, std::string_view language) {
  if (!language.empty()) {
    // "title" with "en" looks for "title_en"; an entry of zero bytes counts as absent, so the
    // plain name is used.
    const std::span<const std::uint8_t> own = builtinResource(std::string(name) + "_" + std::string(language));
    if (!own.empty()) return own;
  }
  return builtinResource(name);
}

void releaseBuiltinResource(std::span<const std::uint8_t> bytes) {
  bool embedded = false;
  // Start and size must both match: part of a resource releases nothing.
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i)
    embedded |= !bytes.empty() && bytes.data() == kEmbeddedResources[i].begin &&
                bytes.size() == static_cast<std::size_t>(kEmbeddedResources[i].end - kEmbeddedResources[i].begin);
  // Only the program file's own data may be dropped: it is a read-only mapping of the file.
  if (embedded) releaseFilePages(bytes);
}

}  // namespace tavo

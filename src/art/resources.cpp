#include "art/resources.h"

namespace tavo {

std::span<const std::uint8_t> builtinResource(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (name == r.name) return {r.begin, static_cast<std::size_t>(r.end - r.begin)};
  }
  return {};
}

}  // namespace tavo

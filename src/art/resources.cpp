#include "art/resources.h"

#include <sys/mman.h>
#include <unistd.h>

namespace tavo {

std::span<const std::uint8_t> builtinResource(std::string_view name) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (name == r.name) return {r.begin, static_cast<std::size_t>(r.end - r.begin)};
  }
  return {};
}

void releaseBuiltinResource(std::span<const std::uint8_t> bytes) {
  bool embedded = false;
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i)
    embedded |= !bytes.empty() && bytes.data() == kEmbeddedResources[i].begin &&
                bytes.size() == static_cast<std::size_t>(kEmbeddedResources[i].end - kEmbeddedResources[i].begin);
  if (!embedded) return;  // only the program file's own data may be dropped
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(page - 1);
  // The data is a read-only mapping of the program file, so dropping its pages loses nothing.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace tavo

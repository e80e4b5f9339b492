#pragma once
// Reading and writing whole files. Writes go to a temporary file in the same folder that is
// renamed over the target, so a failed or interrupted write never destroys what was there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tavo {

// At most maxBytes from the start of the file; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes);

// True when the whole content reached the disk under `path`.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tavo

#pragma once
// The settings file tavo.kfg: GameOptions followed by both stored rule profiles, 2352 bytes,
// no header or checksum.
#include <filesystem>

#include "rules/options.h"

namespace tavo {

constexpr std::size_t kSettingsFileSize = sizeof(GameOptions) + sizeof(ProfilePair);
static_assert(kSettingsFileSize == 2352);
inline constexpr const char* kSettingsFileName = "tavo.kfg";

// Defaults, then every byte the file holds (up to 2352) over them; a missing or unreadable
// file leaves the defaults. Values outside the ranges the game relies on are brought into them;
// every other byte is kept as it came, so an untouched valid file is written back unchanged.
void loadSettings(const std::filesystem::path& file, GameOptions& options, ProfilePair& stored,
                  Random& random);

// Writes all 2352 bytes through a temporary file; on failure the old file stays. True on success.
bool saveSettings(const std::filesystem::path& file, const GameOptions& options, const ProfilePair& stored);

// Brings every value the game relies on into its range; touches nothing that is already in range.
void bringIntoRange(GameOptions& options, ProfilePair& stored);

}  // namespace tavo

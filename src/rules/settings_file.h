#pragma once
// The settings file tavo.kfg: GameOptions followed by both stored rule profiles, 2352 bytes,
// no header or checksum.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "rules/options.h"

namespace tavo {

constexpr std::size_t kSettingsFileSize = sizeof(GameOptions) + sizeof(ProfilePair);
static_assert(kSettingsFileSize == 2352);
inline constexpr const char* kSettingsFileName = "tavo.kfg";

// What the start found where the settings file should be.
enum class SettingsFileState {
  Missing,     // nothing: the defaults, and the file is written when they change
  Read,        // read over the defaults
  Unreadable,  // a file that could not be read: the defaults, and the file is never replaced
  ReadOnly,    // read, but this process may not write it: it is never replaced
  NotRegular,  // a symbolic link, a folder, a FIFO, a device: the defaults, and it is left alone
};

// Defaults, then every byte the file holds (up to 2352) over them; a missing or unreadable
// file, or one that is no regular file (a link is not followed), leaves the defaults. Values
// outside the ranges the game relies on are brought into them; every other byte is kept as it
// came, so an untouched valid file (its lists in order) is written back unchanged.
SettingsFileState loadSettings(const std::filesystem::path& file, GameOptions& options, ProfilePair& stored,
                               Random& random);

// The bytes of a settings file (up to 2352; a longer file's rest is ignored) over the values given,
// then brought into range, and both best-score lists sorted (stably, by points).
void loadSettingsBytes(std::span<const std::uint8_t> bytes, GameOptions& options, ProfilePair& stored);
// The 2352 bytes of the settings file.
std::vector<std::uint8_t> settingsBytes(const GameOptions& options, const ProfilePair& stored);

// Writes all 2352 bytes through a temporary file; on failure the old file stays. True on success;
// `error` (when given) holds the errno of a failure.
bool saveSettings(const std::filesystem::path& file, const GameOptions& options, const ProfilePair& stored,
                  int* error = nullptr);

// What a write of the settings did.
struct SettingsWrite {
  // Waiting: the folder's lock could not be had in time, and the settings wait in a copy beside
  // the file for the next write (see platform/waiting_copy.h).
  enum class Result { Written, Failed, KeptUnreadable, KeptReadOnly, KeptNotRegular, Waiting };
  Result result = Result::Written;
  int error = 0;                       // the errno of a failed write
  std::filesystem::path waitingCopy;  // where they wait
};
// The settings written at exit or when they change, unless the file found at the start must be
// kept; made while the folder's lock is held. The file is read again first, and the best-score
// entries it and its waiting copies hold that `stored` lacks (another game's in the same folder)
// are merged into `stored`; the options and rules are ours. The copies taken in are removed.
SettingsWrite writeSettings(const std::filesystem::path& file, const GameOptions& options, ProfilePair& stored,
                            SettingsFileState found);
// The same, merging into a copy of `stored`.
SettingsWrite writeSettingsAtExit(const std::filesystem::path& file, const GameOptions& options,
                                  const ProfilePair& stored, SettingsFileState found);

// Merges into `stored` the best-score entries of the settings file at `file` that it lacks;
// nothing when the file cannot be read.
void mergeBestScoresOf(const std::filesystem::path& file, ProfilePair& stored);

// The settings kept as a waiting copy beside the file, when the lock cannot be had in time.
SettingsWrite keepSettingsWaiting(const std::filesystem::path& file, const GameOptions& options,
                                  const ProfilePair& stored);
// The waiting copies of the settings file taken into what was loaded from it: the best-score
// entries of every whole copy merged, and the options and rules of the newest copy written
// after the file (or when there is no file). Returns how many whole copies there were.
int foldInWaitingSettings(const std::filesystem::path& file, GameOptions& options, ProfilePair& stored);

// Brings every value the game relies on into its range; touches nothing that is already in range.
void bringIntoRange(GameOptions& options, ProfilePair& stored);

}  // namespace tavo

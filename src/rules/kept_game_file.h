#pragma once
// The file tavo.gra beside the settings file: the game in progress kept at exit. It is written as
// the settings are (through a temporary file, under the folder's lock, never through a link or
// onto anything but a regular file) and read back only when it is a regular file and whole.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "rules/kept_game.h"

namespace tavo {

inline constexpr const char* kKeptGameFileName = "tavo.gra";

// What lies where the kept game should be.
enum class KeptGameFound {
  Missing,     // nothing kept (an empty file too: a game that was continued where no file can be removed)
  Kept,        // a game to continue
  Damaged,     // a file that holds no kept game of this game's: cut short, changed, another program's
  Unreadable,  // a regular file this process cannot read
  NotRegular,  // a symbolic link, a folder, a FIFO, a device
};

struct KeptGameRead {
  KeptGameFound found = KeptGameFound::Missing;
  std::optional<KeptGame> game;
  KeptGameFault fault = KeptGameFault::None;  // what is wrong with a damaged file
};

KeptGameRead readKeptGame(const std::filesystem::path& file);

// True when the whole game reached the disk; `error` (when given) holds the errno of a failure.
bool writeKeptGame(const std::filesystem::path& file, const KeptGame& game, int* error = nullptr);

// Nothing kept any more: the file removed, or emptied where its folder lets no file be removed.
void dropKeptGame(const std::filesystem::path& file);
// The same, only when the file keeps the game `gameId`: another game's kept game in the folder stays.
void dropKeptGameOf(const std::filesystem::path& file, std::uint64_t gameId);

// A damaged kept game moved aside (to tavo.gra.uszkodzona), so that it is not read again and
// stays for whoever wants to look at it. False when it could not be moved.
bool setAsideKeptGame(const std::filesystem::path& file);
std::filesystem::path setAsidePath(const std::filesystem::path& file);

}  // namespace tavo

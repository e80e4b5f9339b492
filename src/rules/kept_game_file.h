#pragma once
// The files of the games in progress, beside the settings file: one a game, tavo-<id>.gra, where
// <id> is the game's id in 16 hexadecimal digits (and tavo.gra, the one kept game of the
// versions before). A game that is being played holds its file (a claim: an flock on it), so
// no other game offers it; it writes the file anew after every move, through a temporary file
// renamed over it while the folder's lock is held, never through a link or onto anything but a
// regular file, and removes it when the game ends. A file is read back only when it is a
// regular file and whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_claim.h"
#include "rules/kept_game.h"

namespace tavo {

inline constexpr const char* kKeptGameFileName = "tavo.gra";

// The file of the game `gameId` in `folder`.
std::filesystem::path keptGameFileOf(const std::filesystem::path& folder, std::uint64_t gameId);
// True for tavo.gra and tavo-<16 hexadecimal digits>.gra.
bool isKeptGameFileName(std::string_view name);
// The kept game files of `folder` that are there now (regular files or not), newest first; at
// most 256.
std::vector<std::filesystem::path> keptGameFiles(const std::filesystem::path& folder);

// What lies where a kept game should be.
enum class KeptGameFound {
  Missing,     // nothing kept (an empty file too: a game that ended where no file can be removed)
  Kept,        // a game to continue
  Taken,       // a game another running game holds
  Damaged,     // a file that holds no kept game of this game's: cut short, changed, another program's
  Unreadable,  // a regular file this process cannot read
  NotRegular,  // a symbolic link, a folder, a FIFO, a device
};

struct KeptGameRead {
  KeptGameFound found = KeptGameFound::Missing;
  std::optional<KeptGame> game;
  KeptGameFault fault = KeptGameFault::None;  // what is wrong with a damaged file
};

// The game kept at `file`, looked at without claiming it.
KeptGameRead readKeptGame(const std::filesystem::path& file);
// The same, claimed: `claim` holds the file when it is no other game's (kept, damaged or empty).
KeptGameRead claimKeptGame(const std::filesystem::path& file, FileClaim& claim);

// The writes below are made with the folder's lock held.

// True when the whole game reached the disk under `file`; the claim (when given) moves to the
// new file. `error` (when given) holds the errno of a failure.
bool writeKeptGame(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, FileClaim* claim = nullptr,
                   int* error = nullptr);
// The game `gameId` ended: its file is removed (emptied where its folder lets no file be
// removed) when it is the file the claim holds or keeps that game, and so are its waiting
// copies; another game's file stays. The claim ends.
void dropKeptGame(const std::filesystem::path& file, std::uint64_t gameId, FileClaim& claim);
// The kept games that waited beside their files (written when the lock could not be had at an
// exit) put in their files' places, unless another running game holds the file.
void takeInWaitingKeptGames(const std::filesystem::path& folder);

// A damaged kept game moved aside (to <file>.uszkodzona), so that it is not read again and
// stays for whoever wants to look at it. False when it could not be moved.
bool setAsideKeptGame(const std::filesystem::path& file);
std::filesystem::path setAsidePath(const std::filesystem::path& file);

}  // namespace tavo

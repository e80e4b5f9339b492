#pragma once
// Every game in progress kept on disk until it ends, each in a file of its own (game_keeping.cpp
// holds the main window's part; rules/kept_game_file.h the files).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_claim.h"

namespace tavo {

// A new game's name in its kept file: from the system's randomness, never from the game's
// generator, whose draws make the game.
std::uint64_t newGameId();

// The key of the writes of a kept game's file on the writes' thread.
std::string keptGameWriteKey(const std::filesystem::path& file);

// Where the running game is kept and what became of its last write.
struct GameKeeping {
  std::filesystem::path file;         // the running game's file
  std::shared_ptr<FileClaim> claim;   // held while the game runs; used by the writes' thread
  std::vector<std::uint8_t> posted;   // the bytes of the last write asked for
  int error = 0;                      // the errno of the last write that failed; 0 when it was written
  std::filesystem::path waitingCopy;  // the copy the game waits in when the lock was not had at exit
  bool failureTold = false;           // the player knows that the game is not kept now
};

// A game that has ended (or was declined), whose file is to be removed.
struct EndedGame {
  std::filesystem::path file;
  std::uint64_t gameId = 0;
  std::shared_ptr<FileClaim> claim;
};

}  // namespace tavo

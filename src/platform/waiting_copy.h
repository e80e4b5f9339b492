#pragma once
// A write that can wait no longer for its folder's lock (the game is leaving while another holds
// it) is kept as a waiting copy beside its file: a file of a name of its own (the file's name,
// ".czeka." and six characters, "tavo.kfg.czeka.Ab12Cd"), which no other process writes, so it
// needs no lock. It holds the content followed by the FNV-1a of it, and is claimed (flock) while
// it is written, so that a later writer tells a copy being written from a whole one and from one
// a killed write cut short. The next write of the file, under the folder's lock, takes the copy in
// and removes it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_claim.h"

namespace tavo {

// True when the whole copy reached the disk; its path in `written`, else the errno in `error`.
bool writeWaitingCopy(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::filesystem::path* written = nullptr, int* error = nullptr);

struct WaitingCopy {
  std::filesystem::path file;
  FileClaim claim;                  // held until the copy is taken in and removed
  bool whole = false;               // false: a killed write cut it short
  std::vector<std::uint8_t> bytes;  // the content of a whole copy
  std::filesystem::file_time_type written{};
};

// The waiting copies of `target` no one is writing now, oldest first (at most 64, each of at
// most `maxBytes` of content), each claimed.
std::vector<WaitingCopy> waitingCopiesOf(const std::filesystem::path& target, std::size_t maxBytes);

// True when `name` is the name of a waiting copy of a file named `target`.
bool isWaitingCopyOf(std::string_view name, std::string_view target);

}  // namespace tavo

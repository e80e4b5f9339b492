#include "rules/kept_game_file.h"

#include "platform/file_io.h"
#include "platform/folder_lock.h"

namespace tavo {

KeptGameRead readKeptGame(const std::filesystem::path& file) {
  KeptGameRead read;
  // A link is neither read nor written, whatever it leads to.
  const PathKind kind = kindOf(file);
  if (kind == PathKind::Missing) return read;
  if (kind == PathKind::Other) {
    read.found = KeptGameFound::NotRegular;
    return read;
  }
  // One byte more than the longest kept game tells a longer file from it.
  FileContents contents = readFile(file, maxKeptGameBytes() + 1);
  if (contents.outcome == ReadOutcome::Missing) return read;
  if (contents.outcome == ReadOutcome::Unreadable || kind == PathKind::Unknown) {
    read.found = KeptGameFound::Unreadable;
    return read;
  }
  if (contents.bytes.empty()) return read;
  KeptGameParse parse = parseKeptGame(contents.bytes);
  read.found = parse.game ? KeptGameFound::Kept : KeptGameFound::Damaged;
  read.game = std::move(parse.game);
  read.fault = parse.fault;
  return read;
}

bool writeKeptGame(const std::filesystem::path& file, const KeptGame& game, int* error) {
  // Two games that end at once take turns.
  const FolderLock turn(file.parent_path());
  return writeFileAtomically(file, keptGameBytes(game), error);
}

void dropKeptGame(const std::filesystem::path& file) {
  if (removeRegularFile(file)) return;
  // In a folder that takes no change the file can still be emptied, which keeps nothing.
  writeFileAtomically(file, std::span<const std::uint8_t>());
}

void dropKeptGameOf(const std::filesystem::path& file, std::uint64_t gameId) {
  const FolderLock turn(file.parent_path());
  const KeptGameRead read = readKeptGame(file);
  if (read.game && read.game->gameId == gameId) dropKeptGame(file);
}

std::filesystem::path setAsidePath(const std::filesystem::path& file) {
  return file.parent_path() / (file.filename().string() + ".uszkodzona");
}

bool setAsideKeptGame(const std::filesystem::path& file) { return renameRegularFile(file, setAsidePath(file)); }

}  // namespace tavo

/*
 * Finds, reads, claims, writes and removes the files of games in progress. A folder scan picks
 * paths by name; a path is then read directly or through a FileClaim, and both ways end in
 * parsedRead, which turns the bytes into one KeptGameRead. Writes go through writeFileAtomically,
 * which is handed the claim when there is one, so that the hold follows the file it replaces. A
 * file without bytes counts as no game, so emptying a file can stand in for removing it.
 */
#include "rules/kept_game_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/file_io.h"
#include "platform/waiting_copy.h"

namespace tavo {

namespace {

constexpr std::string_view kPrefix = "tavo-";
constexpr std::string_view kExtension = ".gra";
constexpr std::size_t kIdDigits = 16;
constexpr std::size_t kMostFiles = 256;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// What bytes read from a kept game file are.
KeptGameRead parsedRead(const std::vector<std::uint8_t>& bytes) {
  KeptGameRead read;
  // No bytes leaves found at Missing, so a file that removeOrEmpty could only empty is not
  // reported as damaged.
  if (bytes.empty()) return read;
  KeptGameParse parse = parseKeptGame(bytes);
  read.found = parse.game ? KeptGameFound::Kept : KeptGameFound::Damaged;
  read.game = std::move(parse.game);
  read.fault = parse.fault;
  return read;
}

// One byte more than the longest kept game tells a longer file from it.
std::size_t readLimit() { return maxKeptGameBytes() + 1; }

// Nothing kept any more at `file`: removed, or emptied where its folder lets no file be removed.
void removeOrEmpty(const std::filesystem::path& file, FileClaim& claim) {
  if (removeRegularFile(file)) return;
  writeFileAtomically(file, std::span<const std::uint8_t>(), nullptr, &claim);
}

void removeWaitingCopies(const std::filesystem::path& file) {
  for (WaitingCopy& copy : waitingCopiesOf(file, maxKeptGameBytes())) removeRegularFile(copy.file);
}

}  // namespace

std::filesystem::path keptGameFileOf(const std::filesystem::path& folder, std::uint64_t gameId) {
  // The name takes 5 + 16 + 4 = 25 characters and a closing zero, so it fits. Zero padding keeps
  // every id at 16 digits: 255 gives tavo-00000000000000ff.gra.
  char name[32];
  std::snprintf(name, sizeof name, "tavo-%016llx.gra", static_cast<unsigned long long>(gameId));
  return folder / name;
}

bool isKeptGameFileName(std::string_view name) {
  if (name == kKeptGameFileName) return true;
  // With the length fixed at 25 the prefix, digits and extension cannot overlap, and substr below
  // yields exactly 16 characters.
  if (name.size() != kPrefix.size() + kIdDigits + kExtension.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
  const std::string_view id = name.substr(kPrefix.size(), kIdDigits);
  // Lower case only, as keptGameFileOf writes it: an id ending in FF is refused.
  return std::all_of(id.begin(), id.end(), isHexDigit);
}

std::vector<std::filesystem::path> keptGameFiles(const std::filesystem::path& folder) {
  struct Found {
    std::filesystem::path file;
    std::filesystem::file_time_type written;
  };
  std::vector<Found> found;
  std::error_code error;
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  // A folder that cannot be opened, or an error midway, ends the scan without an exception and
  // keeps what was found so far.
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    if (found.size() == kMostFiles) break;
    if (!isKeptGameFileName(it->path().filename().string())) continue;
    std::error_code ignored;
    // A link's own time: it is never followed.
    const auto status = it->symlink_status(ignored);
    // last_write_time would follow a link, so links get the earliest time and sort last. A file
    // whose time cannot be read gets the same value from the library.
    const auto written = std::filesystem::is_symlink(status) ? std::filesystem::file_time_type::min()
                                                              : it->last_write_time(ignored);
    found.push_back({it->path(), written});
  }
  // Equal times fall back to the path, so the order does not depend on how the folder lists its
  // entries.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.written != b.written ? a.written > b.written : a.file < b.file;
  });
  std::vector<std::filesystem::path> files;
  for (Found& f : found) files.push_back(std::move(f.file));
  return files;
}

KeptGameRead readKeptGame(const std::filesystem::path& file) {
  KeptGameRead read;
  // A link is neither read nor written, whatever it leads to.
  const PathKind kind = kindOf(file);
  if (kind == PathKind::Missing) return read;
  if (kind == PathKind::Other) {
    read.found = KeptGameFound::NotRegular;
    return read;
  }
  FileContents contents = readFile(file, readLimit());
  // The file can vanish between kindOf and this read; that still counts as nothing kept.
  if (contents.outcome == ReadOutcome::Missing) return read;
  // A path whose kind could not be told is reported as unreadable even if its bytes arrived.
  if (contents.outcome == ReadOutcome::Unreadable || kind == PathKind::Unknown) {
    read.found = KeptGameFound::Unreadable;
    return read;
  }
  return parsedRead(contents.bytes);
}

KeptGameRead claimKeptGame(const std::filesystem::path& file, FileClaim& claim) {
  KeptGameRead read;
  FileClaim::Outcome outcome{};
  // The caller's claim is overwritten whatever the outcome, so it must not still be needed for
  // another file.
  claim = FileClaim::claim(file, &outcome);
  switch (outcome) {
    case FileClaim::Outcome::Claimed: break;
    case FileClaim::Outcome::Missing: return read;
    case FileClaim::Outcome::Taken: read.found = KeptGameFound::Taken; return read;
    case FileClaim::Outcome::NotRegular: read.found = KeptGameFound::NotRegular; return read;
    case FileClaim::Outcome::Unreadable: read.found = KeptGameFound::Unreadable; return read;
  }
  // The claim is taken before reading and stays with the caller even when the bytes prove damaged
  // or empty.
  const std::optional<std::vector<std::uint8_t>> bytes = claim.read(readLimit());
  if (!bytes) {
    read.found = KeptGameFound::Unreadable;
    return read;
  }
  return parsedRead(*bytes);
}

bool writeKeptGame(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, FileClaim* claim,
                   int* error) {
  return writeFileAtomically(file, bytes, error, claim);
}

void dropKeptGame(const std::filesystem::path& file, std::uint64_t gameId, FileClaim& claim) {
  bool ours = claim.names(file);
  // Without a claim on this path, only a file that parses and carries the same id counts as this
  // game's; a damaged or unreadable one is left alone.
  if (!ours) {
    const KeptGameRead read = readKeptGame(file);
    ours = read.game && read.game->gameId == gameId;
  }
  if (ours) {
    removeOrEmpty(file, claim);
    removeWaitingCopies(file);
  }
  // Released last, so the file stays held while it is being removed, and released also when
  // nothing was removed.
  claim.release();
}

void takeInWaitingKeptGames(const std::filesystem::path& folder) {
  // Targets are gathered before anything is changed, because the loop below adds and removes files
  // in the folder being scanned.
  std::vector<std::filesystem::path> targets;
  std::error_code error;
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::size_t infix = name.rfind(".czeka.");
    if (infix == std::string::npos) continue;
    const std::string target = name.substr(0, infix);
    // Several copies of one game give a single target, since waitingCopiesOf fetches them all at
    // once.
    if (isKeptGameFileName(target) && isWaitingCopyOf(name, target) &&
        std::find(targets.begin(), targets.end(), where / target) == targets.end() && targets.size() < kMostFiles)
      targets.push_back(where / target);
  }
  for (const std::filesystem::path& target : targets) {
    // Oldest first, so the newest whole copy is what stays.
    std::vector<WaitingCopy> copies = waitingCopiesOf(target, maxKeptGameBytes());
    FileClaim::Outcome outcome{};
    FileClaim held = FileClaim::claim(target, &outcome);
    // Only a held file is passed over, and its copies stay for a later call. A missing one goes
    // on, as the write creates it.
    if (outcome == FileClaim::Outcome::Taken) continue;  // the game goes on in another window
    for (WaitingCopy& copy : copies) {
      // A whole copy is removed only once it is written; one that is not whole is removed
      // unwritten. With copies A, B and C, if C's write fails, B is in place and C still waits.
      if (copy.whole && !writeFileAtomically(target, copy.bytes, nullptr, &held)) continue;
      removeRegularFile(copy.file);
    }
  }
}

std::filesystem::path setAsidePath(const std::filesystem::path& file) {
  // tavo.gra becomes tavo.gra.uszkodzona, which no longer ends in .gra, so keptGameFiles does not
  // list it again.
  return file.parent_path() / (file.filename().string() + ".uszkodzona");
}

bool setAsideKeptGame(const std::filesystem::path& file) { return renameRegularFile(file, setAsidePath(file)); }

}  // namespace tavo

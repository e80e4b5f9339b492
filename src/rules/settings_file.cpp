/*
 * Loads, checks, merges and writes the settings, kept as a raw image of GameOptions and both rule
 * profiles. Bytes from the file or a waiting copy go through loadSettingsBytes, which brings the
 * values into range and sorts the score lists. A write first merges the best scores found on disk
 * into ours, then saves, then removes the waiting copies. The state returned by loadSettings has
 * to be handed to writeSettings, where it decides whether the file may be replaced.
 */
#include "rules/settings_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/file_io.h"
#include "platform/waiting_copy.h"
#include "rules/best_scores.h"

namespace tavo {

namespace {

// The structs are copied to and from the file with memcpy, so their layout in memory is the file
// format.
static_assert(std::endian::native == std::endian::little, "the records are kept little-endian");

// The bounds are converted to T before comparing, so both must be representable in T. A value
// already in range is not written.
template <typename T, typename V>
void clampInto(T& value, V low, V high) {
  if (value < static_cast<T>(low)) value = static_cast<T>(low);
  if (value > static_cast<T>(high)) value = static_cast<T>(high);
}

// The length is a raw byte of the file and may claim more characters than the array holds.
void clampLength(ShortString40& s) {
  if (s.length > s.chars.size()) s.length = static_cast<std::uint8_t>(s.chars.size());
}

void bringProfileIntoRange(RuleProfile& p, int gameType) {
  clampInto(p.lastColumn, kMinLastIndex, kMaxLastIndex);
  clampInto(p.lastRow, kMinLastIndex, kMaxLastIndex);
  clampInto(p.newBallsPerTurn, kMinNewBalls, kMaxNewBalls);
  // The one range here that depends on the game type, which is why the caller passes it.
  clampInto(p.neededToScore, neededFloor(gameType), neededCeiling(gameType));
  clampInto(p.difficulty, 0, 4);
  const auto enabled = std::count_if(p.colourEnabled.begin(), p.colourEnabled.end(),
                                     [](std::uint8_t f) { return f != 0; });
  // The count and the flags must agree. A valid count with as many flags set keeps its choice of
  // colours; a count of 6 with 5 flags set goes to ustal_kulkisa, after the count itself is in
  // range.
  if (p.colourCount < kMinColours || p.colourCount > kMaxColours || enabled != p.colourCount) {
    clampInto(p.colourCount, kMinColours, kMaxColours);
    ustal_kulkisa(p);
  }
  for (BestScoreEntry& e : p.bestScores) clampLength(e.name);
}

}  // namespace

void bringIntoRange(GameOptions& o, ProfilePair& stored) {
  clampInto(o.gameType, 0, 1);
  clampInto(o.extraAnimations, 0, 4);
  clampInto(o.ballSpeed, 0, 4);
  clampInto(o.animDelay, 0, kMaxAnimDelay);
  clampInto(o.extraAnimSounds, 0, 3);
  clampInto(o.otherVolume, kSilentVolume, 0);
  clampInto(o.animVolume, kSilentVolume, 0);
  clampLength(o.playerName);
  // The index in the pair is the game type.
  bringProfileIntoRange(stored[0], 0);
  bringProfileIntoRange(stored[1], 1);
}

SettingsFileState loadSettings(const std::filesystem::path& file, GameOptions& options, ProfilePair& stored,
                               Random& random) {
  // Comes first, so each early return below leaves complete defaults, and a short file has its
  // missing tail filled.
  setDefaults(options, stored, random);
  // A link is neither read nor written, whatever it leads to.
  if (kindOf(file) == PathKind::Other) return SettingsFileState::NotRegular;
  const FileContents contents = readFile(file, kSettingsFileSize);
  if (contents.outcome == ReadOutcome::Missing) return SettingsFileState::Missing;
  if (contents.outcome == ReadOutcome::Unreadable) return SettingsFileState::Unreadable;
  loadSettingsBytes(contents.bytes, options, stored);
  // Checked after loading: a file that may not be written still supplies its values, and the state
  // keeps writeSettings from replacing it.
  return isWritable(file) ? SettingsFileState::Read : SettingsFileState::ReadOnly;
}

void loadSettingsBytes(std::span<const std::uint8_t> bytes, GameOptions& options, ProfilePair& stored) {
  // A zero-length read loads nothing (and hands memcpy no pointer).
  if (bytes.empty()) return;
  // This cap keeps the second memcpy inside `stored`: what remains after GameOptions is at most
  // sizeof(ProfilePair).
  bytes = bytes.first(std::min(bytes.size(), kSettingsFileSize));
  // A file that ends within GameOptions changes just the leading options; the rest, and both
  // profiles, keep the values the caller passed in.
  std::memcpy(&options, bytes.data(), std::min(bytes.size(), sizeof(GameOptions)));
  if (bytes.size() > sizeof(GameOptions))
    std::memcpy(stored.data(), bytes.data() + sizeof(GameOptions), bytes.size() - sizeof(GameOptions));
  bringIntoRange(options, stored);
  // A list out of order (a short file, another program's) would lose a better entry than its
  // 20th to the next record.
  for (RuleProfile& profile : stored) sortBestScores(profile);
}

std::vector<std::uint8_t> settingsBytes(const GameOptions& options, const ProfilePair& stored) {
  std::vector<std::uint8_t> bytes(kSettingsFileSize);
  std::memcpy(bytes.data(), &options, sizeof(GameOptions));
  std::memcpy(bytes.data() + sizeof(GameOptions), stored.data(), sizeof(ProfilePair));
  return bytes;
}

bool saveSettings(const std::filesystem::path& file, const GameOptions& options, const ProfilePair& stored,
                  int* error) {
  return writeFileAtomically(file, settingsBytes(options, stored), error);
}

void mergeBestScoresOf(const std::filesystem::path& file, ProfilePair& stored) {
  const FileContents contents = readFile(file, kSettingsFileSize);
  // Missing and unreadable files both end here, with `stored` untouched.
  if (contents.outcome != ReadOutcome::Read) return;
  // What a short file lacks comes from ours, and is therefore already held.
  GameOptions theirOptions;
  ProfilePair theirs = stored;
  loadSettingsBytes(contents.bytes, theirOptions, theirs);
  for (std::size_t type = 0; type < stored.size(); ++type) mergeBestScores(stored[type], theirs[type]);
}

namespace {

// The lists of a settings file's bytes, over `stored` where they are short.
ProfilePair listsOf(std::span<const std::uint8_t> bytes, const ProfilePair& stored) {
  // Needed as a target for the leading bytes and then dropped; just the profiles are returned.
  GameOptions theirOptions;
  ProfilePair theirs = stored;
  loadSettingsBytes(bytes, theirOptions, theirs);
  return theirs;
}

// Merges type by type, so entries of one game type do not enter the other's list.
void mergeAll(ProfilePair& into, const ProfilePair& from) {
  for (std::size_t type = 0; type < into.size(); ++type) mergeBestScores(into[type], from[type]);
}

}  // namespace

SettingsWrite writeSettings(const std::filesystem::path& file, const GameOptions& options, ProfilePair& stored,
                            SettingsFileState found) {
  using Result = SettingsWrite::Result;
  // These three states return before anything is read, merged or removed.
  if (found == SettingsFileState::Unreadable) return {Result::KeptUnreadable, 0, {}};
  if (found == SettingsFileState::ReadOnly) return {Result::KeptReadOnly, 0, {}};
  if (found == SettingsFileState::NotRegular) return {Result::KeptNotRegular, 0, {}};
  // The merges must precede saveSettings, which replaces the whole file: entries that another game
  // wrote since the start would otherwise be lost. `stored` keeps the merged entries even when the
  // save fails.
  mergeBestScoresOf(file, stored);
  std::vector<WaitingCopy> copies = waitingCopiesOf(file, kSettingsFileSize);
  for (const WaitingCopy& copy : copies)
    if (copy.whole) mergeAll(stored, listsOf(copy.bytes, stored));
  SettingsWrite write;
  write.result = saveSettings(file, options, stored, &write.error) ? Result::Written : Result::Failed;
  // Removed after a successful write and not before; when it fails, the copies stay and their
  // entries can be merged next time.
  if (write.result == Result::Written)
    for (const WaitingCopy& copy : copies) removeRegularFile(copy.file);
  return write;
}

// Neither reads nor changes the settings file and merges nothing; that is left to the write or
// load that later takes the copy in.
SettingsWrite keepSettingsWaiting(const std::filesystem::path& file, const GameOptions& options,
                                  const ProfilePair& stored) {
  SettingsWrite write;
  write.result = writeWaitingCopy(file, settingsBytes(options, stored), &write.waitingCopy, &write.error)
                     ? SettingsWrite::Result::Waiting
                     : SettingsWrite::Result::Failed;
  return write;
}

int foldInWaitingSettings(const std::filesystem::path& file, GameOptions& options, ProfilePair& stored) {
  const std::vector<WaitingCopy> copies = waitingCopiesOf(file, kSettingsFileSize);
  std::error_code error;
  const auto fileWritten = std::filesystem::last_write_time(file, error);
  int whole = 0;
  const WaitingCopy* newest = nullptr;
  for (const WaitingCopy& copy : copies) {
    if (!copy.whole) continue;
    ++whole;
    // `error` is set when the file's time cannot be had, for instance because there is no file;
    // then each whole copy counts as newer.
    if (error || copy.written > fileWritten) newest = &copy;  // oldest first: the last one is the newest
  }
  // Loading the newest copy overwrites the lists in `stored`, so the file's entries are saved here
  // and merged back afterwards.
  const ProfilePair fromFile = stored;
  if (newest) loadSettingsBytes(newest->bytes, options, stored);
  mergeAll(stored, fromFile);
  // Copies older than the file still give their best scores, though not their options or rules.
  // The copies are left on disk; writeSettings removes them.
  for (const WaitingCopy& copy : copies)
    if (copy.whole) mergeAll(stored, listsOf(copy.bytes, stored));
  return whole;
}

SettingsWrite writeSettingsAtExit(const std::filesystem::path& file, const GameOptions& options,
                                  const ProfilePair& stored, SettingsFileState found) {
  // The entries merged from disk reach the file but not the caller's `stored`, which is const
  // here.
  ProfilePair merged = stored;
  return writeSettings(file, options, merged, found);
}

}  // namespace tavo

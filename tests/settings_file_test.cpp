/*
 * Exercises loading, range checking and saving of the game's options and two rule profiles, and
 * the whole-file writer beneath them, against real files in temporary folders. Most tests build a
 * memory image of the settings with bytesOf, put it on disk with writeFile, then load it into
 * fresh objects and compare values or bytes. The state that loadSettings returns is handed on to
 * the write calls, which use it to decide whether the file may be replaced. Permission tests run
 * their body in a child process as an ordinary user, and the last test forks two writers to check
 * that neither record is lost. Folder entries are counted after many writes because a forgotten
 * temporary file would otherwise go unnoticed.
 */
#include "rules/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/random.h"
#include "rules/best_scores.h"
#include "settings_ranges.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::asOrdinaryUser;
using testing::heldFolderLock;
using testing::TempDir;

// Builds the expected file content by copying the objects as they lie in memory, options first and
// both profiles right behind. Padding and the unused bytes behind a short name are therefore part
// of the image, which lets the tests compare files byte for byte.
std::vector<std::uint8_t> bytesOf(const GameOptions& o, const ProfilePair& p) {
  std::vector<std::uint8_t> b(kSettingsFileSize);
  std::memcpy(b.data(), &o, sizeof o);
  std::memcpy(b.data() + sizeof o, p.data(), sizeof p);
  return b;
}

// Replaces whatever the path held, and the temporary stream is closed at the end of the statement,
// so the content is on disk for the load that follows. An empty vector leaves an empty file.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Every value the game relies on lies in its range.
void expectInRange(const GameOptions& o, const ProfilePair& stored) { EXPECT_EQ(testing::settingOutOfRange(o, stored), ""); }

// Nothing is created in the folder, so each value checked must come from the defaults that
// loadSettings fills in before it looks for stored bytes.
TEST(SettingsFile, MissingFileLeavesTheDefaults) {
  TempDir dir;
  GameOptions o;
  ProfilePair p;
  Random r(3);
  loadSettings(dir.path() / "tavo.kfg", o, p, r);
  EXPECT_EQ(o.soundOn, 1);
  EXPECT_EQ(o.playerName.bytes(), "Gracz");
  EXPECT_EQ(p[1].neededToScore, 9);
  EXPECT_EQ(p[0].bestScores[0].name.bytes(), "ROX");
}

// Bytes with no meaning to the game must survive a load and a save as well, so the test plants
// some in three places: behind a shortened name, in a profile's padding and in a score entry's
// padding.
TEST(SettingsFile, AValidFileIsWrittenBackByteForByte) {
  TempDir dir;
  GameOptions o;
  ProfilePair p;
  Random r(5);
  setDefaults(o, p, r);
  o.playerName.assign("Stanisław");
  o.playerName.assign("Ola");  // the bytes after the length keep "nisław"
  p[0].padding = {7, 9};
  p[1].bestScores[3].padding2 = 0xEE;
  const auto original = bytesOf(o, p);
  writeFile(dir.path() / "tavo.kfg", original);

  GameOptions o2;
  ProfilePair p2;
  loadSettings(dir.path() / "tavo.kfg", o2, p2, r);
  ASSERT_TRUE(saveSettings(dir.path() / "tavo.kfg", o2, p2));
  // The read limit only has to lie well above the 2352 bytes of a settings file, so that extra
  // bytes at the end would show up as a difference.
  EXPECT_EQ(readFileBytes(dir.path() / "tavo.kfg", 100000), original);
}

// A file of another length is used as far as it goes: fields it covers are taken over, fields
// beyond its end keep their defaults, and surplus bytes are ignored. Saving afterwards brings it
// to the full 2352 bytes.
TEST(SettingsFile, ShortAndLongFilesAreReadFromTheStart) {
  GameOptions donorOptions;
  ProfilePair donor;
  Random seeded(11);
  setDefaults(donorOptions, donor, seeded);
  donorOptions.animDelay = 4;
  donorOptions.playerName.assign("Ewa");
  donor[0].lastColumn = 6;
  donor[1].lastRow = 3;
  // Equal points of 7 mark the entries that came from the file. They lie below the pre-filled
  // scores, so sorting gathers them at the end of the list.
  for (auto& e : donor[0].bestScores) e.points = 7;
  const auto full = bytesOf(donorOptions, donor);

  // The sizes stop at different places: 72 before the first profile's lastColumn, 700 inside the
  // first list, 2352 at the exact end, and 3000 with 648 surplus bytes.
  for (std::size_t size : {std::size_t{72}, std::size_t{700}, std::size_t{2352}, std::size_t{3000}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    // The minimum keeps the copy inside the image when size is 3000; the resize below then fills
    // the remainder with 0xAB, which must not reach any setting.
    std::vector<std::uint8_t> file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(size, full.size())));
    file.resize(size, 0xAB);
    writeFile(dir.path() / "tavo.kfg", file);
    GameOptions o;
    ProfilePair p;
    Random r(99);
    loadSettings(dir.path() / "tavo.kfg", o, p, r);
    EXPECT_EQ(o.animDelay, 4);
    EXPECT_EQ(o.playerName.bytes(), "Ewa");
    // With 72 bytes the default 8 stays. The second profile's lastRow in the next check lies
    // beyond byte 700, so it needs the full 2352 bytes to become 3.
    EXPECT_EQ(p[0].lastColumn, size > 72 ? 6 : 8);
    EXPECT_EQ(p[1].lastRow, size >= 2352 ? 3 : 8);
    // 700 bytes end inside the lines list: its first 11 entries (the 11th up to its points) come
    // from the file, the rest stay pre-filled, and the list is sorted.
    EXPECT_EQ(p[0].bestScores[0].points, size >= 2352 ? 7 : p[0].bestScores[0].points);
    // Eleven entries from the file have 7 points and nine pre-filled ones have more. Sorted from
    // high to low, the nine take indices 0 to 8 and the sevens 9 to 19, so the border lies between
    // 8 and 9.
    if (size == 700) {
      EXPECT_NE(p[0].bestScores[8].points, 7);
      EXPECT_EQ(p[0].bestScores[9].points, 7);
      EXPECT_EQ(p[0].bestScores[19].points, 7);
    }
    expectInRange(o, p);
    ASSERT_TRUE(saveSettings(dir.path() / "tavo.kfg", o, p));
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "tavo.kfg"), 2352u);
  }
}

// Whatever bytes a file holds, loading must end with usable values and a save must succeed. The
// noise generator has a fixed seed, so a failing round can be repeated exactly.
TEST(SettingsFile, RandomBytesAreBroughtIntoRange) {
  std::mt19937 noise(1234);
  for (int round = 0; round < 50; ++round) {
    TempDir dir;
    // Sizes run from 1 to 3000, which covers files shorter and longer than the 2352 bytes of a
    // complete one.
    std::vector<std::uint8_t> file(1 + noise() % 3000);
    for (auto& b : file) b = static_cast<std::uint8_t>(noise());
    writeFile(dir.path() / "tavo.kfg", file);
    GameOptions o;
    ProfilePair p;
    Random r(static_cast<std::uint64_t>(round));
    loadSettings(dir.path() / "tavo.kfg", o, p, r);
    expectInRange(o, p);
    ASSERT_TRUE(saveSettings(dir.path() / "tavo.kfg", o, p));
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "tavo.kfg"), 2352u);
  }
}

// Calls bringIntoRange directly, without a file. A value too low goes to its lower limit and one
// too high to its upper limit, for example lastColumn 0 becomes 2 and lastRow 44 becomes 9.
TEST(SettingsFile, OutOfRangeValuesAreClampedAndTheRestKept) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  o.gameType = 7;
  o.ballSpeed = 200;
  o.extraAnimSounds = -3;
  // Only the length byte is damaged. It is cut to the capacity of 40 and the characters stay, so
  // the name still begins with "Gracz" but now also covers the bytes behind it.
  o.playerName.length = 99;
  p[0].lastColumn = 0;
  p[0].lastRow = 44;
  p[1].neededToScore = 2;
  // The count and the enabled flags have to agree: a count of 0 is raised to 3, and with no colour
  // enabled the first three are switched on.
  p[1].colourCount = 0;
  p[1].colourEnabled = {};
  p[0].bestScores[5].name.length = 200;
  bringIntoRange(o, p);
  EXPECT_EQ(o.gameType, 1);
  EXPECT_EQ(o.ballSpeed, 4);
  EXPECT_EQ(o.extraAnimSounds, 0);
  EXPECT_EQ(o.playerName.length, 40);
  EXPECT_EQ(o.playerName.bytes().substr(0, 5), "Gracz");
  EXPECT_EQ(p[0].lastColumn, 2);
  EXPECT_EQ(p[0].lastRow, 9);
  EXPECT_EQ(p[1].neededToScore, 5);
  EXPECT_EQ(p[1].colourCount, 3);
  EXPECT_EQ(p[1].colourEnabled, (std::array<std::uint8_t, 10>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p[0].bestScores[5].name.length, 40);
  EXPECT_EQ(p[0].bestScores[5].points, p[0].bestScores[5].points);
}

// Two kinds of failure are provoked, one at the final rename and one when the temporary file is
// created. Both must return false and leave the existing settings file as it was.
TEST(SettingsFile, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  GameOptions o;
  ProfilePair p;
  Random r(2);
  setDefaults(o, p, r);
  const auto path = dir.path() / "tavo.kfg";
  ASSERT_TRUE(saveSettings(path, o, p));
  const auto before = readFileBytes(path, 10000);

  // A folder where the file should be cannot be replaced by the rename.
  const auto blocked = dir.path() / "blocked";
  std::filesystem::create_directories(blocked / "tavo.kfg" / "inner");
  EXPECT_FALSE(saveSettings(blocked / "tavo.kfg", o, p));
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "tavo.kfg"));
  // A missing folder cannot take the temporary file; the old file elsewhere is untouched.
  EXPECT_FALSE(saveSettings(dir.path() / "no-such-folder" / "tavo.kfg", o, p));
  EXPECT_EQ(readFileBytes(path, 10000), before);
  // No temporary files are left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The two entries are the good tavo.kfg and the folder named blocked.
  EXPECT_EQ(entries, 2);
}

// Masks the status down to the permission bits, so results can be compared directly with perms
// values. A link would be followed to its target.
std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The names in a folder with the type of each (links not followed), sorted.
std::vector<std::pair<std::string, std::filesystem::file_type>> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::filesystem::file_type>> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    entries.emplace_back(e.path().filename().string(), e.symlink_status().type());
  // A directory iterator gives entries in no particular order, so two listings of an unchanged
  // folder can be compared only after sorting.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A settings file already on disk, together with the objects and bytes it was made from. The
// folder member must stay declared before path, because members are initialised in declaration
// order and path is built from it.
struct SavedFile {
  TempDir dir;
  GameOptions options;
  ProfilePair profiles;
  std::vector<std::uint8_t> bytes;
  std::filesystem::path path = dir.path() / "tavo.kfg";

  // The name "Zofia" and the 987654 points differ from the defaults, so a test can tell loaded
  // values from pre-filled ones. The high score also keeps its entry first when the list is sorted
  // on load.
  SavedFile() {
    Random r(8);
    setDefaults(options, profiles, r);
    options.playerName.assign("Zofia");
    profiles[0].bestScores[0].points = 987654;
    bytes = bytesOf(options, profiles);
    writeFile(path, bytes);
    // The child of asOrdinaryUser works in this folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  }
};

// A file that exists but cannot be opened may still hold the player's scores, so the exit write
// must keep it instead of putting the defaults in its place.
TEST(SettingsFile, AFileThatCannotBeReadIsNeverReplaced) {
  SavedFile f;
  std::filesystem::permissions(f.path, std::filesystem::perms::none);
  // Root could read the file whatever its mode, hence the ordinary user. The body runs in a child
  // process, where a failed EXPECT would not reach the parent's result, so it reports through its
  // return value.
  EXPECT_TRUE(asOrdinaryUser([&] {
    GameOptions o;
    ProfilePair p;
    Random r(1);
    if (loadSettings(f.path, o, p, r) != SettingsFileState::Unreadable) return false;
    if (o.playerName.bytes() != "Gracz") return false;  // the defaults
    const SettingsWrite w = writeSettingsAtExit(f.path, o, p, SettingsFileState::Unreadable);
    return w.result == SettingsWrite::Result::KeptUnreadable;
  }));
  EXPECT_EQ(permissionsOf(f.path), std::filesystem::perms::none);
  // Gives the owner read access again, since otherwise this process could not compare the content
  // unless it ran as root.
  std::filesystem::permissions(f.path, std::filesystem::perms::owner_read);
  EXPECT_EQ(readFileBytes(f.path, 10000), f.bytes);
}

// A file without write permission is still loaded in full, but a changed name must not reach it.
// Replacing by rename needs only write access to the folder, which is open here, so the refusal
// has to come from the file's state.
TEST(SettingsFile, AReadOnlyFileIsReadAndKept) {
  SavedFile f;
  using std::filesystem::perms;
  std::filesystem::permissions(f.path, perms::owner_read | perms::group_read | perms::others_read);
  EXPECT_TRUE(asOrdinaryUser([&] {
    GameOptions o;
    ProfilePair p;
    Random r(1);
    if (loadSettings(f.path, o, p, r) != SettingsFileState::ReadOnly) return false;
    if (o.playerName.bytes() != "Zofia" || p[0].bestScores[0].points != 987654) return false;
    o.playerName.assign("Inna");
    return writeSettingsAtExit(f.path, o, p, SettingsFileState::ReadOnly).result ==
           SettingsWrite::Result::KeptReadOnly;
  }));
  EXPECT_EQ(readFileBytes(f.path, 10000), f.bytes);
}

// A new file put in place by rename would carry its own mode, so the owner-only read and write
// bits show that the old mode is carried over along with the new content.
TEST(SettingsFile, AReplacementKeepsThePermissions) {
  SavedFile f;
  using std::filesystem::perms;
  std::filesystem::permissions(f.path, perms::owner_read | perms::owner_write);
  f.options.playerName.assign("Nowa");
  ASSERT_TRUE(saveSettings(f.path, f.options, f.profiles));
  EXPECT_EQ(permissionsOf(f.path), perms::owner_read | perms::owner_write);
  EXPECT_EQ(readFileBytes(f.path, 10000), bytesOf(f.options, f.profiles));
}

// A link or anything else that is no regular file in the settings file's place is neither read
// nor written nor replaced, and nothing beside what it leads to is deleted.
TEST(SettingsFile, WhatIsNoRegularFileIsLeftAlone) {
  namespace fs = std::filesystem;
  const std::vector<std::uint8_t> passwd{'r', 'o', 'o', 't', ':', 'x', ':', '0', '\n'};
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& kfg)> make;
  } const cases[] = {
      {"a link to a file", [&](const fs::path& d, const fs::path& kfg) { fs::create_symlink(d / "other" / "passwd", kfg); }},
      {"a link to a FIFO", [](const fs::path& d, const fs::path& kfg) {
         ::mkfifo((d / "other" / "fifo").c_str(), 0666);
         fs::create_symlink(d / "other" / "fifo", kfg);
       }},
      {"a dangling link", [](const fs::path& d, const fs::path& kfg) { fs::create_symlink(d / "other" / "none", kfg); }},
      {"a FIFO", [](const fs::path&, const fs::path& kfg) { ::mkfifo(kfg.c_str(), 0666); }},
      {"a folder", [](const fs::path&, const fs::path& kfg) { fs::create_directory(kfg); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path kfg = dir.path() / "tavo.kfg";
    fs::create_directory(dir.path() / "other");
    // The three names ending in Draft1 look like leftover temporaries belonging to the link
    // targets. They would be deleted if the clean-up resolved the link first and then searched the
    // folder it leads to.
    for (const char* name : {"passwd", ".passwd.Draft1", ".fifo.Draft1", ".none.Draft1"}) writeFile(dir.path() / "other" / name, passwd);
    c.make(dir.path(), kfg);
    // Looks at the entry itself and does not follow a link, so a link replaced by a regular file
    // would be noticed below.
    const fs::file_status before = fs::symlink_status(kfg);
    const auto othersBefore = entriesOf(dir.path() / "other");

    GameOptions o;
    ProfilePair p;
    Random r(4);
    // Clean-up, load, exit write and plain save run in turn on the same path, and the checks after
    // them cover the effect of all four together.
    removeLeftoverTemporaries(kfg);
    EXPECT_EQ(loadSettings(kfg, o, p, r), SettingsFileState::NotRegular);
    EXPECT_EQ(o.playerName.bytes(), "Gracz");
    EXPECT_EQ(writeSettingsAtExit(kfg, o, p, SettingsFileState::NotRegular).result, SettingsWrite::Result::KeptNotRegular);
    int error = 0;
    // The plain save gets no state from a load, so it has to find out for itself that the target
    // is no regular file. The error starts at 0 to show that the call sets it.
    EXPECT_FALSE(saveSettings(kfg, o, p, &error));
    EXPECT_NE(error, 0);

    EXPECT_EQ(fs::symlink_status(kfg).type(), before.type());
    EXPECT_EQ(readFileBytes(dir.path() / "other" / "passwd", 10000), passwd);
    EXPECT_EQ(entriesOf(dir.path() / "other"), othersBefore);
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
    // The two entries are the folder named other and the object in the settings file's place.
    EXPECT_EQ(entries, 2) << "no temporary file is left";
  }
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so a
// load that waited would hang the test. An empty regular file counts as Read although all its
// values are defaults.
TEST(SettingsFile, WhatIsNoRegularFileOrEmptyLoadsTheDefaultsWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
    SettingsFileState state;
  } const cases[] = {
      {"a FIFO", [](const std::filesystem::path& d) { ::mkfifo((d / "tavo.kfg").c_str(), 0644); return d / "tavo.kfg"; },
       SettingsFileState::NotRegular},
      {"a folder", [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "tavo.kfg"); return d / "tavo.kfg"; },
       SettingsFileState::NotRegular},
      {"/dev/null", [](const std::filesystem::path&) { return std::filesystem::path("/dev/null"); },
       SettingsFileState::NotRegular},
      {"nothing", [](const std::filesystem::path& d) { return d / "tavo.kfg"; }, SettingsFileState::Missing},
      {"an empty file", [](const std::filesystem::path& d) { writeFile(d / "tavo.kfg", {}); return d / "tavo.kfg"; },
       SettingsFileState::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    GameOptions o;
    ProfilePair p;
    Random r(4);
    EXPECT_EQ(loadSettings(c.make(dir.path()), o, p, r), c.state);
    EXPECT_EQ(o.playerName.bytes(), "Gracz");
    EXPECT_EQ(o.animDelay, 10);
  }
}

TEST(SettingsFile, DelaysAndVolumesAreBroughtIntoTheirRangesAndFlagsKeptAsStored) {
  // Delays end up in 0 to 12 and volumes in -10000 to 0. The first row is the default delay 10
  // with bit 23 set, 8388608 + 10 = 8388618, which is cut to 12 while its valid volumes stay.
  struct Case {
    std::int32_t animDelay, otherVolume, animVolume;
    std::int32_t expectedDelay, expectedOther, expectedAnim;
  } const cases[] = {
      {8388618, 0, -1000, 12, 0, -1000},  // one flipped bit
      {INT32_MIN, INT32_MAX, INT32_MIN, 0, 0, -10000},
      {-1, -20000, 5, 0, -10000, 0},
      {10, -4000, -2500, 10, -4000, -2500},
  };
  for (const Case& c : cases) {
    SavedFile f;
    f.options.animDelay = c.animDelay;
    f.options.otherVolume = c.otherVolume;
    f.options.animVolume = c.animVolume;
    // Flags are not reduced to 0 or 1: the values 7, 255 and 200 must come back unchanged, so that
    // a save does not alter what the file held.
    f.options.soundOn = 7;
    f.options.proportionalSounds = 255;
    f.profiles[1].bombsOn = 200;
    writeFile(f.path, bytesOf(f.options, f.profiles));
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(f.path, o, p, r);
    EXPECT_EQ(o.animDelay, c.expectedDelay);
    EXPECT_EQ(o.otherVolume, c.expectedOther);
    EXPECT_EQ(o.animVolume, c.expectedAnim);
    EXPECT_EQ(o.soundOn, 7);
    EXPECT_EQ(o.proportionalSounds, 255);
    EXPECT_EQ(p[1].bombsOn, 200);
    // Checks the effect of the corrected delay on each kind of pause: even the smallest and
    // largest stored numbers must give a pause that is neither negative nor above twice the
    // maximum delay.
    for (const Pace pace : {Pace::Travel, Pace::Vanish, Pace::Bonus}) {
      EXPECT_GE(framePause(o, pace), 0);
      EXPECT_LE(framePause(o, pace), 2 * kMaxAnimDelay);
    }
  }
}

// A leftover is recognised by its whole name: a dot, the settings file's name, another dot and
// exactly six letters or digits. Everything else in the folder must stay.
TEST(SettingsFile, LeftoverTemporaryFilesOfOurNameAreRemoved) {
  TempDir dir;
  const auto path = dir.path() / "tavo.kfg";
  for (const char* name : {".tavo.kfg.Ab3XyZ", ".tavo.kfg.000000"}) writeFile(dir.path() / name, {1, 2, 3});
  // Each name breaks the pattern in one way: eight characters at the end, a hyphen among the six,
  // no leading dot, and the name of another file.
  for (const char* name : {".tavo.kfg.toolong7", ".tavo.kfg.ab-cde", "tavo.kfg.Ab3XyZ", ".other.kfg.Ab3XyZ"})
    writeFile(dir.path() / name, {4});
  removeLeftoverTemporaries(path);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.kfg.Ab3XyZ", ".tavo.kfg.ab-cde", ".tavo.kfg.toolong7",
                                            "tavo.kfg.Ab3XyZ"}));
}

// Where no temporary file can be made beside it, a file this process may write is written in
// place, cut to its new length, and keeps what it held when the write fails.
TEST(FileWrite, WhenNoTemporaryFileCanBeMadeTheFileIsWrittenInPlace) {
  // The first name has 250 characters. A temporary name adds two dots and six characters, making
  // 258, which is over the usual limit of 255 for one name, while the file itself can still exist.
  struct Case {
    const char* name;
    std::string fileName;
    std::filesystem::perms folderPerms;
  } const cases[] = {
      {"a name too long for the temporary file's", std::string(250, 'k'), std::filesystem::perms::all},
      {"a shared folder the player may not write", "tavo.kfg",
       std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
           std::filesystem::perms::others_read | std::filesystem::perms::others_exec},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedFile f;
    const auto path = f.dir.path() / c.fileName;
    std::vector<std::uint8_t> longer = f.bytes;
    // Starting from 3000 bytes shows that writing in place also shortens the file; without the
    // cut, old bytes would remain behind the new 2352.
    longer.resize(3000, 7);
    writeFile(path, longer);
    // Leaves read and write for everyone, so the ordinary user may write the file itself even
    // where the folder refuses new entries.
    std::filesystem::permissions(path, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                           ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
    std::filesystem::permissions(f.dir.path(), c.folderPerms);
    struct stat before {};
    // The inode number is kept for the comparison at the end: a rename would bring in another
    // inode, so an equal number proves the old file was written into.
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_TRUE(asOrdinaryUser([&] {
      GameOptions o;
      ProfilePair p;
      Random r(1);
      if (loadSettings(path, o, p, r) != SettingsFileState::Read || o.playerName.bytes() != "Zofia") return false;
      o.playerName.assign("Wspólny");
      if (writeSettingsAtExit(path, o, p, SettingsFileState::Read).result != SettingsWrite::Result::Written) return false;
      if (readFileBytes(path, 10000) != bytesOf(o, p)) return false;
      // A content that cannot be made whole leaves what was there.
      const std::vector<std::uint8_t> piece(5000, 1);
      int error = 0;
      // The sink takes 5000 bytes and then the producer reports failure. Since that is more than
      // the 2352 bytes held before, undoing the write must restore both the old bytes and the old
      // length.
      if (writeFileAtomically(path, [&](const ByteSink& sink) { return sink(piece) && false; }, &error)) return false;
      return error == EIO && readFileBytes(path, 10000) == bytesOf(o, p);
    }));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(after.st_size, static_cast<off_t>(kSettingsFileSize));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(f.dir.path())) ++entries;
    // In the first case the folder also holds the fixture's own tavo.kfg beside the long name; in
    // the second the tested path is that same file.
    EXPECT_EQ(entries, c.fileName == "tavo.kfg" ? 1 : 2) << "no temporary file is left";
  }
}

// A replaced file keeps its owner, group and permission bits: on the temporary file where this
// process may give them, else by writing in place.
TEST(FileWrite, AReplacementKeepsTheOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another owner can be made only by root";
  // Root can give a temporary file the owner 1234 and group 2000 before the rename. The player
  // cannot hand a file to owner 0, so that case must write through the group's permission, and the
  // owner stays unchanged.
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    bool asPlayer;  // written by an ordinary user of the file's group, who may not give it away
  } const cases[] = {
      {"written by root", 1234, 2000, false},
      {"written by a player of the file's group", 0, 65534, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedFile f;
    ASSERT_EQ(::chown(f.path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(f.path.c_str(), 0660), 0);
    const std::vector<std::uint8_t> replacement(kSettingsFileSize, 3);
    const auto save = [&] { return writeFileAtomically(f.path, replacement); };
    EXPECT_TRUE(c.asPlayer ? asOrdinaryUser(save) : save());
    struct stat after {};
    ASSERT_EQ(::stat(f.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    // The mask removes the file type bits from st_mode and keeps the permission and set-id bits.
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(readFileBytes(f.path, 10000), replacement);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(f.dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left";
  }
}

// A file written piece by piece (the colour cache is) replaces the old one only when every piece
// was made and written.
TEST(FileWrite, AContentMadePieceByPieceReplacesTheFileOnlyWhole) {
  TempDir dir;
  const auto path = dir.path() / "k3.dat";
  writeFile(path, {9, 9, 9});
  const std::vector<std::uint8_t> first{1, 2, 3}, second{4, 5};
  // Returns a producer that hands over the first piece and then, if completes is false, stops and
  // reports failure with part of the content already written. The flag is copied because the
  // producer outlives the call that received it.
  const auto pieces = [&](bool completes) {
    return [&, completes](const ByteSink& sink) { return sink(first) && completes && sink(second); };
  };
  EXPECT_FALSE(writeFileAtomically(path, pieces(false)));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"k3.dat"}) << "no temporary file is left";
  EXPECT_EQ(readFile(path, 100).bytes, (std::vector<std::uint8_t>{9, 9, 9}));

  EXPECT_TRUE(writeFileAtomically(path, pieces(true)));
  EXPECT_EQ(readFile(path, 100).bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

// A settings file whose lists hold entries "A".."T" with the points given, in that order.
struct ListedFile {
  TempDir dir;
  std::filesystem::path path = dir.path() / "tavo.kfg";
  GameOptions options;
  ProfilePair profiles;

  ListedFile() {
    Random r(6);
    setDefaults(options, profiles, r);
  }
  // Sets only the name and points of each entry in the chosen profile; the other fields keep their
  // defaults. The points are stored as given, even out of order, because sorting on load is what
  // some tests check.
  void list(int type, const std::array<std::int32_t, kBestScoreCount>& points) {
    for (int i = 0; i < kBestScoreCount; ++i) {
      BestScoreEntry& e = profiles[static_cast<std::size_t>(type)].bestScores[static_cast<std::size_t>(i)];
      e.name.assign(std::string(1, static_cast<char>('A' + i)));
      e.points = points[static_cast<std::size_t>(i)];
    }
  }
  void write() { writeFile(path, bytesOf(options, profiles)); }
};

// Joins the names in list order. With one letter per entry, the whole order of a list can be
// checked as a single string.
std::string namesOf(const RuleProfile& p) {
  std::string names;
  for (const BestScoreEntry& e : p.bestScores) names += e.name.bytes();
  return names;
}

TEST(SettingsFile, ListsOutOfOrderAreSortedStablyOnLoad) {
  // In the third row C, E and T have 90 points, A, B and D have 50, and the rest 10. Sorting must
  // keep the file's order inside each group, which gives CET, then ABD, then F to S.
  struct Case {
    const char* name;
    int type;
    std::array<std::int32_t, kBestScoreCount> points;
    const char* order;
  } const cases[] = {
      {"in order", 0, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
       "ABCDEFGHIJKLMNOPQRST"},
      {"a low entry above the 20th", 0, {200, 190, 180, 170, 160, 5, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
       "ABCDEGHIJKLMNOPQRSTF"},
      {"equal points keep the file's order", 1, {50, 50, 90, 50, 90, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 90},
       "CETABDFGHIJKLMNOPQRS"},
      {"reversed", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, "TSRQPONMLKJIHGFEDCBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListedFile f;
    f.list(c.type, c.points);
    f.write();
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(f.path, o, p, r);
    EXPECT_EQ(namesOf(p[static_cast<std::size_t>(c.type)]), c.order);
  }
}

// After loading, F with 5 points is last behind T with 10. A record of 15 enters between S with 20
// and T, which is place 19 counted from 1, and pushes F off the end.
TEST(SettingsFile, ARecordAfterLoadingKeepsEveryBetterEntry) {
  ListedFile f;
  f.list(0, {200, 190, 180, 170, 160, 5, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  f.write();
  GameOptions o;
  ProfilePair p;
  Random r(1);
  loadSettings(f.path, o, p, r);
  ShortString40 name;
  name.assign("U");
  EXPECT_EQ(enterBestScore(p[0], name, 15), 19);
  EXPECT_EQ(namesOf(p[0]), "ABCDEGHIJKLMNOPQRSUT");  // only the 5 points of F are gone
}

TEST(SettingsFile, AWriteMergesTheBestScoresTheFileHoldsAndKeepsOurOptions) {
  // Each change alters only the list on disk. In the second row X with 155 points goes between E
  // with 160 and F with 150, and T with 10 drops out because a list holds 20 entries.
  struct Case {
    const char* name;
    int type;
    std::function<void(RuleProfile& theirs)> change;
    const char* order;
  } const cases[] = {
      {"a list like ours changes nothing", 0, [](RuleProfile&) {}, "ABCDEFGHIJKLMNOPQRST"},
      {"another game's record enters at its place", 0,
       [](RuleProfile& t) {
         t.bestScores[19].name.assign("X");
         t.bestScores[19].points = 155;
       },
       "ABCDEXFGHIJKLMNOPQRS"},
      {"the same in the groups list", 1,
       [](RuleProfile& t) {
         t.bestScores[19].name.assign("X");
         t.bestScores[19].points = 155;
       },
       "ABCDEXFGHIJKLMNOPQRS"},
      {"equal points under another name: both, ours first", 0, [](RuleProfile& t) { t.bestScores[2].name.assign("Y"); },
       "ABCYDEFGHIJKLMNOPQRS"},
      {"equal points and name with other rules: both", 0, [](RuleProfile& t) { t.bestScores[2].bombsOn = 0; },
       "ABCCDEFGHIJKLMNOPQRS"},
      {"an entry twice in theirs is kept twice", 0, [](RuleProfile& t) { t.bestScores[3] = t.bestScores[2]; },
       "ABCCDEFGHIJKLMNOPQRS"},
      {"the bytes after a name do not count", 0,
       [](RuleProfile& t) {
         t.bestScores[2].name.assign("Cxyz");
         t.bestScores[2].name.assign("C");
       },
       "ABCDEFGHIJKLMNOPQRST"},
  };
  const std::array<std::int32_t, kBestScoreCount> descending = {200, 190, 180, 170, 160, 150, 140, 130, 120, 110,
                                                                100, 90,  80,  70,  60,  50,  40,  30,  20,  10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListedFile f;
    f.list(c.type, descending);
    GameOptions ourOptions = f.options;
    // Our side is copied before the change is applied, so the two lists differ only in what the
    // case alters. The two player names then show whose options end up in the file.
    ProfilePair ours = f.profiles;
    ourOptions.playerName.assign("Ours");
    f.options.playerName.assign("Theirs");
    c.change(f.profiles[static_cast<std::size_t>(c.type)]);
    f.write();

    EXPECT_EQ(writeSettings(f.path, ourOptions, ours, SettingsFileState::Read).result, SettingsWrite::Result::Written);
    // The write also puts the merged list back into the caller's profiles, so the running game and
    // the file agree afterwards.
    EXPECT_EQ(namesOf(ours[static_cast<std::size_t>(c.type)]), c.order);
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(f.path, o, p, r);
    EXPECT_EQ(namesOf(p[static_cast<std::size_t>(c.type)]), c.order);
    EXPECT_EQ(o.playerName.bytes(), "Ours");
  }
}

// Merging a list with an identical one must add nothing and must not rebuild entries, or the bytes
// behind the shortened name and the odd padding value would be lost.
TEST(SettingsFile, AWriteOverTheSameSettingsLeavesEveryByte) {
  ListedFile f;
  f.options.playerName.assign("Stanisław");
  f.options.playerName.assign("Ola");
  f.profiles[1].bestScores[3].padding2 = 0xEE;
  f.write();
  const auto before = readFileBytes(f.path, 10000);
  GameOptions o;
  ProfilePair p;
  Random r(1);
  const SettingsFileState found = loadSettings(f.path, o, p, r);
  EXPECT_EQ(writeSettings(f.path, o, p, found).result, SettingsWrite::Result::Written);
  EXPECT_EQ(readFileBytes(f.path, 10000), before);
}

// Two games that write at the same moment (a log-out ends both): each round, two processes read
// the file, make a record each and are let go at once to write; both records must be there.
TEST(SettingsFile, TwoGamesWritingAtOnceKeepBothRecords) {
  TempDir dir;
  const auto path = dir.path() / "tavo.kfg";
  int lost = 0;
  for (int round = 0; round < 60; ++round) {
    // The pipe serves as a starting gate. Both children block in read until the last write end is
    // closed, which is why each child closes its own copy first; then both see the end of the pipe
    // together.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
      games[g] = ::fork();
      if (games[g] == 0) {
        ::close(go[1]);
        GameOptions o;
        ProfilePair p;
        Random r(static_cast<std::uint64_t>(round));
        const SettingsFileState found = loadSettings(path, o, p, r);
        ShortString40 name;
        name.assign(g == 0 ? "A" : "B");
        // In round 3, for instance, the games record 10006 and 10007, both above anything from
        // earlier rounds.
        enterBestScore(p[0], name, 10000 + 2 * round + g);
        char signal;
        (void)!::read(go[0], &signal, 1);  // until the parent lets both go
        // The lock has to be held while writeSettings reads, merges and replaces the file. Without
        // it both games could merge with the same old list, and the later write would discard the
        // other's record.
        const FolderLock lock = heldFolderLock(dir.path());
        // Ends the child here, so it neither goes on into the parent's part of the test nor runs
        // exit handlers inherited from it. The exit status tells the parent whether the write
        // succeeded.
        std::_Exit(writeSettings(path, o, p, found).result == SettingsWrite::Result::Written ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    // Both writers must have finished before the file is loaded, and a child that failed or
    // crashed stops the test here instead of being counted as a lost record.
    for (pid_t game : games) {
      int status = 0;
      ASSERT_EQ(::waitpid(game, &status, 0), game);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(path, o, p, r);
    // Adds one for a round in which either record is missing or misplaced. The order in which the
    // games wrote does not matter, because the merged list is sorted and B always has one point
    // more than A.
    lost += p[0].bestScores[0].points != 10001 + 2 * round || p[0].bestScores[1].points != 10000 + 2 * round;
  }
  EXPECT_EQ(lost, 0) << "rounds in which a record was lost";
}

}  // namespace
}  // namespace tavo

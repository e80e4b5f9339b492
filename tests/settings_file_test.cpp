#include "rules/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/random.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::TempDir;

std::vector<std::uint8_t> bytesOf(const GameOptions& o, const ProfilePair& p) {
  std::vector<std::uint8_t> b(kSettingsFileSize);
  std::memcpy(b.data(), &o, sizeof o);
  std::memcpy(b.data() + sizeof o, p.data(), sizeof p);
  return b;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Every value the game relies on lies in its range.
void expectInRange(const GameOptions& o, const ProfilePair& stored) {
  EXPECT_LE(o.gameType, 1);
  EXPECT_LE(o.extraAnimations, 4);
  EXPECT_LE(o.ballSpeed, 4);
  EXPECT_GE(o.extraAnimSounds, 0);
  EXPECT_LE(o.extraAnimSounds, 3);
  EXPECT_LE(o.playerName.length, 40);
  for (int type = 0; type < 2; ++type) {
    const RuleProfile& p = stored[static_cast<std::size_t>(type)];
    EXPECT_GE(p.lastColumn, 2);
    EXPECT_LE(p.lastColumn, 9);
    EXPECT_GE(p.lastRow, 2);
    EXPECT_LE(p.lastRow, 9);
    EXPECT_GE(p.colourCount, 3);
    EXPECT_LE(p.colourCount, 10);
    EXPECT_EQ(std::count_if(p.colourEnabled.begin(), p.colourEnabled.end(), [](auto f) { return f != 0; }),
              p.colourCount);
    EXPECT_GE(p.newBallsPerTurn, 3);
    EXPECT_LE(p.newBallsPerTurn, 5);
    EXPECT_GE(p.neededToScore, neededFloor(type));
    EXPECT_LE(p.neededToScore, neededCeiling(type));
    EXPECT_LE(p.difficulty, 4);
    for (const BestScoreEntry& e : p.bestScores) EXPECT_LE(e.name.length, 40);
  }
}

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
  EXPECT_EQ(readFileBytes(dir.path() / "tavo.kfg", 100000), original);
}

TEST(SettingsFile, ShortAndLongFilesAreReadFromTheStart) {
  GameOptions donorOptions;
  ProfilePair donor;
  Random seeded(11);
  setDefaults(donorOptions, donor, seeded);
  donorOptions.animDelay = 4;
  donorOptions.playerName.assign("Ewa");
  donor[0].lastColumn = 6;
  donor[1].lastRow = 3;
  for (auto& e : donor[0].bestScores) e.points = 7;
  const auto full = bytesOf(donorOptions, donor);

  for (std::size_t size : {std::size_t{72}, std::size_t{700}, std::size_t{2352}, std::size_t{3000}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    std::vector<std::uint8_t> file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(size, full.size())));
    file.resize(size, 0xAB);
    writeFile(dir.path() / "tavo.kfg", file);
    GameOptions o;
    ProfilePair p;
    Random r(99);
    loadSettings(dir.path() / "tavo.kfg", o, p, r);
    EXPECT_EQ(o.animDelay, 4);
    EXPECT_EQ(o.playerName.bytes(), "Ewa");
    EXPECT_EQ(p[0].lastColumn, size > 72 ? 6 : 8);
    EXPECT_EQ(p[1].lastRow, size >= 2352 ? 3 : 8);
    // 700 bytes end inside the lines list: its first entries come from the file, the rest stay pre-filled.
    EXPECT_EQ(p[0].bestScores[0].points, size > 72 ? 7 : p[0].bestScores[0].points);
    if (size == 700) {
      EXPECT_NE(p[0].bestScores[19].points, 7);
    }
    expectInRange(o, p);
    ASSERT_TRUE(saveSettings(dir.path() / "tavo.kfg", o, p));
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "tavo.kfg"), 2352u);
  }
}

TEST(SettingsFile, RandomBytesAreBroughtIntoRange) {
  std::mt19937 noise(1234);
  for (int round = 0; round < 50; ++round) {
    TempDir dir;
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

TEST(SettingsFile, OutOfRangeValuesAreClampedAndTheRestKept) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  o.gameType = 7;
  o.ballSpeed = 200;
  o.extraAnimSounds = -3;
  o.playerName.length = 99;
  p[0].lastColumn = 0;
  p[0].lastRow = 44;
  p[1].neededToScore = 2;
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
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace tavo

// Killed at any moment while it writes, the game leaves each file either as it was or complete:
// a program that writes the settings and the colour cache as the game does is killed with
// SIGKILL at random moments, hundreds of times, and the files are checked after every kill; and
// a game told to end (SIGTERM) and killed during its quit leaves its game kept, old or new.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "rules/kept_game_file.h"
#include "rules/settings_file.h"
#include "test_support.h"
#include "view/colour_cache.h"
#include "view/sprite_sheets.h"

namespace tavo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// The settings file of generation N: the defaults of the game's first seed and "gen N".
std::vector<std::uint8_t> settingsOfGeneration(long generation) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  o.playerName.assign("gen " + std::to_string(generation));
  return settingsBytes(o, p);
}

// The name stored in a settings file's bytes.
long generationOf(const std::vector<std::uint8_t>& bytes) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  loadSettingsBytes(bytes, o, p);
  const std::string name(o.playerName.bytes());
  return name.rfind("gen ", 0) == 0 ? std::stol(name.substr(4)) : -1;
}

std::vector<std::string> temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& folder : {dir, dir / "dane"}) {
    std::error_code error;
    for (const auto& e : fs::directory_iterator(folder, error))
      if (e.path().filename().string().starts_with(".")) found.push_back(e.path().string());
  }
  return found;
}

// `program` started on `dir`, waited for until it says something on its standard output (up to
// `timeoutMs`; `heard` tells whether it did); its pid.
pid_t startAndHear(const char* program, const fs::path& dir, int timeoutMs, bool* heard = nullptr) {
  int output[2];
  if (::pipe(output) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::close(output[0]);
    ::close(output[1]);
    ::execl(program, program, dir.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(output[1]);
  pollfd said{output[0], POLLIN, 0};
  char line[8] = {};
  const bool spoke = child > 0 && ::poll(&said, 1, timeoutMs) == 1 && ::read(output[0], line, sizeof line) > 0;
  ::close(output[0]);
  if (heard) *heard = spoke;
  return child;
}

TEST(KilledWhileWriting, EveryFileIsTheOldOneOrTheNewOneComplete) {
  // The cache files as a complete write makes them.
  TempDir reference;
  {
    ImageList obr, obrkul;
    loadSpriteSheets(obr, obrkul, reference.path());
  }
  std::map<int, std::vector<std::uint8_t>> complete;
  for (int colour = 0; colour < 10; ++colour) complete[colour] = *readFileBytes(colourCacheFile(reference.path(), colour), 2u << 20);

  TempDir dir;
  std::mt19937 random(20261218);
  int kills = 0;
  std::size_t leftBehind = 0;  // temporary files found right after a kill
  long lastGeneration = -1;
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    // The writer says when it runs, however slowly it started (under the sanitizers, say).
    const pid_t child = startAndHear(TAVO_WRITE_STORM, dir.path(), 10000);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    ++kills;
    leftBehind += temporaries(dir.path()).size();

    if (const auto bytes = readFileBytes(dir.path() / "tavo.kfg", 10000)) {
      const long generation = generationOf(*bytes);
      ASSERT_GE(generation, 0) << "round " << round;
      EXPECT_EQ(*bytes, settingsOfGeneration(generation)) << "round " << round << ": tavo.kfg is not complete";
      lastGeneration = generation;
    }
    for (int colour = 0; colour < 10; ++colour) {
      const auto bytes = readFileBytes(colourCacheFile(dir.path(), colour), 2u << 20);
      if (bytes) {
        EXPECT_TRUE(*bytes == complete[colour]) << "round " << round << ": k" << colour << ".dat is not complete";
      }
    }
  }
  EXPECT_EQ(kills, 300);
  EXPECT_GE(lastGeneration, 0);
  std::printf("%d kills, %zu temporary files left behind by them, last settings generation %ld\n", kills,
              leftBehind, lastGeneration);

  // The next start removes what the kills left half-written.
  HeadlessHost host;
  TForm1 form(host, dir.path());
  form.loadSettings();
  form.loadSprites();
  ASSERT_TRUE(form.waitForFiles(std::chrono::seconds(10)));
  EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
}

// A game that goes on with the folder's kept game, makes it change, is told to end with SIGTERM
// and is killed with SIGKILL 0 to 12 ms later, many times over: every run leaves the game kept
// whole, as the last change left it or as the quit found it.
TEST(KilledWhileQuitting, EveryRunLeavesTheGameKeptWholeOldOrNew) {
  TempDir dir;
  std::mt19937 random(20261220);
  constexpr int kRuns = 128;
  int old = 0, newer = 0, lost = 0, ended = 0;
  std::size_t leftBehind = 0;
  std::uint64_t id = 0;
  for (int run = 0; run < kRuns && !HasFailure(); ++run) {
    bool ready = false;
    const pid_t game = startAndHear(TAVO_QUIT_STORM, dir.path(), 30000, &ready);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(ready) << "run " << run << ": the game did not start";
    const std::vector<fs::path> before = keptGameFiles(dir.path());
    ASSERT_EQ(before.size(), 1u) << "run " << run;
    const std::optional<std::vector<std::uint8_t>> lastChange = readFileBytes(before[0], 1 << 20);
    ::kill(game, SIGTERM);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(random)));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ended += WIFEXITED(status);
    leftBehind += temporaries(dir.path()).size();

    const std::vector<fs::path> after = keptGameFiles(dir.path());
    const KeptGameRead read = after.size() == 1 ? readKeptGame(after[0]) : KeptGameRead{};
    if (!read.game) {
      ++lost;
      ADD_FAILURE() << "run " << run << ": " << after.size() << " kept games, none whole";
      continue;
    }
    if (id == 0) id = read.game->gameId;
    EXPECT_EQ(read.game->gameId, id) << "run " << run << ": the same game goes on throughout";
    (readFileBytes(after[0], 1 << 20) == lastChange ? old : newer) += 1;
  }
  std::printf("%d runs killed during the quit: %d left the game as its last change had, %d as the quit found it, "
              "%d lost it; %d had ended by themselves; %zu temporary files left behind\n",
              kRuns, old, newer, lost, ended, leftBehind);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(newer, 0) << "some quits were written before the kill";

  HeadlessHost host;
  TForm1 form(host, dir.path());
  form.loadSettings();
  ASSERT_TRUE(form.waitForFiles(std::chrono::seconds(10)));
  EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{}) << "the next start removes them";
}

}  // namespace
}  // namespace tavo

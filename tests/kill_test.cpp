// Killed at any moment while it writes, the game leaves each file either as it was or complete:
// a program that writes the settings and the colour cache as the game does is killed with
// SIGKILL at random moments, hundreds of times, and the files are checked after every kill.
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
    int running[2];
    ASSERT_EQ(::pipe(running), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(running[1], STDOUT_FILENO);
      ::close(running[0]);
      ::close(running[1]);
      ::execl(TAVO_WRITE_STORM, TAVO_WRITE_STORM, dir.path().c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ASSERT_GT(child, 0);
    ::close(running[1]);
    // The writer says when it runs, however slowly it started (under the sanitizers, say).
    pollfd started{running[0], POLLIN, 0};
    ::poll(&started, 1, 10000);
    ::close(running[0]);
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

}  // namespace
}  // namespace tavo

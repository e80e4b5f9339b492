#pragma once
// Shared fixtures: a temporary working folder, a headless game in it, and checks run as an
// ordinary user.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/folder_lock.h"
#include "platform/headless/headless_host.h"
#include "shell/main_window.h"

namespace tavo::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tavo-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `check` as an ordinary user, as a player runs the game: in a child that gives up root
// when the tests run as root (root reads and writes whatever the permission bits say). True when
// the check held.
inline bool asOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool held = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
    std::_Exit(held ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The folder's lock, waited for as long as another holds it (the game never waits for it; a test
// that writes as another game would may).
inline FolderLock heldFolderLock(const std::filesystem::path& folder) {
  while (true) {
    FolderLock lock(folder);
    if (!lock.busy()) return lock;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A settings file of the defaults (the first seed's) at `file`.
inline bool saveDefaultSettings(const std::filesystem::path& file) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  return saveSettings(file, o, p);
}

// The defaults with the lines' best scores below 0, so that an aborted game with no points enters
// the list.
inline bool saveSettingsAnyScoreEnters(const std::filesystem::path& file) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  setDefaults(o, p, r);
  for (BestScoreEntry& e : p[0].bestScores) e.points = -5;
  return saveSettings(file, o, p);
}

// A headless game in a fresh folder, seeded, with the settings defaults and nothing loaded.
struct HeadlessGame {
  TempDir dir;
  HeadlessHost host;
  TForm1 form{host, dir.path()};

  explicit HeadlessGame(std::uint64_t seed = 1) {
    form.game.rng.seedWith(seed);
    form.loadSettings();
    form.answerDialogsAtOnce();
  }
  RuleProfile& rules() { return form.storedProfiles[form.options.gameType]; }
};

}  // namespace tavo::testing

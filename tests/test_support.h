#pragma once
// Shared fixtures: a temporary working folder and a headless game in it.
#include <filesystem>
#include <random>
#include <string>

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

// A headless game in a fresh folder, seeded, with the settings defaults and nothing loaded.
struct HeadlessGame {
  TempDir dir;
  HeadlessHost host;
  TForm1 form{host, dir.path()};

  explicit HeadlessGame(std::uint64_t seed = 1) {
    form.rng.seedWith(seed);
    form.loadSettings();
    form.answerDialogsAtOnce();
  }
  RuleProfile& rules() { return form.storedProfiles[form.options.gameType]; }
};

}  // namespace tavo::testing

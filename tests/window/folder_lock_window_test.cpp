// While another process holds the folder's lock for 14 s, the real game on the title changes a
// setting: the title goes on moving, the settings file stays as it was until the lock is let go,
// and it is written within a second after that. Screenshots are kept in the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/file_io.h"
#include "platform/random.h"
#include "rules/settings_file.h"
#include "test_support.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using window::RealGame;
using window::Shot;
using namespace std::chrono_literals;

class FolderLockWindow : public window::WindowTest {
 protected:
  testing::TempDir dir_;
};

bool symbolsStoredIn(const std::filesystem::path& file) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  return loadSettings(file, o, p, r) == SettingsFileState::Read && colourSymbolsOn(o);
}

TEST_F(FolderLockWindow, AHolderOfTheLockNeitherStopsTheTitleNorLetsTheFileBeWrittenBeforeItLetsGo) {
  const std::filesystem::path file = dir_.path() / kSettingsFileName;
  ASSERT_TRUE(testing::saveDefaultSettings(file));
  const auto before = readFileBytes(file, 10000);
  RealGame game(dir_.path(), display());
  ASSERT_TRUE(game.open());
  int pictures = 0, changes = 0;
  bool untouched = true;
  {
    const FolderLock held = testing::heldFolderLock(dir_.path());
    const auto until = std::chrono::steady_clock::now() + 14s;
    game.key("ctrl+k");  // colour symbols: a write of the settings
    std::optional<Shot> last;
    while (std::chrono::steady_clock::now() < until) {
      const std::optional<Shot> shot = game.capture(pictures == 3 ? "lock-held-title.png" : "");
      if (shot) {
        changes += last && last->rgb != shot->rgb;
        last = shot;
        ++pictures;
      }
      untouched = untouched && readFileBytes(file, 10000) == before;
      std::this_thread::sleep_for(500ms);
    }
  }
  const auto released = std::chrono::steady_clock::now();
  EXPECT_TRUE(untouched) << "the file was written while another held the lock";
  EXPECT_GE(pictures, 10);
  EXPECT_GE(changes, pictures - 2) << "the title kept changing in " << changes << " of " << pictures - 1 << " pictures";
  bool written = false;
  while (!written && std::chrono::steady_clock::now() - released < 1s) {
    written = symbolsStoredIn(file);
    if (!written) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(written) << "the setting reached the file within a second of the release";
  EXPECT_TRUE(game.running()) << game.log();
}

}  // namespace
}  // namespace tavo

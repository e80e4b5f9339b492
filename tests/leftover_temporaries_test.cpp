// What killed writes leave behind is removed by the next start while it holds the folder's lock,
// for every file the game writes; no temporary file is removed while another process holds the
// lock (it may be between its write and its rename).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> present(const fs::path& dir, const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const std::string& name : names)
    if (fs::exists(dir / name)) found.push_back(name);
  return found;
}

TEST(LeftoverTemporaries, TheStartRemovesThoseOfEveryFileTheGameWritesOnlyUnderTheLock) {
  TempDir dir;
  fs::create_directory(dir.path() / "dane");
  const std::vector<std::string> data = {".tavo.kfg.a1B2c3", ".tavo.gra.Zz9y8X", ".tavo-0123456789abcdef.gra.Qw3rty"};
  const std::vector<std::string> cache = {"dane/.k3.dat.Ab12Cd"};
  const std::vector<std::string> others = {".notes.txt.a1B2c3", ".tavo.kfg.a1B2c", ".tavo-xyz.gra.a1B2c3",
                                           "dane/.k3.dat.Ab12Cd.bak"};
  for (const auto* names : {&data, &cache, &others})
    for (const std::string& name : *names) ASSERT_TRUE(writeFileAtomically(dir.path() / name, std::vector<std::uint8_t>{1, 2}));

  HeadlessHost host;
  TForm1 form(host, dir.path());
  {
    const FolderLock held = testing::heldFolderLock(dir.path()), cacheHeld = testing::heldFolderLock(dir.path() / "dane");
    form.loadSettings();
    form.loadSprites();
    EXPECT_TRUE(form.filesWaitForLock());
    EXPECT_EQ(present(dir.path(), data), data) << "another writer holds the lock";
    EXPECT_EQ(present(dir.path(), cache), cache);
  }
  ASSERT_TRUE(form.waitForFiles(std::chrono::seconds(10)));
  EXPECT_EQ(present(dir.path(), data), std::vector<std::string>{}) << "removed once the lock is free";
  EXPECT_EQ(present(dir.path(), cache), cache) << "the cache's wait for a start that finds its lock free";
  form.loadSprites();
  EXPECT_EQ(present(dir.path(), cache), std::vector<std::string>{});
  EXPECT_EQ(present(dir.path(), others), others) << "what is no temporary file of ours stays";
}

}  // namespace
}  // namespace tavo

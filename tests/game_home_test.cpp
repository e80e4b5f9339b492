// Where the installed game keeps its files: the folders named by the XDG variables, made on the
// first start, a colour cache of the old place moved, and a data folder that cannot be had told.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/game_home.h"
#include "test_support.h"
#include "view/colour_cache.h"

namespace tavo {
namespace {

using testing::TempDir;

TEST(GameHome, TheXdgVariablesNameTheFoldersAndUnusableValuesAreIgnored) {
  struct Case {
    HomeVariables variables;
    std::string data, cache;
  };
  // A row gives HOME, XDG_DATA_HOME and XDG_CACHE_HOME, then the two folders expected; an empty
  // one means none can be named. Relative values such as d or ./c are treated as unset, and ~ is
  // not expanded, so it counts as relative too.
  const std::vector<Case> cases = {
      {{"/h", "", ""}, "/h/.local/share/tavo", "/h/.cache/tavo"},
      {{"/h", "/d", "/c"}, "/d/tavo", "/c/tavo"},
      {{"/h", "d", "./c"}, "/h/.local/share/tavo", "/h/.cache/tavo"},
      {{"", "/d", ""}, "/d/tavo", ""},
      {{"", "", "/c"}, "", "/c/tavo"},
      {{"h", "", ""}, "", ""},
      {{"~", "~/d", ""}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("HOME=" + c.variables.home + " XDG_DATA_HOME=" + c.variables.dataHome +
                 " XDG_CACHE_HOME=" + c.variables.cacheHome);
    const GameFolders folders = homeFolders(c.variables);
    EXPECT_EQ(folders.data.string(), c.data);
    EXPECT_EQ(folders.cache.string(), c.cache);
  }
}

void put(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as empty text, so a match with other text also proves that the file exists.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names both folders under a temporary root but makes neither. prepareHome may change
// folders_.cache, so tests read it back after the call. root_ has to stay declared before
// folders_, whose initialiser uses it through at().
class PreparedHome : public ::testing::Test {
 protected:
  std::filesystem::path at(const std::string& relative) const { return root_.path() / relative; }
  TempDir root_;
  GameFolders folders_{at("share/tavo"), at("cache/tavo")};
};

TEST_F(PreparedHome, TheFirstStartMakesBothFoldersForTheOwnerAlone) {
  EXPECT_EQ(prepareHome(folders_).text, "");
  for (const char* made : {"share", "share/tavo", "cache", "cache/tavo"}) {
    struct stat info {};
    ASSERT_EQ(::stat(at(made).c_str(), &info), 0) << made;
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
    // The parents made on the way are checked too. A plain mkdir with mode 0777 under umask 022
    // would leave 0755 and fail here.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(folders_.cache, at("cache/tavo"));
}

TEST_F(PreparedHome, TheCacheOfTheOldPlaceIsMovedToTheCacheFolder) {
  put(colourCacheFile(folders_.data, 3), "old k3");
  EXPECT_EQ(prepareHome(folders_).text, "");
  EXPECT_FALSE(std::filesystem::exists(colourCacheFolder(folders_.data)));
  EXPECT_EQ(contents(colourCacheFile(folders_.cache, 3)), "old k3");
}

// The two caches are not merged: k3 of the cache folder wins, and k4 goes with the old folder
// although the new one lacks it.
TEST_F(PreparedHome, TheCacheOfTheOldPlaceIsRemovedWhenTheCacheFolderHasOne) {
  put(colourCacheFile(folders_.data, 3), "old k3");
  put(colourCacheFile(folders_.data, 4), "old k4");
  put(colourCacheFile(folders_.cache, 3), "new k3");
  EXPECT_EQ(prepareHome(folders_).text, "");
  EXPECT_FALSE(std::filesystem::exists(colourCacheFolder(folders_.data)));
  EXPECT_EQ(contents(colourCacheFile(folders_.cache, 3)), "new k3");
  EXPECT_FALSE(std::filesystem::exists(colourCacheFile(folders_.cache, 4)));
}

TEST_F(PreparedHome, ALinkInTheOldPlaceIsRemovedAndWhatItPointsToStays) {
  put(at("elsewhere/k0.dat"), "player's");
  std::filesystem::create_directories(folders_.data);
  std::filesystem::create_directory_symlink(at("elsewhere"), colourCacheFolder(folders_.data));
  EXPECT_EQ(prepareHome(folders_).text, "");
  // symlink_status looks at the link itself; exists on the path would follow it, and a dangling
  // link would pass as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(colourCacheFolder(folders_.data))));
  EXPECT_EQ(contents(at("elsewhere/k0.dat")), "player's");
}

TEST_F(PreparedHome, OneFolderForBothKeepsItsCache) {
  // Old and new place are now the same path, so clearing the old one would delete the cache in
  // use.
  folders_.cache = folders_.data;
  put(colourCacheFile(folders_.data, 0), "k0");
  EXPECT_EQ(prepareHome(folders_).text, "");
  EXPECT_EQ(contents(colourCacheFile(folders_.data, 0)), "k0");
}

TEST_F(PreparedHome, ACacheFolderThatCannotBeMadeGivesWayToTheDataFolder) {
  // A plain file where the parent folder should be makes cache/tavo impossible. That is not told
  // as a problem: the data folder takes over, and the cache in it is neither moved nor removed.
  put(at("cache"), "a file");
  put(colourCacheFile(folders_.data, 0), "k0");
  EXPECT_EQ(prepareHome(folders_).text, "");
  EXPECT_EQ(folders_.cache, folders_.data);
  EXPECT_EQ(contents(colourCacheFile(folders_.data, 0)), "k0");

  folders_ = {at("share/tavo"), {}};  // no cache folder named
  EXPECT_EQ(prepareHome(folders_).text, "");
  EXPECT_EQ(folders_.cache, folders_.data);
}

TEST_F(PreparedHome, ADataFolderThatCannotBeHadIsToldAndNothingIsMade) {
  put(at("share"), "a file");
  const FileMessage problem = prepareHome(folders_);
  EXPECT_EQ(problem.text, "Nie udało się utworzyć folderu gry " + at("share/tavo").string() + ".");
  EXPECT_EQ(problem.paths, std::vector<std::string>{at("share/tavo").string()});
  // Nothing blocks the cache folder here, so its absence shows that a failure with the data folder
  // stops the rest.
  EXPECT_FALSE(std::filesystem::exists(at("cache")));

  // Without a data path there is no folder to name, so the message speaks of the HOME variable
  // instead.
  GameFolders nowhere{{}, at("cache/tavo")};
  EXPECT_NE(prepareHome(nowhere).text.find("Zmienna HOME"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(at("cache")));
}

TEST(GameHome, TheGameKeepsItsColourCacheInTheCacheFolder) {
  TempDir data, cache;
  HeadlessHost host;
  TForm1 form(host, data.path(), cache.path());
  // The sprites are loaded without calling start, so the check on the data folder concerns this
  // step alone.
  form.loadSprites();
  EXPECT_TRUE(std::filesystem::is_regular_file(colourCacheFile(cache.path(), 9)));
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

}  // namespace
}  // namespace tavo

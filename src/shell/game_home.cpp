#include "shell/game_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/translation.h"
#include "view/colour_cache.h"

namespace tavo {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool isFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and the missing ones above it, each rwx------; true when it is a folder
// (or a link to one) afterwards.
bool makeFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return isFolder(folder);
}

// The colour cache an earlier version kept in the data folder goes to the cache folder, or is
// removed when the cache folder has one already: a link there is removed (never what it points
// to), anything else that is no folder is not the game's and stays.
void moveOldColourCache(const GameFolders& folders) {
  const std::filesystem::path old = colourCacheFolder(folders.data);
  const std::filesystem::path current = colourCacheFolder(folders.cache);
  if (old.lexically_normal() == current.lexically_normal()) return;
  struct stat info {};
  if (::lstat(old.c_str(), &info) != 0) return;
  if (S_ISLNK(info.st_mode)) {
    ::unlink(old.c_str());
    return;
  }
  std::error_code error;
  if (!S_ISDIR(info.st_mode) || std::filesystem::equivalent(old, current, error)) return;
  if (::rename(old.c_str(), current.c_str()) == 0) return;
  std::filesystem::remove_all(old, error);
}

}  // namespace

HomeVariables HomeVariables::fromEnvironment() {
  return {variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_CACHE_HOME")};
}

std::filesystem::path xdgBaseFolder(const std::string& variable, const std::string& home,
                                    const std::filesystem::path& belowHome) {
  if (std::filesystem::path(variable).is_absolute()) return variable;
  if (std::filesystem::path(home).is_absolute()) return std::filesystem::path(home) / belowHome;
  return {};
}

GameFolders homeFolders(const HomeVariables& variables) {
  GameFolders folders;
  const std::filesystem::path data = xdgBaseFolder(variables.dataHome, variables.home, ".local/share");
  const std::filesystem::path cache = xdgBaseFolder(variables.cacheHome, variables.home, ".cache");
  if (!data.empty()) folders.data = data / "tavo";
  if (!cache.empty()) folders.cache = cache / "tavo";
  return folders;
}

bool runsFromBuildTree() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return !error && std::filesystem::is_regular_file(program.parent_path() / "CMakeCache.txt", error);
}

FileMessage prepareHome(GameFolders& folders) {
  if (folders.data.empty())
    return {tr("Zmienna HOME nie jest ustawiona albo nie jest ścieżką bezwzględną, więc nie wiadomo, gdzie jest "
               "folder gry."),
            {}};
  if (!makeFolders(folders.data))
    return {trFormat("Nie udało się utworzyć folderu gry {1}.", {folders.data.string()}), {folders.data.string()}};
  if (folders.cache.empty() || !makeFolders(folders.cache)) folders.cache = folders.data;
  moveOldColourCache(folders);
  return {};
}

}  // namespace tavo

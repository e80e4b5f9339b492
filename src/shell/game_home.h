#pragma once
// Where the game keeps its files. The installed game has one home whatever starts it: its
// settings, best scores and kept games in $XDG_DATA_HOME/tavo, its colour cache (dane/) in
// $XDG_CACHE_HOME/tavo. The build tree's program, and any program started with --here, plays in
// the current folder.
#include <filesystem>
#include <string>

#include "shell/file_messages.h"

namespace tavo {

struct GameFolders {
  std::filesystem::path data;   // tavo.kfg, tavo.gra
  std::filesystem::path cache;  // the folder that holds dane/
};

// The variables the home is found by, as the environment has them (empty when unset).
struct HomeVariables {
  std::string home, dataHome, cacheHome;
  static HomeVariables fromEnvironment();
};

// A base folder as the XDG rules read one: the variable when it holds an absolute path, else
// `belowHome` under an absolute HOME; empty when neither is usable.
std::filesystem::path xdgBaseFolder(const std::string& variable, const std::string& home,
                                    const std::filesystem::path& belowHome);

// The installed game's folders: data empty when no data folder can be named, cache empty when
// no cache folder can be.
GameFolders homeFolders(const HomeVariables& variables);

// True for the program of a build tree (a CMakeCache.txt beside it), which plays where it is started.
bool runsFromBuildTree();

// Makes the home's folders (the missing ones with rwx------, as the XDG rules ask) and moves a
// colour cache left in the data folder by earlier versions to the cache folder, or removes it
// when one is there already. A cache folder that cannot be named or made is replaced by the data
// folder. Returns what to tell the player when the data folder cannot be had (then nothing is
// made), else an empty text.
FileMessage prepareHome(GameFolders& folders);

}  // namespace tavo

#pragma once
// A folder whose absolute path is about 5,000 characters long, with Polish letters in it, as a
// player's folder may be: longer than the system takes in one call (PATH_MAX).
#include <string>

namespace tavo::testing {

constexpr int kLongPathFolders = 25;

inline std::string longFolderName(int index) { return "zapisane-gry-ąęśćż-" + std::to_string(index) + std::string(180, 'x'); }

inline std::string longFolderPath(const std::string& base = "/home/gracz") {
  std::string path = base;
  for (int i = 0; i < kLongPathFolders; ++i) path += "/" + longFolderName(i);
  return path;
}

}  // namespace tavo::testing

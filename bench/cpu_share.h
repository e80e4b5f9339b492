#pragma once
// The time on a processor of all the threads of this process so far, read from /proc as the
// measuring script reads the game's.
#include <filesystem>
#include <fstream>

namespace tavo::bench {

// Nanoseconds: the first field of each /proc/self/task/*/schedstat (finer than the clock ticks
// of /proc/self/stat).
inline long long cpuNanoseconds() {
  long long total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long ns = 0;
    if (stat >> ns) total += ns;
  }
  return total;
}

}  // namespace tavo::bench

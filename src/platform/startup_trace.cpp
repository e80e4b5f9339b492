/*
 * Each call gathers two clock readings and the process's memory figures and prints them as one
 * line. The steady clock measures from the static initialiser of loaded, and the system clock
 * gives a time that other processes can compare.
 */
#include "platform/startup_trace.h"

#include <chrono>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <cstring>

namespace tavo {

namespace {
// Taken when the program's static objects are made, right after the libraries are loaded.
const auto loaded = std::chrono::steady_clock::now();

bool tracing() {
  // The environment is read once, at the first call; unset, empty and exactly "0" all mean off.
  static const bool on = [] {
    const char* value = std::getenv("TAVO_TRACE_STARTUP");
    return value && *value && std::strcmp(value, "0") != 0;
  }();
  return on;
}
}  // namespace

void traceStartup(const char* phase, const char* detail) {
  if (!tracing()) return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loaded).count();
  const long long wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  // Resident and peak kilobytes, and the heap's bytes in use.
  long long rss = 0, peak = 0, heap = 0;
  // Where this cannot be opened, rss and peak print as 0.
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      // atoll skips the blanks and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
      if (std::strncmp(line, "VmRSS:", 6) == 0) rss = std::atoll(line + 6);
      if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atoll(line + 6);
    }
    std::fclose(status);
  }
#if defined(__GLIBC__)
  heap = static_cast<long long>(mallinfo2().uordblks);
#endif
  std::fprintf(stderr, "tavo start-up: %-12s %8.2f ms %lld rss %lld kB peak %lld kB heap %lld kB%s%s\n", phase, ms, wall,
               rss, peak, heap / 1024, detail ? " " : "", detail ? detail : "");
}

}  // namespace tavo

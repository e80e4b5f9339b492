#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavo {

void returnFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

void releaseFilePages(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(page - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

std::size_t releaseCleanFilePages() {
  // /proc/self/smaps: a header line per mapping ("start-end perms offset dev inode path"), then
  // its fields, the last of which is VmFlags. Only mappings that cannot be written, of a file, and
  // with no page of their own (Anonymous: 0, so none was ever changed) are let go.
  FILE* smaps = std::fopen("/proc/self/smaps", "re");
  if (!smaps) return 0;
  struct Mapping {
    std::uintptr_t start = 0, end = 0;
    bool candidate = false;
    long rss = 0, anonymous = -1;
  } m;
  std::size_t released = 0;
  char line[512];
  while (std::fgets(line, sizeof line, smaps)) {
    unsigned long start = 0, end = 0, inode = 0;
    char perms[8] = {}, path[256] = {};
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %lu %255s", &start, &end, perms, &inode, path) >= 4 &&
        std::strchr(line, '-') < std::strchr(line, ' ')) {
      m = {start, end, perms[0] == 'r' && perms[1] == '-' && inode != 0 && path[0] == '/', 0, -1};
      continue;
    }
    if (std::strncmp(line, "Rss:", 4) == 0) m.rss = std::atol(line + 4);
    if (std::strncmp(line, "Anonymous:", 10) == 0) m.anonymous = std::atol(line + 10);
    if (std::strncmp(line, "VmFlags:", 8) == 0) {
      const bool special = std::strstr(line, " lo") || std::strstr(line, " io") || std::strstr(line, " pf");
      if (m.candidate && !special && m.anonymous == 0 && m.rss > 0 &&
          ::madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
        released += static_cast<std::size_t>(m.rss);
      m.candidate = false;
    }
  }
  std::fclose(smaps);
  return released;
}

std::size_t residentFilePages() {
  // Kept open: the frame loop asks four times a second, and a read from the start gives the
  // figures of that moment.
  static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (statm < 0) return 0;
  char text[128];
  const ssize_t got = ::pread(statm, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  text[got] = '\0';
  unsigned long size = 0, resident = 0, shared = 0;
  return std::sscanf(text, "%lu %lu %lu", &size, &resident, &shared) == 3 ? shared : 0;
}

}  // namespace tavo

/*
 * Writes a 4 MiB temporary file, maps it, reads it page by page and checks that
 * residentFilePages() goes up by about the size of the file and comes down again after munmap.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo {
namespace {

// The count follows the pages of a file as they are read in and let go, call after call.
TEST(Memory, ResidentFilePagesFollowAMappedFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tavo-memory-test-" + std::to_string(::getpid()));
  constexpr std::size_t kBytes = 4 << 20;
  {
    const int fd = ::open(file.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> bytes(kBytes, 'x');
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* mapped = ::mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE, fd, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  const std::size_t before = residentFilePages();
  EXPECT_GT(before, 0u);
  unsigned sum = 0;
  // Mapping alone need not load the file; reading one byte in each 4096 makes the pages resident,
  // and checking the sum keeps these reads from being optimised away.
  for (std::size_t i = 0; i < kBytes; i += 4096) sum += static_cast<const unsigned char*>(mapped)[i];
  EXPECT_EQ(sum, 'x' * unsigned{kBytes / 4096});
  const std::size_t read = residentFilePages();
  // The file is 1024 pages, so the count must move by at least 1024 * 9 / 10 = 921.
  EXPECT_GE(read, before + kBytes / 4096 * 9 / 10);
  ::munmap(mapped, kBytes);
  EXPECT_LE(residentFilePages(), read - kBytes / 4096 * 9 / 10);
  ::close(fd);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tavo

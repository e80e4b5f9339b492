/*
 * Polls the folder's flock without blocking and keeps the descriptor in fd_ once it is locked;
 * held() tells the outcome.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tavo {

namespace {
constexpr int kAttempts = 1000;
constexpr std::chrono::milliseconds kBetweenAttempts{10};
}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  // open() refuses an empty path, so it stands for the current directory here.
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    // Another holder or a signal is worth retrying; other errors end the wait.
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(kBetweenAttempts);
  }
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace tavo

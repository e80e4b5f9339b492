/*
 * Takes a non-blocking exclusive flock through a descriptor of the folder, which stays open for as
 * long as the lock is held.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tavo {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    fd_ = fd;
    return;
  }
  // Read before close(), which may overwrite errno and so make busy() answer wrongly.
  error_ = errno;
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

bool FolderLock::busy() const { return fd_ < 0 && error_ == EWOULDBLOCK; }

}  // namespace tavo

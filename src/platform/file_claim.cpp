/*
 * Claims a regular file by opening it, locking the descriptor and then checking that the path
 * still leads to the same file. The single descriptor is the whole state: reads and name checks go
 * through it, and closing it ends the claim. Moving or adopting hands that descriptor on, closing
 * the one held before.
 */
#include "platform/file_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavo {

namespace {

// A signal may interrupt flock, so EINTR is tried again; a lock held elsewhere fails at once.
bool lockWithoutWaiting(int fd) {
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

FileClaim FileClaim::claim(const std::filesystem::path& path, Outcome* outcome) {
  const auto finished = [outcome](Outcome o) {
    if (outcome) *outcome = o;
  };
  struct stat info {};
  // Looking before opening keeps a device or FIFO already there from being opened at all.
  if (::lstat(path.c_str(), &info) != 0) {
    finished(errno == ENOENT || errno == ENOTDIR ? Outcome::Missing : Outcome::Unreadable);
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    finished(Outcome::NotRegular);
    return {};
  }
  // Without O_NONBLOCK a FIFO put there meanwhile would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    finished(errno == ENOENT ? Outcome::Missing : errno == ELOOP ? Outcome::NotRegular : Outcome::Unreadable);
    return {};
  }
  // From here the claim owns fd, so every early return below closes it.
  FileClaim claimed;
  claimed.fd_ = fd;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    finished(Outcome::NotRegular);
    return {};
  }
  if (!lockWithoutWaiting(fd)) {
    finished(Outcome::Taken);
    return {};
  }
  // Locked, but the path may name another file by now (its holder wrote it anew meanwhile).
  if (!claimed.names(path)) {
    finished(Outcome::Taken);
    return {};
  }
  finished(Outcome::Claimed);
  return claimed;
}

FileClaim& FileClaim::operator=(FileClaim&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// Device and inode together identify a file; lstat makes a link to the held file count as another.
bool FileClaim::names(const std::filesystem::path& path) const {
  struct stat held {}, there {};
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

std::optional<std::vector<std::uint8_t>> FileClaim::read(std::size_t maxBytes) const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  // The size is fixed here: 10 bytes with maxBytes 4 gives 4. A file that shrinks before it is
  // read gives nullopt.
  std::vector<std::uint8_t> bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes));
  std::size_t got = 0;
  while (got < bytes.size()) {
    // pread leaves the file offset alone, so each call starts at byte 0 again.
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

void FileClaim::release() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  fd_ = -1;
}

void FileClaim::adopt(int fd) {
  release();
  fd_ = fd;
}

}  // namespace tavo

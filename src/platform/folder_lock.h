#pragma once
// An advisory lock on a folder (flock on the folder itself, so no file is added to it). Every
// write of a file in it holds it from the read it merges to the rename of its temporary file, so
// two games that write at the same moment take turns, and a temporary file found while it is held
// is one that a killed write left behind.
#include <filesystem>

namespace tavo {

class FolderLock {
 public:
  // One attempt, which never waits: held(), or busy() while another holder has it.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), error_(other.error_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  bool busy() const;
  // Why it is not held: EWOULDBLOCK while another holder has it, else the errno of a folder
  // that cannot be locked (missing, not a folder, not readable).
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace tavo

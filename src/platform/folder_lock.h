#pragma once
// An advisory lock on a folder (flock on the folder itself, so no file is added to it), held
// while a file in it is read again, merged and written: two games that write at the same moment
// (a log-out ends both) take turns instead of one overwriting what the other just wrote.
#include <filesystem>

namespace tavo {

class FolderLock {
 public:
  // Waits up to about ten seconds for another holder (a busy disk can hold a write up for
  // seconds; one that stopped would hold the lock for ever), then goes on without the lock; so
  // does a folder that cannot be locked.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tavo

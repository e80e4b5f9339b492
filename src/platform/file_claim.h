#pragma once
// A regular file held by this process: open, with an exclusive flock on it, so that every other
// process sees that it is taken (a game that is being played holds its kept game). The claim ends
// when it goes, or with the process, however it ends. A write through writeFileAtomically with
// the claim moves it to the new file before the rename, so the file at the path is never
// unclaimed meanwhile.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavo {

class FileClaim {
 public:
  enum class Outcome {
    Claimed,
    Taken,       // another process (or another claim of this one) holds it
    Missing,     // nothing there
    NotRegular,  // a symbolic link, a folder, a FIFO, a device
    Unreadable,  // a regular file this process cannot open
  };

  FileClaim() = default;
  // The regular file at `path`, claimed when no one holds it; a link is not followed.
  static FileClaim claim(const std::filesystem::path& path, Outcome* outcome = nullptr);

  FileClaim(FileClaim&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileClaim& operator=(FileClaim&& other) noexcept;
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;
  ~FileClaim() { release(); }

  bool held() const { return fd_ >= 0; }
  // True when `path` names the file held now.
  bool names(const std::filesystem::path& path) const;
  // At most maxBytes from the start of the file held; nothing when it cannot be read.
  std::optional<std::vector<std::uint8_t>> read(std::size_t maxBytes) const;
  void release();

  // For the writer of the file: holds the open file `fd` (locked already) instead.
  void adopt(int fd);

 private:
  int fd_ = -1;
};

}  // namespace tavo

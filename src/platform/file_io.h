#pragma once
// Reading and writing files. Reads open only regular files and never block on a FIFO or a
// device. Writes go to a temporary file in the same folder that is renamed over the target, so
// a failed or interrupted write never destroys what was there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tavo {

// A regular file open for reading; closed when it goes.
class InputFile {
 public:
  // Nothing when the file is missing, cannot be opened or is not a regular file.
  static std::optional<InputFile> open(const std::filesystem::path& path);

  InputFile(InputFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  ~InputFile();

  std::uint64_t size() const { return size_; }
  // Exactly into.size() bytes from `offset`; false when the file ends sooner or cannot be read.
  bool readAt(std::uint64_t offset, std::span<std::uint8_t> into) const;

 private:
  InputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  int fd_;
  std::uint64_t size_;
};

// At most maxBytes from the start of the file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes);

// True when the whole content reached the disk under `path`.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tavo

#pragma once
// Reading and writing files. Reads open only regular files and never block on a FIFO or a
// device. Writes go to a temporary file in the same folder that is renamed over the target, so
// a failed or interrupted write never destroys what was there (where no temporary file can be
// made, the file is written in place and its old content put back on failure). Nothing is written or deleted
// through a symbolic link, or onto anything but a regular file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavo {

class FileClaim;

// Why a file could not be opened for reading.
enum class OpenFailure {
  Missing,     // no such file
  NotRegular,  // a folder, a FIFO, a device, a socket
  Denied,      // a regular file this process may not or cannot read
};

// A regular file open for reading; closed when it goes.
class InputFile {
 public:
  // Nothing when the file is missing, cannot be opened or is not a regular file; `why` tells which.
  static std::optional<InputFile> open(const std::filesystem::path& path, OpenFailure* why = nullptr);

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

// What reading a whole file found.
enum class ReadOutcome {
  Read,
  Missing,     // no such file, or not a regular file
  Unreadable,  // a regular file that could not be read
};

struct FileContents {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for, from the start
};

FileContents readFile(const std::filesystem::path& path, std::size_t maxBytes);

// At most maxBytes from the start of the file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes);

// True when the file exists and this process may write it.
bool isWritable(const std::filesystem::path& path);

// What lies at a path itself (a link is not followed).
enum class PathKind {
  Missing,
  Regular,
  Other,    // a symbolic link, a folder, a FIFO, a device, a socket
  Unknown,  // what cannot be looked at (a folder on the way this process may not search)
};
PathKind kindOf(const std::filesystem::path& path);

// True when the whole content reached the disk under `path`. Only a regular file or nothing is
// replaced, and only in a folder that is no link: a link or anything else there is left alone
// (ELOOP for a link, EISDIR for a folder, EINVAL for the rest; ENOTDIR when the folder is a link).
// A file that is replaced keeps its permission bits, owner and group, a new one gets rw-r--r--.
// When no temporary file can be made beside it (a folder this process may not write), or the
// owner or group cannot be given to one, the file is written in place: its old content is written
// back when the new one cannot be written whole. On failure `error` (when given) holds the errno
// of what failed. With a claim the new file is claimed before its rename and the claim moves to
// it, so the file at the path stays claimed throughout.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         int* error = nullptr, FileClaim* claim = nullptr);

// Bytes handed on piece by piece; false when they could not be written.
using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;
// The same for a content made piece by piece (so that it is never held whole): `produce` hands
// each piece to the sink and gives false when it could not make or hand on all of them (the
// old file then stays).
bool writeFileAtomically(const std::filesystem::path& path, const std::function<bool(const ByteSink&)>& produce,
                         int* error = nullptr, FileClaim* claim = nullptr);

// Removes the file at `path` when it is a regular file; a link or anything else is left alone.
// True when no regular file is there afterwards; `error` (when given) holds the errno of a failure.
bool removeRegularFile(const std::filesystem::path& path, int* error = nullptr);
// Renames the regular file at `from` to `to`, in the same folder, replacing a regular file there;
// nothing else is moved or replaced. True on success.
bool renameRegularFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the temporary files an interrupted write of `path` may have left beside it: regular
// files only, and only when its folder is no link. Only while the folder's lock is held (a
// temporary is otherwise perhaps another process's, between its write and its rename).
void removeLeftoverTemporaries(const std::filesystem::path& path);
// The same for every file of `folder` whose name `ours` accepts.
void removeLeftoverTemporaries(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& ours);

}  // namespace tavo

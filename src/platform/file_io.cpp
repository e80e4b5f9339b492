#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/file_claim.h"

namespace tavo {

namespace {

// The name of a temporary file beside `target`: "." + its name + "." + six characters of mkstemp.
std::string temporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }
constexpr std::size_t kTemporarySuffix = 6;

bool isMkstempSuffix(std::string_view suffix) {
  return suffix.size() == kTemporarySuffix && std::all_of(suffix.begin(), suffix.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

// The name of the file a temporary file of that name was to become; empty for any other name.
std::string_view targetOfTemporary(std::string_view name) {
  if (name.size() < kTemporarySuffix + 3 || name.front() != '.' || name[name.size() - kTemporarySuffix - 1] != '.')
    return {};
  if (!isMkstempSuffix(name.substr(name.size() - kTemporarySuffix))) return {};
  return name.substr(1, name.size() - kTemporarySuffix - 2);
}

// The errno of refusing to write or delete what lies at a path that is no regular file.
int refusalOf(mode_t mode) {
  if (S_ISLNK(mode)) return ELOOP;
  if (S_ISDIR(mode)) return EISDIR;
  return EINVAL;
}

// The folder a file lies in; "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// True when the folder is a folder itself and not a link to one.
bool isRealFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A file written in place is first read whole, to be put back if the write fails; a larger one
// is not ours and is not written in place.
constexpr off_t kMaxInPlaceBytes = 8 << 20;

// Exactly into.size() bytes from `offset`; false when the file ends sooner or cannot be read.
bool readAllAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
  std::size_t got = 0;
  while (got < into.size()) {
    const ssize_t n = ::pread(fd, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

// Writes every byte at `offset`; 0 or the errno.
int writeAllAt(int fd, off_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, offset + static_cast<off_t>(written));
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Hands the produced pieces to the file from its start; `length` tells how much was written.
// 0 or the errno of the first failure (EIO when the content could not be made whole).
int produceInto(int fd, const std::function<bool(const ByteSink&)>& produce, off_t& length) {
  int code = 0;
  length = 0;
  const ByteSink sink = [fd, &code, &length](std::span<const std::uint8_t> bytes) {
    if (code == 0) code = writeAllAt(fd, length, bytes);
    if (code == 0) length += static_cast<off_t>(bytes.size());
    return code == 0;
  };
  if (!produce(sink) && code == 0) code = EIO;
  return code;
}

// The content written to the file itself, for when no temporary file can be made beside it or
// the file's owner could not be kept on one. The old content is held meanwhile and written back
// when the new one cannot be written whole. 0 or the errno.
int writeInPlace(const std::filesystem::path& path, const struct stat& old,
                 const std::function<bool(const ByteSink&)>& produce) {
  if (old.st_size > kMaxInPlaceBytes) return EFBIG;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat now {};
  int code = 0;
  if (::fstat(fd, &now) != 0) code = errno;
  else if (!S_ISREG(now.st_mode) || now.st_ino != old.st_ino || now.st_dev != old.st_dev) code = EINVAL;
  std::vector<std::uint8_t> kept(code == 0 ? static_cast<std::size_t>(now.st_size) : 0);
  if (code == 0 && !readAllAt(fd, 0, kept)) code = EIO;
  if (code == 0) {
    off_t length = 0;
    code = produceInto(fd, produce, length);
    if (code == 0 && ::ftruncate(fd, length) != 0) code = errno;
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (code != 0 && writeAllAt(fd, 0, kept) == 0 && ::ftruncate(fd, static_cast<off_t>(kept.size())) == 0)
      ::fsync(fd);
  }
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

// Gives the temporary file the owner and group of the file it replaces; false when this
// process may not.
bool takeOwnerOf(int fd, const struct stat& old) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return false;
  if (mine.st_uid == old.st_uid && mine.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

}  // namespace

PathKind kindOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
  return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

std::optional<InputFile> InputFile::open(const std::filesystem::path& path, OpenFailure* why) {
  const auto fail = [why](OpenFailure failure) -> std::optional<InputFile> {
    if (why) *why = failure;
    return std::nullopt;
  };
  // Without O_NONBLOCK opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return fail(OpenFailure::Missing);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail(OpenFailure::NotRegular);
    return fail(OpenFailure::Denied);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(OpenFailure::NotRegular);
  }
  return InputFile(fd, static_cast<std::uint64_t>(info.st_size));
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
  return readAllAt(fd_, offset, into);
}

FileContents readFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileContents contents;
  OpenFailure why = OpenFailure::Missing;
  const std::optional<InputFile> file = InputFile::open(path, &why);
  if (!file) {
    contents.outcome = why == OpenFailure::Denied ? ReadOutcome::Unreadable : ReadOutcome::Missing;
    return contents;
  }
  contents.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), maxBytes)));
  if (!file->readAt(0, contents.bytes)) {
    contents.bytes.clear();
    contents.outcome = ReadOutcome::Unreadable;
    return contents;
  }
  contents.outcome = ReadOutcome::Read;
  return contents;
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path,
                                                       std::size_t maxBytes) {
  FileContents contents = readFile(path, maxBytes);
  if (contents.outcome != ReadOutcome::Read) return std::nullopt;
  return std::move(contents.bytes);
}

bool isWritable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, int* error,
                         FileClaim* claim) {
  return writeFileAtomically(path, [bytes](const ByteSink& sink) { return sink(bytes); }, error, claim);
}

bool writeFileAtomically(const std::filesystem::path& path, const std::function<bool(const ByteSink&)>& produce,
                         int* error, FileClaim* claim) {
  const auto finished = [error](int code) {
    if (error && code != 0) *error = code;
    return code == 0;
  };
  const std::filesystem::path folder = folderOf(path);
  if (!isRealFolder(folder)) return finished(ENOTDIR);
  struct stat old {};
  const bool replacing = ::lstat(path.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return finished(errno);
  if (replacing && !S_ISREG(old.st_mode)) return finished(refusalOf(old.st_mode));
  std::string temp = (folder / temporaryPrefix(path)).string() + std::string(kTemporarySuffix, 'X');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  // A folder that takes no new file (one shared by several players) may hold a file this
  // process may write; written in place, the file keeps its claim.
  const auto inPlace = [&] {
    const int code = writeInPlace(path, old, produce);
    if (code == 0 && claim && !claim->names(path)) *claim = FileClaim::claim(path);
    return finished(code);
  };
  if (fd < 0) return replacing ? inPlace() : finished(errno);
  if (replacing && !takeOwnerOf(fd, old)) {
    ::close(fd);
    ::unlink(temp.c_str());
    return inPlace();
  }
  off_t length = 0;
  int code = produceInto(fd, produce, length);
  if (code == 0 && ::fchmod(fd, replacing ? (old.st_mode & 0777) : 0644) != 0) code = errno;
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  // A new file no one else has opened yet: the lock is free.
  if (code == 0 && claim && ::flock(fd, LOCK_EX | LOCK_NB) != 0) code = errno;
  const bool keepOpen = code == 0 && claim;
  if (!keepOpen && ::close(fd) != 0 && code == 0) code = errno;
  // The rename replaces whatever is at the path by then, a link included, and never writes
  // through it.
  if (code == 0 && std::rename(temp.c_str(), path.c_str()) != 0) code = errno;
  if (keepOpen && code == 0) claim->adopt(fd);
  if (keepOpen && code != 0) ::close(fd);
  if (code != 0) ::unlink(temp.c_str());
  return finished(code);
}

bool removeRegularFile(const std::filesystem::path& path, int* error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (!S_ISREG(info.st_mode)) return true;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  if (error) *error = errno;
  return false;
}

bool renameRegularFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (kindOf(from) != PathKind::Regular) return false;
  const PathKind there = kindOf(to);
  if (there != PathKind::Missing && there != PathKind::Regular) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void removeLeftoverTemporaries(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  removeLeftoverTemporaries(folderOf(path), [&name](std::string_view target) { return target == name; });
}

void removeLeftoverTemporaries(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& ours) {
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  if (!isRealFolder(where)) return;
  std::error_code error;
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string_view target = targetOfTemporary(name);
    std::error_code ignored;
    if (!target.empty() && ours(target) && std::filesystem::is_regular_file(it->symlink_status(ignored)))
      std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace tavo

/*
 * Stores content under a fresh name beside its target and later gathers such copies back for a
 * caller to take in. Writing appends a checksum, creates a uniquely named file, locks it, and
 * retries with another name if the file was lost to another process. Gathering scans the target's
 * folder, claims each matching file, and accepts its content only if the checksum agrees. The lock
 * covers the moment of writing; the checksum reveals a write that stopped partway.
 */
#include "platform/waiting_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/hash.h"
#include "platform/little_endian.h"

namespace tavo {

namespace {

constexpr std::string_view kInfix = ".czeka.";
// Matches the six X characters that mkostemp requires at the end of its template.
constexpr std::size_t kSuffix = 6;
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kMostCopies = 64;
constexpr int kAttempts = 3;

std::uint64_t checksumOf(std::span<const std::uint8_t> bytes) {
  Fnv1a hash;
  for (const std::uint8_t b : bytes) hash.feed(b);
  return hash.value();
}

// The checksum goes last, low half first, the order unsealed reads it in: 100 bytes of content
// make 108, with the halves at offsets 100 and 104.
std::vector<std::uint8_t> sealed(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  const std::uint64_t sum = checksumOf(bytes);
  le::putU32(out, static_cast<std::uint32_t>(sum));
  le::putU32(out, static_cast<std::uint32_t>(sum >> 32));
  return out;
}

// The content of a sealed copy; nothing when it is cut short or changed.
std::optional<std::vector<std::uint8_t>> unsealed(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kChecksumBytes) return std::nullopt;
  const std::size_t length = bytes.size() - kChecksumBytes;
  const std::uint64_t sum = le::readU32(bytes, length) | (std::uint64_t{le::readU32(bytes, length + 4)} << 32);
  const std::span<const std::uint8_t> content(bytes.data(), length);
  if (sum != checksumOf(content)) return std::nullopt;
  return std::vector<std::uint8_t>(content.begin(), content.end());
}

// A short write resumes where it stopped, and one interrupted by a signal is tried again.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// One attempt: 0, EAGAIN when the new copy was taken away before it was claimed, or the errno.
int writeOnce(const std::filesystem::path& target, std::span<const std::uint8_t> content, std::filesystem::path& made) {
  std::string name = target.string() + std::string(kInfix) + std::string(kSuffix, 'X');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  made = name;
  int code = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : EAGAIN;
  if (code == 0) code = writeAll(fd, content);
  // mkostemp creates the file readable by its owner alone; fchmod widens that regardless of the
  // umask.
  if (code == 0 && ::fchmod(fd, 0644) != 0) code = errno;
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  // A writer of the file that found the copy empty, before it was claimed, has removed it.
  struct stat held {}, there {};
  if (code == 0 && (::fstat(fd, &held) != 0 || ::lstat(name.c_str(), &there) != 0 || held.st_ino != there.st_ino ||
                    held.st_dev != there.st_dev))
    code = EAGAIN;
  // On EAGAIN the name is left alone, since another process holds the file or the name no longer
  // leads to it.
  if (code != 0 && code != EAGAIN) ::unlink(name.c_str());
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

}  // namespace

// The length test comes first, so the later substr calls stay in range: for "tavo.kfg" a name must
// have 8 + 7 + 6 = 21 characters.
bool isWaitingCopyOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + kInfix.size() + kSuffix || !name.starts_with(target)) return false;
  if (name.substr(target.size(), kInfix.size()) != kInfix) return false;
  const std::string_view suffix = name.substr(target.size() + kInfix.size());
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

bool writeWaitingCopy(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                      std::filesystem::path* written, int* error) {
  const std::vector<std::uint8_t> content = sealed(bytes);
  int code = EAGAIN;
  std::filesystem::path made;
  for (int attempt = 0; attempt < kAttempts && code == EAGAIN; ++attempt) code = writeOnce(target, content, made);
  if (code == 0 && written) *written = made;
  if (code != 0 && error) *error = code;
  return code == 0;
}

std::vector<WaitingCopy> waitingCopiesOf(const std::filesystem::path& target, std::size_t maxBytes) {
  std::vector<WaitingCopy> copies;
  std::filesystem::path folder = target.parent_path();
  // A bare file name has an empty parent path, which cannot be iterated.
  if (folder.empty()) folder = ".";
  const std::string name = target.filename().string();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // The limit counts in directory order, before the sort by time.
    if (copies.size() == kMostCopies) break;
    if (!isWaitingCopyOf(it->path().filename().string(), name)) continue;
    WaitingCopy copy;
    copy.file = it->path();
    FileClaim::Outcome outcome{};
    copy.claim = FileClaim::claim(copy.file, &outcome);
    if (!copy.claim.held()) continue;  // being written, or nothing this game reads
    std::error_code ignored;
    // If the time cannot be read, the copy gets the earliest possible one and sorts first.
    copy.written = std::filesystem::last_write_time(copy.file, ignored);
    if (const auto bytes = copy.claim.read(maxBytes + kChecksumBytes + 1)) {
      if (auto content = unsealed(*bytes)) {
        // Content above the limit can pass its checksum, yet the copy is returned as not whole,
        // with bytes empty.
        copy.whole = content->size() <= maxBytes;
        if (copy.whole) copy.bytes = std::move(*content);
      }
    }
    copies.push_back(std::move(copy));
  }
  std::sort(copies.begin(), copies.end(), [](const WaitingCopy& a, const WaitingCopy& b) { return a.written < b.written; });
  return copies;
}

}  // namespace tavo

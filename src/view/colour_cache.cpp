#include "view/colour_cache.h"

#include "platform/file_io.h"
#include "platform/little_endian.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavo {

namespace {

std::uint32_t readU32(const std::uint8_t* p) { return le::readU32({p, 4}, 0); }

constexpr std::size_t kRowBytes = kBallSheetWidth * 3;  // a multiple of 4: rows have no padding
constexpr std::size_t kPixelBytes = kRowBytes * kBallSheetHeight;

// B, G, R to R, G, B; the two never overlap, which lets the loop vectorise.
void swapRedBlue(const std::uint8_t* __restrict src, std::uint8_t* __restrict dst, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    dst[3 * i] = src[3 * i + 2];
    dst[3 * i + 1] = src[3 * i + 1];
    dst[3 * i + 2] = src[3 * i];
  }
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int value) : fd(value) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Exactly `size` bytes from `offset`; false when the file ends sooner or cannot be read.
bool readAt(int fd, std::uint8_t* into, std::size_t size, std::size_t offset) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, into + got, size - got, static_cast<off_t>(offset + got));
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


}  // namespace

std::filesystem::path colourCacheFolder(const std::filesystem::path& workDir) {
  return workDir / "dane";
}

std::filesystem::path colourCacheFile(const std::filesystem::path& workDir, int colour) {
  std::string name = "k";  // appended piece by piece: GCC 12 warns falsely on "k" + string
  name += std::to_string(colour);
  name += ".dat";
  return colourCacheFolder(workDir) / name;
}

void ensureColourCacheFolder(const std::filesystem::path& workDir) {
  try {
    const std::filesystem::path folder = colourCacheFolder(workDir);
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) std::filesystem::create_directory(folder, error);
  } catch (const std::exception&) {
  }
}

namespace {

// Where the pixels of a cache file start, and in which row order.
struct CacheLayout {
  std::size_t dataOffset;
  bool topDown;
};

// The header checked against the file: a 40 x 10560 24-bit uncompressed bitmap whose pixels
// the file holds in full. No value in the file decides an allocation.
std::optional<CacheLayout> checkedLayout(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxColourCacheBytes)
    return std::nullopt;
  const auto fileSize = static_cast<std::size_t>(info.st_size);
  std::uint8_t header[54];
  if (!readAt(fd, header, sizeof header, 0) || header[0] != 'B' || header[1] != 'M') return std::nullopt;
  const std::uint32_t dataOffset = readU32(header + 10);
  const std::uint32_t infoSize = readU32(header + 14);
  const auto width = static_cast<std::int32_t>(readU32(header + 18));
  const auto height = static_cast<std::int32_t>(readU32(header + 22));
  const unsigned planes = header[26] | (header[27] << 8);
  const unsigned bits = header[28] | (header[29] << 8);
  const std::uint32_t compression = readU32(header + 30);
  if (infoSize < 40 || dataOffset < 14 + std::size_t{infoSize} || width != kBallSheetWidth ||
      (height != kBallSheetHeight && height != -kBallSheetHeight) || planes != 1 || bits != 24 ||
      compression != 0 || dataOffset > fileSize || fileSize - dataOffset < kPixelBytes)
    return std::nullopt;
  return CacheLayout{dataOffset, height < 0};
}

}  // namespace

bool colourCacheIsUsable(const std::filesystem::path& file) {
  const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  return input.fd >= 0 && checkedLayout(input.fd).has_value();
}

std::optional<Picture> readColourCache(const std::filesystem::path& file) {
  try {
    const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.fd < 0) return std::nullopt;
    const std::optional<CacheLayout> layout = checkedLayout(input.fd);
    if (!layout) return std::nullopt;
    const std::size_t dataOffset = layout->dataOffset;
    const bool topDown = layout->topDown;

    // File rows in chunks, each converted into its place in the picture.
    constexpr int kChunkRows = 512;
    std::vector<std::uint8_t> chunk(kRowBytes * kChunkRows);
    Picture picture(kBallSheetWidth, kBallSheetHeight);
    for (int first = 0; first < kBallSheetHeight; first += kChunkRows) {
      const int rows = std::min(kChunkRows, kBallSheetHeight - first);
      if (!readAt(input.fd, chunk.data(), kRowBytes * rows, dataOffset + kRowBytes * first))
        return std::nullopt;
      if (topDown) {  // file row y is picture row y
        swapRedBlue(chunk.data(), picture.row(first), static_cast<std::size_t>(rows) * kBallSheetWidth);
      } else {  // bottom-up: file row y is picture row height - 1 - y
        for (int r = 0; r < rows; ++r)
          swapRedBlue(chunk.data() + kRowBytes * r, picture.row(kBallSheetHeight - 1 - first - r),
                      kBallSheetWidth);
      }
    }
    return picture;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool writeColourCache(const std::filesystem::path& file, const Picture& picture) {
  try {
    return writeFileAtomically(file, encodeBmp(picture));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tavo

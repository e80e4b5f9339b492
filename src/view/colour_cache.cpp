#include "view/colour_cache.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace tavo {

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
  const std::filesystem::path folder = colourCacheFolder(workDir);
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) std::filesystem::create_directory(folder, error);
}

namespace {

// The layout of a cache file: a BMP of the ball sheet's size in a layout the reader decodes,
// every row inside the file. No value in the file decides an allocation.
std::optional<BmpLayout> cacheLayout(const InputFile& file) {
  if (file.size() > kMaxColourCacheBytes) return std::nullopt;
  std::array<std::uint8_t, BmpLayout::kHeaderBytes> header{};
  if (!file.readAt(0, header)) return std::nullopt;
  std::optional<BmpLayout> layout = parseBmpHeader(header, file.size());
  if (!layout || layout->width != kBallSheetWidth || layout->height != kBallSheetHeight) return std::nullopt;
  return layout;
}

}  // namespace

bool colourCacheIsUsable(const std::filesystem::path& file) {
  const std::optional<InputFile> input = InputFile::open(file);
  return input && cacheLayout(*input).has_value();
}

bool readColourCacheRows(const std::filesystem::path& file, const ImageItem::RowVisitor& visit) {
  const std::optional<InputFile> input = InputFile::open(file);
  if (!input) return false;
  const std::optional<BmpLayout> layout = cacheLayout(*input);
  if (!layout) return false;

  // Picture rows in chunks; each chunk's file rows lie together in the file (in reverse order
  // in a bottom-up file).
  constexpr int kChunkRows = 512;
  std::vector<std::uint8_t> chunk(layout->stride * kChunkRows);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kBallSheetWidth) * 3);
  for (int first = 0; first < kBallSheetHeight; first += kChunkRows) {
    const int rows = std::min(kChunkRows, kBallSheetHeight - first);
    const int firstFileRow = layout->topDown ? first : kBallSheetHeight - first - rows;
    const std::size_t offset = layout->dataOffset + layout->stride * static_cast<std::size_t>(firstFileRow);
    if (!input->readAt(offset, std::span(chunk).first(layout->stride * static_cast<std::size_t>(rows))))
      return false;
    for (int y = first; y < first + rows; ++y) {
      const int fileRow = layout->topDown ? y : kBallSheetHeight - 1 - y;
      layout->rowToRgb(chunk.data() + layout->stride * static_cast<std::size_t>(fileRow - firstFileRow), rgb.data());
      visit(y, rgb.data());
    }
  }
  return true;
}

std::optional<Picture> readColourCache(const std::filesystem::path& file) {
  Picture picture(kBallSheetWidth, kBallSheetHeight);
  const auto rowBytes = static_cast<std::size_t>(kBallSheetWidth) * 3;
  if (!readColourCacheRows(file, [&](int y, const std::uint8_t* rgb) { std::copy_n(rgb, rowBytes, picture.row(y)); }))
    return std::nullopt;
  return picture;
}

bool writeColourCache(const std::filesystem::path& file, const Picture& picture) {
  // Written as it is encoded, never held whole.
  return writeFileAtomically(file, [&picture](const ByteSink& sink) { return encodeBmp(picture, sink); });
}

}  // namespace tavo

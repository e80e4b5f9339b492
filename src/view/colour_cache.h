#pragma once
// The cache of derived ball colours: dane/k<i>.dat in the game's cache folder, each an uncompressed
// BMP of the whole 40 x 10560 ball sheet of colour i (written as 24-bit).
#include <filesystem>
#include <optional>

#include "platform/image_list.h"
#include "platform/picture.h"

namespace tavo {

constexpr int kBallSheetWidth = 40;
constexpr int kBallSheetHeight = 10560;
// A cache file larger than this is not one of ours (the standard file is 1,267,254 bytes).
constexpr std::uintmax_t kMaxColourCacheBytes = 4u << 20;

std::filesystem::path colourCacheFolder(const std::filesystem::path& cacheDir);
std::filesystem::path colourCacheFile(const std::filesystem::path& cacheDir, int colour);

// Creates the cache folder when nothing of that name exists. Never throws; a folder that cannot
// be created shows up later as cache files that cannot be read or written.
void ensureColourCacheFolder(const std::filesystem::path& cacheDir);

// The picture of a cache file, only when it is a readable BMP of exactly the ball sheet's size in
// a layout the BMP reader decodes (24 or 32 bits, bottom-up or top-down); anything else (missing,
// not a regular file, too large, damaged, other size) gives nothing. Never throws.
std::optional<Picture> readColourCache(const std::filesystem::path& file);
// The same file's rows, handed to `visit` from the top one at a time, without the whole
// picture; false (perhaps after some rows) when the file is not such a file. Never throws.
bool readColourCacheRows(const std::filesystem::path& file, const ImageItem::RowVisitor& visit);

// True when the file is a readable cache file (its header checked against its size).
bool colourCacheIsUsable(const std::filesystem::path& file);

// Writes the picture as a BMP through a temporary file in the same folder renamed over the
// target, so an interrupted write leaves the old file or none. False when it could not be
// written; nothing is left behind then. Never throws.
bool writeColourCache(const std::filesystem::path& file, const Picture& picture);

}  // namespace tavo

// Any bytes as a cache file dane/k<i>.dat, and as a BMP for the picture reader: either a picture
// of the ball sheet's size or nothing, never a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/picture.h"
#include "view/colour_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavo;
  if (const auto picture = decodeBmp({data, size}); picture && (picture->width() <= 0 || picture->height() <= 0))
    std::abort();

  static const int fd = ::memfd_create("k3.dat", 0);
  if (fd < 0) return 0;
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const bool usable = colourCacheIsUsable(path);
  const auto picture = readColourCache(path);
  if (picture && (picture->width() != kBallSheetWidth || picture->height() != kBallSheetHeight)) {
    std::fprintf(stderr, "colour cache fuzz: a picture of another size\n");
    std::abort();
  }
  if (picture && !usable) {
    std::fprintf(stderr, "colour cache fuzz: read a file it calls unusable\n");
    std::abort();
  }
  return 0;
}

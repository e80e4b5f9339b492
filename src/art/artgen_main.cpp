// tavo-artgen OUTDIR: draws every built-in picture and writes it as OUTDIR/<name>.bmp, and the
// window icon, with its alpha, as OUTDIR/ICON_APP.bmp.
// tavo-artgen --icons OUTDIR: draws the application icon and writes it for the icon theme, as
// OUTDIR/hicolor/<N>x<N>/apps/tavo.png for every size.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "art/app_icon.h"
#include "art/pictures.h"
#include "art/rgba_bmp.h"
#include "platform/picture.h"

namespace {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "tavo-artgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

int writePictures(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  for (const tavo::art::PictureRecipe& recipe : tavo::art::allPictures())
    if (!writeFile(dir + "/" + recipe.name + ".bmp", tavo::encodeBmp(recipe.draw()))) return 1;
  const auto icon = tavo::art::encodeBmpWithAlpha(tavo::art::drawAppIcon(tavo::art::kWindowIconSize));
  return writeFile(dir + "/ICON_APP.bmp", icon) ? 0 : 1;
}

int writeIcons(const std::string& dir) {
  for (int size : tavo::art::kAppIconSizes) {
    const std::string n = std::to_string(size);
    const std::string folder = dir + "/hicolor/" + n + "x" + n + "/apps";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!writeFile(folder + "/tavo.png", tavo::art::encodePng(tavo::art::drawAppIcon(size)))) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) != "--icons") return writePictures(argv[1]);
  if (argc == 3 && std::string_view(argv[1]) == "--icons") return writeIcons(argv[2]);
  std::fprintf(stderr, "usage: tavo-artgen OUTDIR\n       tavo-artgen --icons OUTDIR\n");
  return 2;
}

// tavo-artgen OUTDIR [CATALOGUES LANGUAGE...]: draws every built-in picture and writes it as
// OUTDIR/<name>.bmp, and the window icon, with its alpha, as OUTDIR/ICON_APP.bmp; the pictures
// with words are drawn again in each LANGUAGE of the catalogues' folder, as
// OUTDIR/<name>_<LANGUAGE>.bmp.
// tavo-artgen --icons OUTDIR: draws the application icon and writes it for the icon theme, as
// OUTDIR/hicolor/<N>x<N>/apps/tavo.png for every size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
#include "platform/translation.h"

namespace {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "tavo-artgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// The words of the pictures as the catalogue of `language` has them.
tavo::art::PictureWords wordsIn(const std::string& catalogues, const std::string& language) {
  setenv("LANGUAGE", language.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  tavo::chooseLanguage(catalogues);
  return tavo::art::pictureWords([](const char* polish) { return std::string(tavo::tr(polish)); });
}

int writePictures(const std::string& dir, const std::string& catalogues, const std::vector<std::string>& languages) {
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const tavo::art::PictureWords polish = tavo::art::polishPictureWords();
  for (const tavo::art::PictureRecipe& recipe : tavo::art::allPictures())
    if (!writeFile(dir + "/" + recipe.name + ".bmp", tavo::encodeBmp(recipe.draw(polish)))) return 1;
  for (const std::string& language : languages) {
    const tavo::art::PictureWords words = wordsIn(catalogues, language);
    for (const tavo::art::PictureRecipe& recipe : tavo::art::allPictures())
      if (recipe.worded && !writeFile(dir + "/" + recipe.name + "_" + language + ".bmp", tavo::encodeBmp(recipe.draw(words))))
        return 1;
  }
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
  if (argc == 3 && std::string_view(argv[1]) == "--icons") return writeIcons(argv[2]);
  if (argc >= 2 && std::string_view(argv[1]) != "--icons")
    return writePictures(argv[1], argc > 2 ? argv[2] : "", std::vector<std::string>(argv + std::min(argc, 3), argv + argc));
  std::fprintf(stderr, "usage: tavo-artgen OUTDIR [CATALOGUES LANGUAGE...]\n       tavo-artgen --icons OUTDIR\n");
  return 2;
}

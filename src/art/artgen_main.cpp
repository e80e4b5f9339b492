// tavo-artgen OUTDIR: draws every built-in picture and writes it as OUTDIR/<name>.bmp.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/pictures.h"
#include "platform/picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavo-artgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  for (const tavo::art::PictureRecipe& recipe : tavo::art::allPictures()) {
    const tavo::Picture picture = recipe.draw();
    const auto bytes = tavo::encodeBmp(picture);
    const std::string path = dir + "/" + recipe.name + ".bmp";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "tavo-artgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

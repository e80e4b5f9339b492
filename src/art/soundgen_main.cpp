// tavo-soundgen OUTDIR: synthesises every built-in recording and writes it as OUTDIR/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/sounds.h"
#include "platform/wave.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavo-soundgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ignored;
  // Passing an error code stops this call from throwing; if the directory is still missing,
  // opening the first file fails below.
  std::filesystem::create_directories(dir, ignored);
  for (const tavo::art::RecordingRecipe& recipe : tavo::art::allRecordings()) {
    const auto bytes = tavo::encodeWav(recipe.make());
    const std::string path = dir + "/" + recipe.name + ".wav";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also shows here, since the stream stays failed. The run stops at the first
    // such file, keeping those already written.
    if (!out) {
      std::fprintf(stderr, "tavo-soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

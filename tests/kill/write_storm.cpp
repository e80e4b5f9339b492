// tavo-write-storm DIR: writes the settings file and the colour cache in DIR over and over, the
// way the game writes them at start and at exit, until it is killed. Generation N writes the
// player name "gen N" and makes colour N mod 10 again; a run goes on from the generation it finds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless_host.h"
#include "shell/main_window.h"
#include "view/colour_cache.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavo-write-storm DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Running: the killer's random moments count from here, not from the exec.
  std::fputc('\n', stdout);
  std::fflush(stdout);
  tavo::HeadlessHost host;
  tavo::TForm1 form(host, dir);
  form.loadSettings();
  form.loadSprites();
  // Each run goes on from the generation it finds, so an old file and a new one always differ.
  const std::string found(form.options.playerName.bytes());
  long generation = found.rfind("gen ", 0) == 0 ? std::atol(found.c_str() + 4) + 1 : 0;
  for (;; ++generation) {
    form.options.playerName.assign("gen " + std::to_string(generation));
    form.FormClose();
    std::error_code ignored;
    std::filesystem::remove(tavo::colourCacheFile(dir, static_cast<int>(generation % 10)), ignored);
    form.loadSprites();
  }
}

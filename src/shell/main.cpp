// Tavo: program entry.
#include <cstdio>

#include "platform/sdl/sdl_host.h"
#include "shell/main_window.h"

int main() {
  auto host = tavo::makeSdlHost();
  if (!host) {
    std::fprintf(stderr, "tavo: cannot open a window (no display?)\n");
    return 1;
  }
  host->setCaption("Tavo dla Windows");
  tavo::TForm1 form(*host, ".");
  form.showSplash();
  form.start();
  host->run(form, nullptr);
  form.finishTermination();
  return 0;
}

// Tavo: program entry.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_host.h"
#include "platform/startup_trace.h"
#include "shell/launcher_problem.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  // The two questions a packager or a terminal asks; the game itself takes no options.
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tavo %s\n", TAVO_VERSION);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("Usage: tavo [--help | --version]\n"
                "Tavo, a ball puzzle game with a Polish interface. Without an option it opens its\n"
                "window and keeps its files in the current directory; tavo-launcher starts it in\n"
                "$XDG_DATA_HOME/tavo. See tavo(6).\n");
    return 0;
  }
  tavo::traceStartup("main");
  auto host = tavo::makeSdlHost();
  if (!host) {
    std::fprintf(stderr, "tavo: cannot open a window (no display?)\n");
    return 1;
  }
  host->setCaption("Tavo dla Windows");
  if (const char* problem = std::getenv("TAVO_LAUNCHER_PROBLEM"); problem && *problem)
    return tavo::tellLauncherProblem(*host, problem);
  tavo::TForm1 form(*host, ".");
  form.showSplash();
  tavo::traceStartup("splash-shown");
  form.start();
  // A display that gives the window no way to show its pixels has been named on standard error
  // by the host; a game nobody can see does not stay running.
  if (!host->displayOpen()) return 1;
  tavo::traceStartup("started");
  host->run(form, nullptr);
  form.finishTermination();
  return 0;
}

// Tavo: program entry.
#include <cstdio>

#include "platform/sdl/sdl_host.h"
#include "platform/startup_trace.h"
#include "platform/translation.h"
#include "shell/command_line.h"
#include "shell/game_home.h"
#include "shell/main_window.h"
#include "shell/start_problem.h"

int main(int argc, char** argv) {
  // getopt_long's complaints stay in the words they always had; what the game says is in the
  // player's language.
  const tavo::CommandLine line = tavo::parseCommandLine(argc, argv);
  tavo::chooseLanguage(tavo::ownCatalogues());
  if (line.action != tavo::CommandLine::Action::Play) return tavo::answerCommandLine(line.action);
  tavo::traceStartup("main");
  auto host = tavo::makeSdlHost();
  if (!host) {
    std::fprintf(stderr, "tavo: cannot open a window (no display?)\n");
    return 1;
  }
  host->setCaption(tavo::tr("Tavo dla Windows"));
  // No folder is made or touched before there is a window to tell the player what went wrong.
  tavo::GameFolders folders{".", "."};
  if (!line.here && !tavo::runsFromBuildTree()) {
    folders = tavo::homeFolders(tavo::HomeVariables::fromEnvironment());
    if (const tavo::FileMessage problem = tavo::prepareHome(folders); !problem.text.empty()) {
      std::fprintf(stderr, "tavo: %s\n", problem.text.c_str());
      return tavo::tellStartProblem(*host, problem);
    }
  }
  tavo::TForm1 form(*host, folders.data, folders.cache);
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

#include "shell/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/translation.h"

namespace tavo {

namespace {

constexpr const char* kUsage = N_("Usage: tavo [--here] [--help] [--version]\n");

// TRANSLATORS: the game's Polish build has always answered --help in English, and still does.
constexpr const char* kHelp = N_(
    "Usage: tavo [--here]\n"
    "       tavo --help | --version\n"
    "Tavo, a ball puzzle game with a Polish interface. It keeps its settings and best\n"
    "scores (tavo.kfg) and a game left unfinished (tavo.gra) in $XDG_DATA_HOME/tavo\n"
    "(~/.local/share/tavo), and its ball pictures (dane/) in $XDG_CACHE_HOME/tavo\n"
    "(~/.cache/tavo), making them on the first start.\n"
    "\n"
    "  --here     play in the current folder: its tavo.kfg, tavo.gra and dane/\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0, or 1 when the game could not start or write this text, 2 for a wrong\n"
    "command line. See tavo(6).\n");

// A stray argument is named with at most this many bytes of it.
constexpr int kShownArgumentBytes = 200;

enum Option : int { kHere = 1, kHelpOption, kVersionOption };

// Writes `text` to standard output: 0, or 1 with the reason on standard error when it could not
// be written whole (a full disk, a closed pipe or descriptor).
int writeAnswer(const char* text) {
  errno = 0;
  const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return 0;
  const int reason = errno;
  std::fprintf(stderr, "tavo: cannot write to standard output: %s\n",
               reason != 0 ? std::strerror(reason) : "write error");
  return 1;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine line;
  if (argc < 1) return line;
  static const option kOptions[] = {
      {"here", no_argument, nullptr, kHere},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  // getopt_long names the program after argv[0] in its complaints and reorders the array: it
  // is given a copy that names the game.
  std::vector<char*> args(argv, argv + argc);
  char name[] = "tavo";
  args[0] = name;
  args.push_back(nullptr);
  bool help = false, version = false;
  optind = 0;  // a full start of the scan, whoever scanned before
  opterr = 1;
  // "+": the first argument that is no option ends the options (it is then a stray one).
  for (int found; (found = getopt_long(argc, args.data(), "+", kOptions, nullptr)) != -1;) {
    switch (found) {
      case kHere: line.here = true; break;
      case kHelpOption: help = true; break;
      case kVersionOption: version = true; break;
      default: line.action = CommandLine::Action::Mistake; return line;  // named by getopt_long
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "tavo: unexpected argument '%.*s'\n", kShownArgumentBytes, args[optind]);
    line.action = CommandLine::Action::Mistake;
  } else if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  }
  return line;
}

int answerCommandLine(CommandLine::Action action) {
  switch (action) {
    case CommandLine::Action::Help: return writeAnswer(tr(kHelp));
    case CommandLine::Action::Version: return writeAnswer(trFormat("tavo {1}\n", {TAVO_VERSION}).c_str());
    case CommandLine::Action::Mistake:
      std::fputs(tr(kUsage), stderr);
      std::fputs(tr("Try 'tavo --help' for more.\n"), stderr);
      return 2;
    case CommandLine::Action::Play: break;
  }
  return 0;
}

}  // namespace tavo

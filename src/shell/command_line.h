#pragma once
// The program's command line: what it asks for, and the answers that end the program at once.

namespace tavo {

struct CommandLine {
  enum class Action {
    Play,     // open the window and play
    Help,     // the usage text on standard output
    Version,  // the version on standard output
    Mistake,  // an unknown option or a stray argument, already named on standard error
  };
  Action action = Action::Play;
  bool here = false;  // --here: play in the current folder
};

// Reads the options with getopt_long; the first mistake is named on standard error. Mistakes
// win over --help and --version, which win over playing.
CommandLine parseCommandLine(int argc, char** argv);

// Carries out an action other than Play and returns the program's exit status: 0 for the help or
// the version written, 1 when standard output could not take them, 2 for a mistake (with the
// usage line on standard error).
int answerCommandLine(CommandLine::Action action);

}  // namespace tavo

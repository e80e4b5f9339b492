// tavo-scenario FILE: sets up a game situation from FILE (or - for standard input), plays its
// clicks and ticks on the game, headless, and prints the outcome.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string_view>

#include "scenario/scenario_runner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tavo-scenario FILE   (FILE, or - for standard input)\n"
                 "  at most "
              << tavo::scenario::kMaxTicks << " ticks in all: a click takes one, tick N and timer N take N\n";
    return tavo::scenario::kExitMalformed;
  }
  const std::string_view name = argv[1];
  try {
    if (name == "-") return tavo::scenario::run(std::cin, std::cout, std::cerr);
    std::error_code error;
    std::ifstream file(argv[1], std::ios::binary);
    if (!file || std::filesystem::is_directory(argv[1], error)) {
      std::cerr << "error: cannot open " << name << '\n';
      return tavo::scenario::kExitMalformed;
    }
    return tavo::scenario::run(file, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Nothing it reads may end it otherwise than as refused.
    std::cerr << "error: the scenario needs more memory than there is\n";
    return tavo::scenario::kExitMalformed;
  } catch (const std::exception& e) {
    // A fault of the game itself, not of the scenario.
    std::cerr << "error: the game failed: " << e.what() << '\n';
    return 1;
  }
}

#pragma once
// tavo-scenario: one game situation in, its outcome out. A small text file sets up the rules and
// the board, clicks and ticks are played on the real game code (headless backend, virtual
// clock), and the resulting state, comments and sounds are printed. SCENARIO.md in the shared
// notes fixes the format.
#include <iosfwd>

namespace tavo::scenario {

constexpr int kExitRan = 0;
constexpr int kExitMalformed = 2;
// The actions of a scenario may take this many ticks in all (a click one, `tick N` and `timer N`
// N each); a scenario that asks for more is refused.
constexpr long long kMaxTicks = 1000000;

// Reads the scenario from `input` line by line and checks it, stopping at the first line at
// fault; a malformed one writes nothing to `out`, one line "error: line N: what is wrong" to
// `err`, and gives kExitMalformed. Otherwise it runs
// the scenario, prints its outcome to `out` and gives kExitRan.
int run(std::istream& input, std::ostream& out, std::ostream& err);

// Reads and checks the scenario without running it: kExitRan when it would run, else
// kExitMalformed with its one line on `err`.
int check(std::istream& input, std::ostream& err);

}  // namespace tavo::scenario

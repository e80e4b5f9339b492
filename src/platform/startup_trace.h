#pragma once
// A developer's trace of the start-up: with TAVO_TRACE_STARTUP=1 in the environment each phase is
// printed to standard error as it ends, with the milliseconds since the program was loaded and
// the wall clock in nanoseconds (so that a script that noted the time of its exec can tell how
// long after it each phase ended). Nothing is printed otherwise; the game itself is configured by
// its settings file alone.
namespace tavo {

void traceStartup(const char* phase, const char* detail = nullptr);

}  // namespace tavo

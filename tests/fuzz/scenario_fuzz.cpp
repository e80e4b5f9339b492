// Any bytes as a scenario file: it is either accepted or refused with exactly one line
// "error: line N: ...", never a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "scenario/scenario_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream err;
  const int status = tavo::scenario::check(input, err);
  const std::string message = err.str();
  const bool refused = status == tavo::scenario::kExitMalformed;
  const bool oneLine = message.rfind("error: line ", 0) == 0 && message.find('\n') == message.size() - 1;
  if ((refused && !oneLine) || (!refused && (status != tavo::scenario::kExitRan || !message.empty()))) {
    std::fprintf(stderr, "scenario fuzz: status %d, message '%s'\n", status, message.c_str());
    std::abort();
  }
  return 0;
}

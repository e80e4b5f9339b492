// The games and tools the tests start speak Polish, as the tests of their words and pixels
// expect, whatever the locale the suite runs under: a test of another language names it in the
// environment it gives the game.
#include <cstdlib>

namespace {

const bool kPolishChildren = [] {
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  return true;
}();

}  // namespace

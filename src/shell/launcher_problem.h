#pragma once
// What the launcher could not do before the game could start, told in the game's window.
#include <string_view>

#include "platform/host.h"

namespace tavo {

// Shows the text in an "Uwaga!" box with OK over the empty window; touches no file. The status
// the program ends with: 1.
int tellLauncherProblem(Host& host, std::string_view text);

}  // namespace tavo

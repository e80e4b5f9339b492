#pragma once
// Why the game cannot start (its folder cannot be had), told in the game's window.
#include "platform/host.h"
#include "shell/file_messages.h"

namespace tavo {

// Shows the text in an "Uwaga!" box with OK over the empty window; touches no file. The status
// the program ends with: 1.
int tellStartProblem(Host& host, const FileMessage& problem);

}  // namespace tavo

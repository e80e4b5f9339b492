#pragma once
// What the player is told of a file: where it is, and why it could not be written.
#include <filesystem>
#include <string>

namespace tavo {

// The file's absolute path, as the player finds it.
std::string shownPath(const std::filesystem::path& path);
// Why a file could not be written, in the player's words, from the errno of the failure.
std::string writeFailureReason(int error);
// At exit, of `what` (the settings, the game), which waits in `copy` beside `file` because
// another game held the folder's lock too long.
std::string waitingCopyNotice(const std::string& what, const std::filesystem::path& file,
                              const std::filesystem::path& copy);

}  // namespace tavo

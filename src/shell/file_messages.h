#pragma once
// What the player is told of a file: where it is, and why it could not be written.
#include <filesystem>
#include <string>

namespace tavo {

// The file's absolute path, as the player finds it.
std::string shownPath(const std::filesystem::path& path);
// Why a file could not be written, in the player's words, from the errno of the failure.
std::string writeFailureReason(int error);

}  // namespace tavo

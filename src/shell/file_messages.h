#pragma once
// What the player is told of a file: where it is, why it could not be read or written, and what
// the game does about it.
#include <filesystem>
#include <string>
#include <vector>

#include "rules/kept_game_file.h"
#include "rules/settings_file.h"

namespace tavo {

// A text for the player and the paths it names, in its order, so that the box showing it can
// shorten a path too long to show whole.
struct FileMessage {
  std::string text;
  std::vector<std::string> paths;
};

// The file's absolute path, as the player finds it.
std::string shownPath(const std::filesystem::path& path);
// Why a file could not be written, in the player's words, from the errno of the failure.
std::string writeFailureReason(int error);
// At exit, of `what` (the settings, the game), which waits in `copy` beside `file` because
// another game held the folder's lock too long.
FileMessage waitingCopyNotice(const std::string& what, const std::filesystem::path& file,
                              const std::filesystem::path& copy);

// A settings file the game leaves as it found it; no text when the game writes it.
FileMessage keptSettingsNotice(SettingsFileState found, const std::filesystem::path& file);
FileMessage settingsNotWritten(const std::filesystem::path& file, int error);
// A kept game that cannot go on; `setAside` when it has been moved aside.
FileMessage notContinuedNotice(KeptGameFound found, const std::filesystem::path& file, bool setAside);
FileMessage keptGameNotWritten(const std::filesystem::path& file, int error);
// A game in progress that could not be kept after a move (the next move tries again).
FileMessage gameNotKeptDuringPlay(const std::filesystem::path& file, int error);
// The help page, which no program on the system can show.
FileMessage helpShownNowhere(const std::filesystem::path& page);

}  // namespace tavo

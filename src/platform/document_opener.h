#pragma once
// Opening a document in the desktop's viewer through xdg-open, found in the system's own folders
// and never through PATH, run without a shell.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tavo {

// The folders the opener is looked for in, in this order.
inline constexpr const char* kOpenerFolders[] = {"/usr/local/bin", "/usr/bin", "/bin"};

// The first executable regular file of that name in `folders`; empty when there is none.
std::filesystem::path findDesktopTool(const char* name, std::span<const char* const> folders = kOpenerFolders);
// xdg-open there.
std::filesystem::path findDocumentOpener(std::span<const char* const> folders = kOpenerFolders);

// A file URL of the path made absolute, every byte outside the unreserved set percent-encoded.
std::string fileUrl(const std::filesystem::path& path);

// Starts `opener` with the one argument, in the root folder, with PATH stripped of every entry
// that is not absolute. It is not waited for (a viewer may stay open), and nothing of it is left
// to reap. True when it was started.
bool startOpener(const std::filesystem::path& opener, const std::string& argument);

// The document in the desktop's viewer; false when no opener was found or it could not be started.
bool openDocumentInViewer(const std::filesystem::path& document);

// What `xdg-mime query default <type>` names (the desktop entry of the program set for the type),
// run as the opener is; empty when none is set. Without xdg-mime the answer is unknown: nullopt.
std::optional<std::string> defaultViewerFor(const std::string& mimeType,
                                            std::span<const char* const> folders = kOpenerFolders);

}  // namespace tavo

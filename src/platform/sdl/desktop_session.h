#pragma once
// What the SDL host asks of the desktop session beside its window: the clipboard, and the
// programs set for documents (the help opens in the one for HTML).
#include <string>
#include <string_view>

namespace tavo {

// The clipboard's text as UTF-8; empty when it holds none.
std::string readClipboard();
// Puts the text up to its first NUL on the clipboard.
void writeClipboard(std::string_view utf8);

// False only when the desktop is known to have no program set for documents of the MIME type;
// without xdg-mime nothing is known, and true.
bool viewerMayBeSetFor(const std::string& mimeType);

}  // namespace tavo

/*
 * Copies text between SDL's clipboard and std::string, and answers whether a document type may
 * have a viewer.
 */
#include "platform/sdl/desktop_session.h"

#include <SDL.h>

#include <optional>

#include "platform/document_opener.h"

namespace tavo {

std::string readClipboard() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string copy(text);
  // SDL allocated the text, so SDL_free must release it once it is copied.
  SDL_free(text);
  return copy;
}

void writeClipboard(std::string_view utf8) {
  const std::string text(utf8.substr(0, utf8.find('\0')));
  SDL_SetClipboardText(text.c_str());
}

bool viewerMayBeSetFor(const std::string& mimeType) {
  const std::optional<std::string> viewer = defaultViewerFor(mimeType);
  return !viewer || !viewer->empty();
}

}  // namespace tavo

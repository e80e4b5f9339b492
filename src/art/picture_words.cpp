/*
 * Builds the picture words by passing each Polish source text through a translating function; the
 * Polish set uses one that merely copies its input.
 */
#include "art/picture_words.h"

#include "platform/translation.h"

namespace tavo::art {

PictureWords pictureWords(const std::function<std::string(const char*)>& translate) {
  // Filled by position, so keep the order of the PictureWords fields: swapped strings would still
  // compile.
  return {
      translate(N_("WYNIK")),
      translate(N_("DALEJ")),
      translate(N_("SERIA")),
      translate(N_("Wczytywanie...")),
      translate(N_("Wersja {1}")),
      translate(N_("Gra logiczna")),
      translate(N_("Grafika, dźwięk i kod: zespół Tavo")),
      translate(N_("Kliknij, aby zamknąć")),
  };
}

PictureWords polishPictureWords() {
  return pictureWords([](const char* polish) { return std::string(polish); });
}

}  // namespace tavo::art

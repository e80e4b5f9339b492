#pragma once
// The player's language. Every text a player sees is written in the code in Polish and looked up
// through gettext (domain "tavo") in the catalogue of the locale's language; a text the catalogue
// lacks, and every text under C, POSIX and Polish locales, stays Polish.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a Polish text kept in a table for the catalogue; tr() translates it where it is shown.
#define N_(polish) polish

namespace tavo {

inline constexpr const char* kTextDomain = "tavo";

// The text in the player's language: the catalogue's translation of the Polish text, or itself.
const char* tr(const char* polish);

// A whole sentence with numbered places {1} … {9}, translated, each place then taken by its
// argument wherever the translation puts it. A place without an argument and any other brace
// stay as they are written.
std::string trFormat(const char* polish, std::initializer_list<std::string_view> args);
// The same for a pattern already in the player's language.
std::string fillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args);

// Chooses the language from the locale's environment as every program does (setlocale for the
// messages: LC_ALL, LC_MESSAGES, LANG; then gettext's own LANGUAGE), and reads the catalogues
// from `catalogues` (<catalogues>/<language>/LC_MESSAGES/tavo.mo). A locale the system has not
// generated still chooses its language. Only the messages' category is set: numbers, letters
// and sorting stay those of the C locale.
void chooseLanguage(const std::filesystem::path& catalogues);

// The language of the catalogue in use as its header names it ("en"); empty for Polish.
std::string catalogueLanguage();

// The game's own catalogues: "locale" beside the build tree's program, else share/locale of the
// installation the program is in; empty when neither is there.
std::filesystem::path ownCatalogues();

}  // namespace tavo

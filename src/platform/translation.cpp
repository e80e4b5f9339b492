#include "platform/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace tavo {

namespace {

// The language a locale name asks for: "en_GB" of "en_GB.UTF-8@euro"; empty for C and POSIX, and
// for anything but letters and underscores, which could name no catalogue's folder.
std::string languageOfLocale(std::string_view name) {
  const std::size_t end = name.find_first_of(".@");
  const std::string_view language = name.substr(0, end);
  if (language.empty() || language == "C" || language == "POSIX") return {};
  for (const char c : language)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return {};
  return std::string(language);
}

// The locale name that setlocale reads for the messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty.
std::string requestedMessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return {};
}

}  // namespace

const char* tr(const char* polish) {
  if (polish == nullptr || *polish == '\0') return polish;  // "" would give the catalogue's header
  return dgettext(kTextDomain, polish);
}

std::string fillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool place = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                       pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    const std::size_t index = place ? static_cast<std::size_t>(pattern[i + 1] - '1') : args.size();
    if (index < args.size()) {
      out += *(args.begin() + index);
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string trFormat(const char* polish, std::initializer_list<std::string_view> args) {
  return fillPlaces(tr(polish), args);
}

void chooseLanguage(const std::filesystem::path& catalogues) {
  if (std::setlocale(LC_MESSAGES, "") == nullptr) {
    // The locale is not generated here: the messages' category stays C.UTF-8, under which
    // gettext honours LANGUAGE, and the locale's language is asked for there unless LANGUAGE
    // already names what the player wants.
    const std::string language = languageOfLocale(requestedMessagesLocale());
    const char* chosen = std::getenv("LANGUAGE");
    if (!language.empty() && std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr && (chosen == nullptr || *chosen == '\0'))
      setenv("LANGUAGE", language.c_str(), 1);
  }
  if (!catalogues.empty()) bindtextdomain(kTextDomain, catalogues.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  textdomain(kTextDomain);
}

std::string catalogueLanguage() {
  // gettext("") is the header of the catalogue in use, one "Field: value" a line.
  const std::string_view header = dgettext(kTextDomain, "");
  constexpr std::string_view kField = "Language:";
  std::size_t at = header.starts_with(kField) ? 0 : header.find("\n" + std::string(kField));
  if (at == std::string_view::npos) return {};
  at += header[at] == '\n' ? kField.size() + 1 : kField.size();
  while (at < header.size() && header[at] == ' ') ++at;
  const std::size_t end = header.find('\n', at);
  return languageOfLocale(header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

std::filesystem::path ownCatalogues() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate : {folder / "locale", folder / ".." / "share" / "locale"})
    if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
  return {};
}

}  // namespace tavo

/*
 * Composes the translatable notices about files that could not be read, written or shown, pairing
 * each text with the paths it names. The builders for settings and kept games pass paths through
 * shownPath, and those for failed writes add the reason writeFailureReason finds for the errno.
 * Nothing here opens a file or a message box: the caller supplies the outcome and displays the
 * result, and an empty text means there is nothing to tell.
 */
#include "shell/file_messages.h"

#include <cerrno>
#include <cstring>

#include "platform/translation.h"

namespace tavo {

// Expects a real errno value: keepGame, for instance, substitutes EIO when a write fails without
// setting one, since 0 would be described as a success.
std::string writeFailureReason(int error) {
  switch (error) {
    case EACCES:
    // Both codes mean a refused permission, so the player gets one wording for them.
    case EPERM: return tr("brak uprawnień do zapisu");
    case ENOSPC: return tr("brak miejsca na dysku");
    case EDQUOT: return tr("przekroczony przydział miejsca na dysku");
    case EROFS: return tr("system plików jest tylko do odczytu");
    case ENOENT:
    case ENOTDIR: return tr("folder nie istnieje");
    case EISDIR: return tr("w tym miejscu jest folder");
    case EIO: return tr("błąd odczytu lub zapisu dysku");
    case ELOOP: return tr("w tym miejscu jest dowiązanie symboliczne");
    case EINVAL: return tr("w tym miejscu nie ma zwykłego pliku");
    default: {
      // The system's own words, as the C library has them whatever the locale.
      const char* description = strerrordesc_np(error);
      // strerrordesc_np returns null for a number it does not know; strerror then still supplies a
      // text.
      return trFormat("błąd systemu: {1}", {description ? description : std::strerror(error)});
    }
  }
}

// Works on the text of the path, so the file need not exist: with /home/gra as the current folder,
// ../a/./b becomes /home/a/b. Symbolic links are not resolved. The error_code overload avoids an
// exception when the current folder cannot be determined, and the path is then shown as given.
std::string shownPath(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

FileMessage keptSettingsNotice(SettingsFileState found, const std::filesystem::path& file) {
  const std::string where = shownPath(file);
  switch (found) {
    case SettingsFileState::Unreadable:
      return {trFormat("Nie udało się odczytać pliku ustawień {1}, więc gra go nie nadpisze: ustawienia i najlepsze "
                       "wyniki tej sesji nie zostaną zapisane.",
                       {where}),
              {where}};
    case SettingsFileState::ReadOnly:
      return {trFormat("Plik ustawień {1} jest tylko do odczytu, więc gra go nie nadpisze: ustawienia i najlepsze "
                       "wyniki tej sesji nie zostaną zapisane.",
                       {where}),
              {where}};
    case SettingsFileState::NotRegular:
      return {trFormat("Plik ustawień {1} nie jest zwykłym plikiem (jest dowiązaniem symbolicznym, folderem lub "
                       "urządzeniem), więc gra go nie odczyta ani nie nadpisze: ustawienia i najlepsze wyniki tej "
                       "sesji nie zostaną zapisane.",
                       {where}),
              {where}};
    // These states need no notice. Naming them instead of using a default lets a compiler warn
    // when a new state is added but not handled.
    case SettingsFileState::Missing:
    case SettingsFileState::Read: break;
  }
  return {};
}

// The reason fills {2} but stays out of the path list, which holds only what the message box may
// shorten.
FileMessage settingsNotWritten(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {trFormat("Nie udało się zapisać ustawień w pliku {1}: {2}.", {where, writeFailureReason(error)}), {where}};
}

// Only words the outcome: the caller moves the file first and passes the result as setAside, as
// offerKeptGame does.
FileMessage notContinuedNotice(KeptGameFound found, const std::filesystem::path& file, bool setAside) {
  const std::string where = shownPath(file);
  const std::string asideWhere = setAside ? shownPath(setAsidePath(file)) : "";
  // The leading space separates this sentence from the one it is appended to; when nothing was
  // moved, the empty string leaves that sentence unchanged.
  const std::string moved = setAside ? " " + trFormat("Gra odłożyła go jako {1}.", {asideWhere}) : "";
  // The order follows the text, the original place before the new one.
  const std::vector<std::string> paths =
      setAside ? std::vector<std::string>{where, asideWhere} : std::vector<std::string>{where};
  switch (found) {
    case KeptGameFound::Damaged:
      return {trFormat("Plik przerwanej gry {1} jest uszkodzony albo nie pochodzi z tej gry, więc nie można jej "
                       "kontynuować.",
                       {where}) +
                  moved,
              paths};
    case KeptGameFound::Unreadable:
      return {trFormat("Nie udało się odczytać pliku przerwanej gry {1}, więc nie można jej kontynuować.", {where}) +
                  moved,
              paths};
    case KeptGameFound::NotRegular:
      // setAside is ignored here: the text names only the original place, so the list holds that
      // single path. offerKeptGame never moves such a file.
      return {trFormat("Plik przerwanej gry {1} nie jest zwykłym plikiem (jest dowiązaniem symbolicznym, folderem "
                       "lub urządzeniem), więc gra go nie odczyta ani nie nadpisze: przerwanej gry nie można "
                       "kontynuować ani zachować.",
                       {where}),
              {where}};
    case KeptGameFound::Missing:
    case KeptGameFound::Kept:
    case KeptGameFound::Taken: break;
  }
  return {};
}

FileMessage keptGameNotWritten(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {trFormat("Nie udało się zachować przerwanej gry w pliku {1}: {2}.", {where, writeFailureReason(error)}),
          {where}};
}

// Differs from keptGameNotWritten in that play goes on, so the text tells of the next attempt.
FileMessage gameNotKeptDuringPlay(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {trFormat("Nie udało się zachować bieżącej gry w pliku {1}: {2}. Jeśli program zostanie teraz przerwany, "
                   "ta gra przepadnie; gra spróbuje ją zapisać znowu po następnym ruchu.",
                   {where, writeFailureReason(error)}),
          {where}};
}

FileMessage helpShownNowhere(const std::filesystem::path& page) {
  // The page's path is shown exactly as passed, without being made absolute.
  const std::string where = page.string();
  return {trFormat("Nie znaleziono programu, który pokaże pomoc. Pomoc gry jest w pliku {1}.", {where}), {where}};
}

FileMessage waitingCopyNotice(const std::string& what, const std::filesystem::path& file,
                              const std::filesystem::path& copy) {
  const std::string where = shownPath(file), copyWhere = shownPath(copy);
  // The placeholders follow the argument order, so {2} is the description and {3} the copy; the
  // path list skips the description.
  return {trFormat("Inny program (zapewne druga gra uruchomiona w tym samym folderze) zbyt długo nie pozwalał "
                   "zapisać pliku {1}. To, co miało się w nim znaleźć ({2}), gra zostawiła obok, w pliku {3}, i "
                   "dopisze to do niego przy następnym uruchomieniu w tym folderze.",
                   {where, what, copyWhere}),
          {where, copyWhere}};
}

}  // namespace tavo

#include "shell/file_messages.h"

#include <cerrno>
#include <cstring>

namespace tavo {

std::string writeFailureReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "brak uprawnień do zapisu";
    case ENOSPC: return "brak miejsca na dysku";
    case EDQUOT: return "przekroczony przydział miejsca na dysku";
    case EROFS: return "system plików jest tylko do odczytu";
    case ENOENT:
    case ENOTDIR: return "folder nie istnieje";
    case EISDIR: return "w tym miejscu jest folder";
    case EIO: return "błąd odczytu lub zapisu dysku";
    case ELOOP: return "w tym miejscu jest dowiązanie symboliczne";
    case EINVAL: return "w tym miejscu nie ma zwykłego pliku";
    default: return std::string("błąd systemu: ") + std::strerror(error);
  }
}

std::string shownPath(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

FileMessage keptSettingsNotice(SettingsFileState found, const std::filesystem::path& file) {
  const std::string where = shownPath(file);
  const std::string lost = ", więc gra go nie nadpisze: ustawienia i najlepsze wyniki tej sesji nie zostaną zapisane.";
  switch (found) {
    case SettingsFileState::Unreadable: return {"Nie udało się odczytać pliku ustawień " + where + lost, {where}};
    case SettingsFileState::ReadOnly: return {"Plik ustawień " + where + " jest tylko do odczytu" + lost, {where}};
    case SettingsFileState::NotRegular:
      return {"Plik ustawień " + where +
                  " nie jest zwykłym plikiem (jest dowiązaniem symbolicznym, folderem lub urządzeniem), więc gra go nie "
                  "odczyta ani nie nadpisze: ustawienia i najlepsze wyniki tej sesji nie zostaną zapisane.",
              {where}};
    case SettingsFileState::Missing:
    case SettingsFileState::Read: break;
  }
  return {};
}

FileMessage settingsNotWritten(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {"Nie udało się zapisać ustawień w pliku " + where + ": " + writeFailureReason(error) + ".", {where}};
}

FileMessage notContinuedNotice(KeptGameFound found, const std::filesystem::path& file, bool setAside) {
  const std::string where = shownPath(file);
  const std::string asideWhere = setAside ? shownPath(setAsidePath(file)) : "";
  const std::string moved = setAside ? " Gra odłożyła go jako " + asideWhere + "." : "";
  const std::vector<std::string> paths =
      setAside ? std::vector<std::string>{where, asideWhere} : std::vector<std::string>{where};
  switch (found) {
    case KeptGameFound::Damaged:
      return {"Plik przerwanej gry " + where +
                  " jest uszkodzony albo nie pochodzi z tej gry, więc nie można jej kontynuować." + moved,
              paths};
    case KeptGameFound::Unreadable:
      return {"Nie udało się odczytać pliku przerwanej gry " + where + ", więc nie można jej kontynuować." + moved,
              paths};
    case KeptGameFound::NotRegular:
      return {"Plik przerwanej gry " + where +
                  " nie jest zwykłym plikiem (jest dowiązaniem symbolicznym, folderem lub urządzeniem), więc gra go "
                  "nie odczyta ani nie nadpisze: przerwanej gry nie można kontynuować ani zachować.",
              {where}};
    case KeptGameFound::Missing:
    case KeptGameFound::Kept:
    case KeptGameFound::Taken: break;
  }
  return {};
}

FileMessage keptGameNotWritten(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {"Nie udało się zachować przerwanej gry w pliku " + where + ": " + writeFailureReason(error) + ".", {where}};
}

FileMessage gameNotKeptDuringPlay(const std::filesystem::path& file, int error) {
  const std::string where = shownPath(file);
  return {"Nie udało się zachować bieżącej gry w pliku " + where + ": " + writeFailureReason(error) +
              ". Jeśli program zostanie teraz przerwany, ta gra przepadnie; gra spróbuje ją zapisać znowu po "
              "następnym ruchu.",
          {where}};
}

FileMessage helpShownNowhere(const std::filesystem::path& page) {
  const std::string where = page.string();
  return {"Nie znaleziono programu, który pokaże pomoc. Pomoc gry jest w pliku " + where + ".", {where}};
}

FileMessage waitingCopyNotice(const std::string& what, const std::filesystem::path& file,
                              const std::filesystem::path& copy) {
  const std::string where = shownPath(file), copyWhere = shownPath(copy);
  return {"Inny program (zapewne druga gra uruchomiona w tym samym folderze) zbyt długo nie pozwalał zapisać pliku " +
              where + ". To, co miało się w nim znaleźć (" + what + "), gra zostawiła obok, w pliku " + copyWhere +
              ", i dopisze to do niego przy następnym uruchomieniu w tym folderze.",
          {where, copyWhere}};
}

}  // namespace tavo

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

std::string waitingCopyNotice(const std::string& what, const std::filesystem::path& file,
                              const std::filesystem::path& copy) {
  return "Inny program (zapewne druga gra uruchomiona w tym samym folderze) zbyt długo nie pozwalał zapisać pliku " +
         shownPath(file) + ". To, co miało się w nim znaleźć (" + what + "), gra zostawiła obok, w pliku " +
         shownPath(copy) + ", i dopisze to do niego przy następnym uruchomieniu w tym folderze.";
}

}  // namespace tavo

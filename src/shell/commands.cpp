// The menu commands, their shortcuts and confirmations, full screen, the help, and shutdown.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/resources.h"
#include "platform/widgets/message_box.h"
#include "shell/about_window.h"
#include "shell/actions.h"
#include "shell/configuration_dialog.h"
#include "shell/file_messages.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/settings_dialog.h"

namespace tavo {

namespace {

// The help document beside the program: in the build tree, or where it is installed.
std::filesystem::path helpDocument() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& candidate : {folder / "pomoc.html", folder / ".." / "share" / "tavo" / "pomoc.html"})
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
  return {};
}

// What the player is told of a settings file the game leaves as it found it; empty when the
// game writes it.
std::string keptSettingsNotice(SettingsFileState found, const std::string& where) {
  const std::string lost = ", więc gra go nie nadpisze: ustawienia i najlepsze wyniki tej sesji nie zostaną zapisane.";
  switch (found) {
    case SettingsFileState::Unreadable: return "Nie udało się odczytać pliku ustawień " + where + lost;
    case SettingsFileState::ReadOnly: return "Plik ustawień " + where + " jest tylko do odczytu" + lost;
    case SettingsFileState::NotRegular:
      return "Plik ustawień " + where +
             " nie jest zwykłym plikiem (jest dowiązaniem symbolicznym, folderem lub urządzeniem), więc gra go nie "
             "odczyta ani nie nadpisze: ustawienia i najlepsze wyniki tej sesji nie zostaną zapisane.";
    case SettingsFileState::Missing:
    case SettingsFileState::Read: break;
  }
  return {};
}

}  // namespace

bool TForm1::runShortcut(int code) {
  for (const Action& action : allActions()) {
    if (code == 0 || (action.shortcut != code && action.otherShortcut != code)) continue;
    if (!action.enabled || (this->*action.enabled)()) (this->*action.execute)();
    return true;
  }
  return false;
}

void TForm1::updateMenu() {
  if (menu_) menu_->update();
}

void TForm1::ActionNowagraExecute() {
  if (gameMode == game_mode::kPlaying) {
    if (ask("Czy chcesz przerwać obecną grę?", QuestionIcon::Warning)) nowa_gra();
  } else if (gameMode == game_mode::kTitle) {
    if (!offerKeptGame()) nowa_gra();
  }
}

void TForm1::ActionPrzerwijgreExecute() {
  if (ask("Czy na pewno chcesz przerwać grę?", QuestionIcon::Warning)) turn.gameOver = 1;
}

void TForm1::ActionWyjscieExecute() { FormCloseQuery(); }

bool TForm1::FormCloseQuery() {
  if (!ask("Czy na pewno chcesz opuścić grę?", QuestionIcon::Question)) return false;
  // The settings are written while the window still shows, so a failed write can be told.
  FormClose();
  host.finalizeDisplay();
  host.quit();
  return true;
}

void TForm1::FormClose() {
  if ((options.fullScreen != 0) != fullScreenChecked) options.fullScreen = fullScreenChecked ? 1 : 0;
  keepGameInProgress();
  using Result = SettingsWrite::Result;
  const std::string where = shownPath(settingsPath());
  while (!saveSettings()) {
    if (settingsWritten.result != Result::Failed) {
      tellAtExit(keptSettingsNotice(settingsFound, where));
      return;
    }
    const std::string text =
        "Nie udało się zapisać ustawień w pliku " + where + ": " + writeFailureReason(settingsWritten.error) + ".";
    if (!retryWriteAtExit(text, "&Wyjdź bez zapisu")) return;
  }
}

bool TForm1::noWindowToAskIn() const { return terminated || host.quitRequested(); }

void TForm1::tellAtExit(const std::string& text) {
  if (noWindowToAskIn())
    std::fprintf(stderr, "tavo: %s\n", text.c_str());
  else
    tellNotice(text);
}

bool TForm1::retryWriteAtExit(const std::string& text, const std::string& leaveWithout) {
  if (noWindowToAskIn()) {
    std::fprintf(stderr, "tavo: %s\n", text.c_str());
    return false;
  }
  MessageBoxContent content;
  content.text = text;
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {"&Spróbuj ponownie", leaveWithout};
  return showMessage(content) == 0;
}

void TForm1::tellNotice(const std::string& text) {
  MessageBoxContent content;
  content.text = text;
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {"OK"};
  showMessage(content);
}

void TForm1::tellKeptSettingsAtStart() {
  const std::string text = keptSettingsNotice(settingsFound, shownPath(settingsPath()));
  if (!text.empty()) tellNotice(text);
}

void TForm1::onTerminate() {
  terminated = true;
  host.quit();
}

void TForm1::finishTermination() {
  if (!terminated) return;
  FormClose();
  host.finalizeDisplay();
}

void TForm1::onDisplayLost() {
  terminated = true;  // no window to ask in: a failure goes to the terminal
  FormClose();
}

void TForm1::ActionUstawieniaExecute() { showModal(FormOpcje().dialog()); }

void TForm1::ActionKonfiguracjaExecute() { showModal(FormKFG().dialog()); }

void TForm1::ActionOprogExecute() { showModal(Formoprog().dialog()); }

void TForm1::ActionPelnyExecute() {
  switchFullScreen();
  settingsChanged();
}

void TForm1::switchFullScreen() {
  options.fullScreen = options.fullScreen ? 0 : 1;
  fullScreenChecked = options.fullScreen != 0;
  updateMenu();
  host.finalizeDisplay();
  if (host.initializeDisplay(fullScreenChecked)) {
    DXDrawInitializeSurface();
    showWholePicture();
  }
}

void TForm1::FormKeyDown(bool alt) {
  if (fullScreenChecked && alt && !host.menuBarShown()) host.setMenuBarShown(true);
}

void TForm1::FormKeyUp(bool alt) {
  if (fullScreenChecked && !alt && host.menuBarShown()) host.setMenuBarShown(false);
}

void TForm1::ActionSymboleExecute() {
  setColourSymbols(options, !colourSymbolsOn(options));
  updateMenu();
  odswiezekran();
  settingsChanged();
}

int TForm1::wantedZoom() const {
  const int stored = storedZoom(options);
  return stored > 0 ? stored : host.screenHeight() > 1000 ? 2 : 1;
}

void TForm1::ActionPowiekszExecute() {
  if (!zoomCanGrow()) return;
  host.setZoom(host.zoom() + 1);
  setStoredZoom(options, host.zoom());
  updateMenu();
  settingsChanged();
}

void TForm1::ActionPomniejszExecute() {
  if (!zoomCanShrink()) return;
  host.setZoom(host.zoom() - 1);
  setStoredZoom(options, host.zoom());
  updateMenu();
  settingsChanged();
}

void TForm1::Indeks1Click() {
  // A help file tavo.chm in the working folder comes first, then the game's own document.
  std::error_code error;
  const std::filesystem::path chm = workDir / "tavo.chm";
  if (std::filesystem::is_regular_file(chm, error) && host.openDocument(shownPath(chm))) return;
  const std::filesystem::path own = helpDocument();
  if (own.empty()) return;  // no help to show
  if (host.hasViewerFor("text/html") && host.openDocument(own.string())) return;
  // With no program for it, the desktop's opener would hand the page to an editor: the player is
  // told where it is instead.
  tellNotice("Nie znaleziono programu, który pokaże pomoc. Pomoc gry jest w pliku " + own.string() + ".");
}

}  // namespace tavo

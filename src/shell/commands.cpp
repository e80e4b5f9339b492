// The menu commands, their shortcuts and confirmations, full screen, the help, and shutdown.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/translation.h"
#include "platform/waiting_copy.h"
#include "platform/widgets/message_box.h"
#include "rules/kept_game_file.h"
#include "shell/about_window.h"
#include "shell/actions.h"
#include "shell/configuration_dialog.h"
#include "shell/file_messages.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"
#include "shell/settings_dialog.h"

namespace tavo {

namespace {

// The help document beside the program, in the build tree or where it is installed: the page of
// the player's language (pomoc.<language>.html) where there is one, else the Polish pomoc.html.
std::filesystem::path helpDocument() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  const std::string language = catalogueLanguage();
  std::vector<std::string> names;
  if (!language.empty()) names.push_back("pomoc." + language + ".html");
  names.push_back("pomoc.html");
  for (const std::string& name : names)
    for (const std::filesystem::path& candidate : {folder / name, folder / ".." / "share" / "tavo" / name})
      if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
  return {};
}

}  // namespace

// Tells whether the code belongs to a command, not whether the command ran: a disabled one still
// uses up the key.
bool TForm1::runShortcut(int code) {
  for (const Action& action : allActions()) {
    // Code 0 must match nothing, because 0 in the table means that a command has no shortcut.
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
  if (gameMode == GameMode::Playing) {
    if (ask(tr("Czy chcesz przerwać obecną grę?"), QuestionIcon::Warning)) nowa_gra();
  } else if (gameMode == GameMode::Title) {
    if (!offerKeptGame()) nowa_gra();
  }
}

void TForm1::ActionPrzerwijgreExecute() {
  if (ask(tr("Czy na pewno chcesz przerwać grę?"), QuestionIcon::Warning)) game.turn.gameOver = 1;
}

void TForm1::ActionWyjscieExecute() { FormCloseQuery(); }

bool TForm1::FormCloseQuery() {
  if (!ask(tr("Czy na pewno chcesz opuścić grę?"), QuestionIcon::Question)) return false;
  // The settings are written while the window still shows, so a failed write can be told.
  FormClose();
  host.finalizeDisplay();
  host.quit();
  return true;
}

void TForm1::FormClose() {
  if ((options.fullScreen != 0) != fullScreenChecked) options.fullScreen = fullScreenChecked ? 1 : 0;
  const bool keepingGame = gameInProgress();
  if (keepingGame) keepGameInProgress();
  postSettingsWrite();
  settleFilesAtExit();
  if (keepingGame) tellKeptGameAtExit();
  using Result = SettingsWrite::Result;
  while (settingsWritten.result == Result::Failed) {
    if (!retryWriteAtExit(settingsNotWritten(settingsPath(), settingsWritten.error), tr("&Wyjdź bez zapisu"))) return;
    postSettingsWrite();
    settleFilesAtExit();
  }
  if (settingsWritten.result == Result::Waiting)
    tellAtExit(waitingCopyNotice(tr("ustawienia i najlepsze wyniki"), settingsPath(), settingsWritten.waitingCopy));
  else if (settingsWritten.result != Result::Written)
    tellAtExit(keptSettingsNotice(settingsFound, settingsPath()));
}

void TForm1::settleFilesAtExit() {
  if (!files_) return;
  const bool done = files_->finish(std::chrono::steady_clock::now() + exitFileWait);
  deliverFileWrites();
  if (done) return;
  // Another game holds the folder's lock: what could not be written waits beside its file.
  const std::vector<std::string> withdrawn = files_->withdraw();
  // A job that took the lock at the last moment is let finish: it may hold a claim used below.
  const bool quiet = files_->finish(std::chrono::steady_clock::now() + std::chrono::seconds(1));
  deliverFileWrites();
  for (const std::string& key : withdrawn) {
    const auto ended = std::find_if(gamesEnding.begin(), gamesEnding.end(),
                                    [&](const EndedGame& e) { return keptGameWriteKey(e.file) == key; });
    if (key == "settings") {
      settingsWritten = keepSettingsWaiting(settingsPath(), optionsToStore(), storedProfiles);
    } else if (ended != gamesEnding.end()) {
      // The file of a game that has ended is this game's own while its claim holds it: removing
      // it touches no file another game writes.
      if (quiet && ended->claim->names(ended->file)) dropKeptGame(ended->file, ended->gameId, *ended->claim);
    } else if (key == keptGameWriteKey(keeping.file)) {
      keeping.waitingCopy.clear();
      keeping.error = 0;
      if (!writeWaitingCopy(keeping.file, keeping.posted, &keeping.waitingCopy, &keeping.error) && keeping.error == 0)
        keeping.error = EIO;
    }
  }
  gamesEnding.clear();
}

// Once either holds, messages at exit go to stderr instead of a message box.
bool TForm1::noWindowToAskIn() const { return terminated || host.quitRequested(); }

void TForm1::tellAtExit(const FileMessage& message) {
  if (noWindowToAskIn())
    std::fprintf(stderr, "tavo: %s\n", message.text.c_str());
  else
    tellNotice(message);
}

bool TForm1::retryWriteAtExit(const FileMessage& message, const std::string& leaveWithout) {
  if (noWindowToAskIn()) {
    std::fprintf(stderr, "tavo: %s\n", message.text.c_str());
    return false;
  }
  MessageBoxContent content;
  content.text = message.text;
  content.paths = message.paths;
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {tr("&Spróbuj ponownie"), leaveWithout};
  return showMessage(content) == 0;
}

void TForm1::tellNotice(const FileMessage& message) {
  MessageBoxContent content;
  content.text = message.text;
  content.paths = message.paths;
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {tr("OK")};
  showMessage(content);
}

void TForm1::tellKeptSettingsAtStart() {
  const FileMessage notice = keptSettingsNotice(settingsFound, settingsPath());
  if (!notice.text.empty()) tellNotice(notice);
}

// Only marks the end and asks the host to quit; the saving is left to finishTermination.
void TForm1::onTerminate() {
  terminated = true;
  host.quit();
}

// Does nothing after an ordinary exit, where FormCloseQuery has already saved and closed the
// display.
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

// In full screen the menu bar shows only while Alt is held: this brings it up and FormKeyUp takes
// it away. Checking menuBarShown keeps a repeated key event from setting it again.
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

// A stored zoom above 0 wins. Otherwise the screen decides: a height of 1080 gives 2, a height of
// 1000 gives 1.
int TForm1::wantedZoom() const {
  const int stored = storedZoom(options);
  return stored > 0 ? stored : host.screenHeight() > 1000 ? 2 : 1;
}

void TForm1::ActionPowiekszExecute() {
  if (!zoomCanGrow()) return;
  host.setZoom(host.zoom() + 1);
  // Stores the zoom read back from the host, so the option follows what is in effect and not what
  // was requested.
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
  tellNotice(helpShownNowhere(own));
}

}  // namespace tavo

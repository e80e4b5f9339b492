/*
 * Joins the main window's state to the rules, the drawing and the writes of its data folder.
 * Writes are posted to a FolderWriter made on first use, and what they found comes back as
 * completions that deliverFileWrites() runs, so the window's state changes there and not in the
 * job. loadSettings() has to run before settings are posted, because settingsFound decides whether
 * the file may be replaced.
 */
#include "shell/main_window.h"

#include "platform/file_io.h"
#include "rules/best_scores.h"
#include "rules/kept_game_file.h"
#include "rules/settings_file.h"
#include "shell/about_window.h"
#include "shell/configuration_dialog.h"
#include "shell/main_menu.h"
#include "shell/name_dialog.h"
#include "shell/scores_window.h"
#include "shell/settings_dialog.h"
#include "view/wave_lists.h"
#include "view/sprite_sheets.h"

namespace tavo {

TForm1::TForm1(Host& hostRef, std::filesystem::path folder) : TForm1(hostRef, folder, folder) {}

TForm1::TForm1(Host& hostRef, std::filesystem::path folder, std::filesystem::path cacheFolder)
    : host(hostRef),
      workDir(std::move(folder)),
      cacheDir(std::move(cacheFolder)),
      canvas(hostRef.surface(), hostRef.text()),
      playing_({hostRef.surface(), canvas, Obr, Obrkul, options, game, view, panel, bar, mouse},
               {hostRef, Sound, soundn, game.rng, commentObserver}) {
  loadWaveLists(Sound, soundn);
  installDialogShowing();
}

TForm1::~TForm1() {
  // The host can outlive the window, so it must let go of the callback and the menu bar before the
  // members behind them are destroyed.
  host.setDisplayLostCallback(nullptr);
  if (menu_) host.installMenuBar(nullptr);
}

GameRules TForm1::rules() {
  return {options, storedProfiles, game, timerSoundOn, playing_};
}

Screen& TForm1::screen() { return playing_.screen(); }

std::filesystem::path TForm1::settingsPath() const { return workDir / kSettingsFileName; }

std::filesystem::path TForm1::dataFolder() const {
  const std::filesystem::path folder = settingsPath().parent_path();
  // With an empty workDir the settings path is a bare file name and its parent is empty; "." names
  // the same folder explicitly.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

FolderWriter& TForm1::files() {
  if (!files_) files_ = std::make_unique<FolderWriter>(dataFolder());
  return *files_;
}

void TForm1::deliverFileWrites() {
  if (files_) files_->deliver();
}

bool TForm1::waitForFiles(std::chrono::milliseconds within) {
  // Without a writer nothing was ever posted, which counts as done. After a timeout the writes
  // that did finish are still delivered.
  const bool done = !files_ || files_->finish(std::chrono::steady_clock::now() + within);
  deliverFileWrites();
  return done;
}

bool TForm1::filesWaitForLock() const { return files_ && files_->waitingForLock(); }

void TForm1::tidyDataFolder() {
  const std::filesystem::path folder = dataFolder();
  files().post("tidy", [folder](int lockError) -> FolderWriter::Completion {
    // Without the lock nothing is touched, since a temporary file here may be another game's write
    // in progress.
    if (lockError != 0) return nullptr;
    removeLeftoverTemporaries(folder, [](std::string_view name) {
      return name == kSettingsFileName || isKeptGameFileName(name);
    });
    takeInWaitingKeptGames(folder);
    return nullptr;
  });
}

void TForm1::loadSettings() {
  tidyDataFolder();
  settingsFound = tavo::loadSettings(settingsPath(), options, storedProfiles, game.rng);
  // What an earlier exit left waiting beside the file is the session's, and goes into the file.
  const bool writable = settingsFound == SettingsFileState::Read || settingsFound == SettingsFileState::Missing;
  if (writable && foldInWaitingSettings(settingsPath(), options, storedProfiles) > 0) postSettingsWrite();
}

GameOptions TForm1::optionsToStore() const {
  GameOptions kept = options;
  if (refusedSoundChoice) kept.soundOn = *refusedSoundChoice;
  return kept;
}

void TForm1::settingsChanged() { postSettingsWrite(); }

void TForm1::postSettingsWrite() {
  const std::filesystem::path file = settingsPath();
  const GameOptions toStore = optionsToStore();
  const SettingsFileState found = settingsFound;
  if (found != SettingsFileState::Read && found != SettingsFileState::Missing) {
    // A file the game leaves as it found it: nothing is written.
    ProfilePair unchanged = storedProfiles;
    // Called directly, so settingsWritten holds the outcome on return; the profiles go in as a
    // copy, leaving storedProfiles as they are.
    settingsWritten = writeSettings(file, toStore, unchanged, found);
    return;
  }
  // The job works on copies taken now, so play can go on changing the options and records
  // meanwhile; `this` is used only in the completion.
  files().post("settings", [this, file, toStore, found, stored = storedProfiles](int lockError) {
    ProfilePair merged = stored;
    const SettingsWrite write = lockError == 0 ? writeSettings(file, toStore, merged, found)
                                               : SettingsWrite{SettingsWrite::Result::Failed, lockError, {}};
    // Another game's records found in the file join the lists shown.
    return FolderWriter::Completion([this, write, merged] {
      settingsWritten = write;
      // Merged rather than assigned: a record made after the write was posted is missing from
      // `merged` and would be lost.
      for (std::size_t type = 0; type < storedProfiles.size(); ++type) mergeBestScores(storedProfiles[type], merged[type]);
    });
  });
}

void TForm1::drawPattern(ImageList& list, int item, int x, int y, int pattern) {
  tavo::drawPattern(list, item, host.surface(), x, y, pattern);
}

void TForm1::onKeyDown(int key, bool ctrl, bool alt) {
  FormKeyDown(alt);
  // Keys of play come first, but only without Ctrl or Alt; when keyboardPlay() declines, as it
  // does outside a game, the key can still run a shortcut.
  if (!ctrl && !alt && keyboardPlay(key)) return;
  runShortcut(key + (ctrl ? vk::kCtrl : 0));
}

void TForm1::onKeyUp(int /*key*/, bool /*ctrl*/, bool alt) { FormKeyUp(alt); }

}  // namespace tavo

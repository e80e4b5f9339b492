#include "shell/main_window.h"

#include "platform/file_io.h"
#include "rules/settings_file.h"
#include "shell/about_window.h"
#include "shell/configuration_dialog.h"
#include "shell/main_menu.h"
#include "shell/name_dialog.h"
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
      playing_({hostRef.surface(), canvas, Obr, Obrkul, options, activeProfiles, board, turn, bonus, scoring, view,
                panel, comments, mouse},
               {hostRef, Sound, soundn, rng, commentObserver}) {
  loadWaveLists(Sound, soundn);
  installDialogShowing();
}

TForm1::~TForm1() {
  host.setDisplayLostCallback(nullptr);
  if (menu_) host.installMenuBar(nullptr);
}

GameRules TForm1::rules() {
  return {options, storedProfiles, activeProfiles, board, ballMove, scoring, turn, bonus, timerSoundOn, rng, playing_};
}

Screen& TForm1::screen() { return playing_.screen(); }

std::filesystem::path TForm1::settingsPath() const { return workDir / kSettingsFileName; }

void TForm1::loadSettings() {
  removeLeftoverTemporaries(settingsPath());
  settingsFound = tavo::loadSettings(settingsPath(), options, storedProfiles, rng);
}

GameOptions TForm1::optionsToStore() const {
  GameOptions kept = options;
  if (refusedSoundChoice) kept.soundOn = *refusedSoundChoice;
  return kept;
}

void TForm1::settingsChanged() { saveSettings(); }

bool TForm1::saveSettings() {
  settingsWritten = writeSettings(settingsPath(), optionsToStore(), storedProfiles, settingsFound);
  return settingsWritten.result == SettingsWrite::Result::Written;
}

void TForm1::drawPattern(ImageList& list, int item, int x, int y, int pattern) {
  tavo::drawPattern(list, item, host.surface(), x, y, pattern);
}

void TForm1::onKeyDown(int key, bool ctrl, bool alt) {
  FormKeyDown(alt);
  if (!ctrl && !alt && keyboardPlay(key)) return;
  runShortcut(key + (ctrl ? vk::kCtrl : 0));
}

void TForm1::onKeyUp(int /*key*/, bool /*ctrl*/, bool alt) { FormKeyUp(alt); }

}  // namespace tavo

#include "shell/main_window.h"

#include "rules/settings_file.h"
#include "view/sprite_sheets.h"

namespace tavo {

TForm1::TForm1(Host& hostRef, std::filesystem::path folder)
    : host(hostRef), workDir(std::move(folder)), canvas(hostRef.surface(), hostRef.text()) {
  loadWaveLists();
}

TForm1::~TForm1() = default;

std::filesystem::path TForm1::settingsPath() const { return workDir / kSettingsFileName; }

void TForm1::loadSettings() { tavo::loadSettings(settingsPath(), options, storedProfiles, rng); }

bool TForm1::saveSettings() { return tavo::saveSettings(settingsPath(), options, storedProfiles); }

void TForm1::drawPattern(ImageList& list, int item, int x, int y, int pattern) {
  if (item < 0 || item >= list.count()) return;
  drawSpritePattern(list[item], host.surface(), x, y, pattern);
}

void TForm1::playListItem(WaveList& list, int index, bool animationVolume) {
  if (index < 0 || index >= list.count()) return;
  graj(list[index], animationVolume);
}

void TForm1::onKeyDown(int key, bool ctrl, bool /*alt*/) { runShortcut(key + (ctrl ? vk::kCtrl : 0)); }

void TForm1::onKeyUp(int /*key*/, bool /*ctrl*/, bool /*alt*/) {}

}  // namespace tavo

// The start-up sequence of the main window.
#include <chrono>

#include "platform/resources.h"
#include "platform/picture.h"
#include "platform/startup_trace.h"
#include "platform/translation.h"
#include "shell/main_menu.h"
#include "shell/main_window.h"

namespace tavo {

void TForm1::installEmptyPointer() {
  const auto bytes = builtinResource("cursor_pusty");
  if (const auto picture = decodeBmp(bytes)) host.installDefaultPointer(*picture);
}

namespace {
// A flag applied by inverting it and running its command keeps the byte the file stored when
// the command left it in the same state, so an untouched file is written back unchanged.
void keepStoredFlag(std::uint8_t& flag, std::uint8_t stored) {
  if ((flag != 0) == (stored != 0)) flag = stored;
}
}  // namespace

void TForm1::showSplash() {
  const auto bytes = builtinResourceIn("BITMAP_WCZ", catalogueLanguage());
  if (const auto picture = decodeBmp(bytes)) host.showSplash(*picture);
  releaseBuiltinResource(bytes);
}

void TForm1::start() {
  game.rng.seedWith(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  loadSettings();
  traceStartup("settings");
  loadSprites();
  traceStartup("sprites");
  host.hideSplash();
  lastScoreShown = 0;
  installEmptyPointer();
  odswiezkursor();
  menu_ = std::make_unique<MainMenu>(*this);
  host.installMenuBar(&menu_->bar());
  host.setZoom(wantedZoom());
  const std::uint8_t storedFullScreen = options.fullScreen, storedSoundOn = options.soundOn;
  options.fullScreen = options.fullScreen ? 0 : 1;
  switchFullScreen();
  traceStartup("first-flip");
  keepStoredFlag(options.fullScreen, storedFullScreen);
  options.soundOn = options.soundOn ? 0 : 1;
  switchSound();
  keepStoredFlag(options.soundOn, storedSoundOn);
  if (refusedSoundChoice) refusedSoundChoice = storedSoundOn;
  // From here on what the game holds (its check marks too) is written if the display goes away.
  host.setDisplayLostCallback([this] { onDisplayLost(); });
  updateMenu();
  winietastart();
  tellKeptSettingsAtStart();
  static constexpr const char* kEffects[] = {"trails", "fireworks", "bubbles"};
  traceStartup("title", title.titleEffect < 3 ? kEffects[title.titleEffect] : "none");
}

}  // namespace tavo

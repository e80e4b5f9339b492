// The start-up sequence of the main window.
#include <chrono>

#include "platform/resources.h"
#include "platform/picture.h"
#include "shell/main_window.h"

namespace tavo {

void TForm1::installEmptyPointer() {
  const auto bytes = builtinResource("cursor_pusty");
  if (const auto picture = decodeBmp(bytes)) host.installDefaultPointer(*picture);
}

void TForm1::start() {
  rng.seedWith(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  loadSettings();
  loadSprites();
  lastScoreShown = 0;
  installEmptyPointer();
  odswiezkursor();
  options.fullScreen = options.fullScreen ? 0 : 1;
  ActionPelnyExecute();
  options.soundOn = options.soundOn ? 0 : 1;
  ActionDzwiekExecute();
  winietastart();
}

}  // namespace tavo

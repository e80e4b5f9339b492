#include "shell/start_problem.h"

#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/translation.h"
#include "platform/widgets/message_box.h"

namespace tavo {

namespace {

// Behind the box there is no game: closing the window or a signal ends the box too.
struct NoGameBehind : EventSink {
  explicit NoGameBehind(Host& behind) : host(behind) {}
  void onCloseRequest() override { host.quit(); }
  Host& host;
};
}  // namespace

int tellStartProblem(Host& host, const FileMessage& problem) {
  MessageBoxContent content;
  content.text = problem.text;
  content.paths = problem.paths;  // a folder named by the environment may be too long to show whole
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {tr("OK")};
  if (!host.initializeDisplay(false)) return 1;
  host.flip();
  NoGameBehind nothingBehind(host);
  showMessageBox(host, nothingBehind, content);
  host.finalizeDisplay();
  return 1;
}

}  // namespace tavo

#include "shell/start_problem.h"

#include <algorithm>
#include <string>

#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/widgets/message_box.h"

namespace tavo {

namespace {
// The text names a folder from the environment: a longer one is cut.
constexpr std::size_t kMaxProblemBytes = 2000;

// Behind the box there is no game: closing the window or a signal ends the box too.
struct NoGameBehind : EventSink {
  explicit NoGameBehind(Host& behind) : host(behind) {}
  void onCloseRequest() override { host.quit(); }
  Host& host;
};
}  // namespace

int tellStartProblem(Host& host, std::string_view text) {
  MessageBoxContent content;
  content.text = std::string(text.substr(0, std::min(text.size(), kMaxProblemBytes)));
  content.icon = decodeBmp(builtinResource("BITMAP_UWAGA")).value_or(Picture());
  content.buttons = {"OK"};
  if (!host.initializeDisplay(false)) return 1;
  host.flip();
  NoGameBehind nothingBehind(host);
  showMessageBox(host, nothingBehind, content);
  host.finalizeDisplay();
  return 1;
}

}  // namespace tavo

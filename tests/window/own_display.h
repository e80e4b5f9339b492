#pragma once
// An X server of a test's own. Xvfb picks a free display number itself and reports it, so tests
// run side by side never meet on one display; openbox runs on it where the test needs a window
// manager. Both end with the object, and with the test process when it dies first.
#include <sys/types.h>

#include <string>

namespace tavo::window {

enum class WindowManager { None, Openbox };

class OwnDisplay {
 public:
  // Whether an X server can be started here at all (Xvfb is installed).
  static bool available();

  OwnDisplay(int width, int height, WindowManager manager = WindowManager::None);
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  // ":<number>", or empty when the server did not start.
  const std::string& name() const { return name_; }
  // Whether openbox runs on it (false when it was not asked for or is not installed).
  bool windowManager() const { return openbox_ > 0; }

 private:
  void startServer(int width, int height);
  void startOpenbox();

  std::string name_;
  pid_t xvfb_ = -1, openbox_ = -1;
};

}  // namespace tavo::window

#pragma once
// What the desktop tests share beside window_support.h: processes started in the background and
// ended by their pid, X servers on display numbers they choose themselves (so that many can run
// at once), weston with its X11 backend inside one, and the screen read back whole.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "window/window_support.h"

namespace tavo::window {

// A command run in the background by the shell, its output in `log`; killed when it goes.
class Background {
 public:
  Background() = default;
  Background(const std::string& command, const std::string& log = "/dev/null")
      : pid_(trimmed(output("(" + command + " >'" + log + "' 2>&1 & echo $!)"))) {}
  ~Background() { stop(); }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  bool running() const { return !pid_.empty() && std::system(("kill -0 " + pid_ + " 2>/dev/null").c_str()) == 0; }
  // Killed at once, as a crash ends it; returns once it is gone (or left only to be reaped).
  void kill() {
    if (pid_.empty()) return;
    std::system(("kill -9 " + pid_ + " 2>/dev/null; for i in $(seq 50); do grep -qs '^State:[[:space:]]*[^Z]' /proc/" +
                 pid_ + "/status || break; sleep 0.1; done")
                    .c_str());
    pid_.clear();
  }
  void stop() {
    if (pid_.empty()) return;
    std::system(("kill " + pid_ + " 2>/dev/null; sleep 0.2; kill -9 " + pid_ + " 2>/dev/null").c_str());
    pid_.clear();
  }

 private:
  std::string pid_;
};

// Waits up to `seconds` for `done`.
template <typename Done>
bool within(double seconds, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

inline std::string fileText(const std::filesystem::path& path) { return output("cat '" + path.string() + "' 2>/dev/null"); }

// An Xvfb of the given size on the first display number free, as the server itself finds it.
class FreeXvfb {
 public:
  FreeXvfb(const std::filesystem::path& folder, int width, int height) {
    if (!haveTool("Xvfb")) return;
    std::filesystem::create_directories(folder);
    const auto number = folder / "display-number";
    server_.emplace("Xvfb -displayfd 3 -screen 0 " + std::to_string(width) + "x" + std::to_string(height) +
                    "x24 -nolisten tcp 3>'" + number.string() + "'");
    if (within(10, [&] { return fileText(number).find('\n') != std::string::npos; }))
      name_ = ":" + trimmed(fileText(number));
  }
  const std::string& name() const { return name_; }

 private:
  std::optional<Background> server_;
  std::string name_;
};

// weston with its X11 backend, one output window of 900 x 700 on `xDisplay`, its socket in a
// runtime folder of its own; with Xwayland when asked.
class Weston {
 public:
  Weston(const std::filesystem::path& folder, const std::string& xDisplay, bool xwayland)
      : runtime_(folder / "runtime"), log_(folder / "weston.log") {
    std::filesystem::create_directories(runtime_);
    ::chmod(runtime_.c_str(), 0700);
    compositor_.emplace("env DISPLAY=" + xDisplay + " XDG_RUNTIME_DIR='" + runtime_.string() +
                            "' weston --backend=x11-backend.so --socket=" + kSocket +
                            " --width=900 --height=700 --idle-time=0" + (xwayland ? " --xwayland" : ""),
                        log_.string());
    ready_ = within(15, [&] {
      if (!std::filesystem::exists(runtime_ / kSocket)) return false;
      if (!xwayland) return true;
      const std::string log = fileText(log_);
      const auto at = log.find("xserver listening on display ");
      if (at == std::string::npos) return false;
      xwaylandDisplay_ = trimmed(log.substr(at + 29, log.find('\n', at) - at - 29));
      return true;
    });
  }
  bool ready() const { return ready_; }
  std::string log() const { return fileText(log_); }
  // What a Wayland client needs to find the compositor.
  std::string clientEnvironment() const {
    return "WAYLAND_DISPLAY=" + std::string(kSocket) + " XDG_RUNTIME_DIR='" + runtime_.string() + "'";
  }
  const std::string& xwaylandDisplay() const { return xwaylandDisplay_; }
  std::string socket() const { return kSocket; }
  std::string runtime() const { return runtime_.string(); }

 private:
  static constexpr const char* kSocket = "tavo-test";
  std::filesystem::path runtime_, log_;
  std::optional<Background> compositor_;
  bool ready_ = false;
  std::string xwaylandDisplay_;
};

// A native Wayland session of its own: weston (with Xwayland when asked) on an Xvfb of its own.
class WestonSession {
 public:
  explicit WestonSession(const std::filesystem::path& folder, bool xwayland = false) : x_(folder, 1024, 768) {
    if (!x_.name().empty()) weston_.emplace(folder, x_.name(), xwayland);
  }
  bool ready() const { return weston_ && weston_->ready(); }
  std::string log() const { return weston_ ? weston_->log() : "Xvfb did not start"; }
  const Weston& weston() const { return *weston_; }
  // The Xvfb that shows weston's output window, where xdotool's input enters the session.
  const std::string& xDisplay() const { return x_.name(); }

 private:
  FreeXvfb x_;
  std::optional<Weston> weston_;
};

// Variables of this process's environment set while it lives, as they were afterwards: what
// SDL in the test process reads to find a session.
class SessionEnvironment {
 public:
  explicit SessionEnvironment(const std::vector<std::pair<std::string, std::string>>& variables) {
    for (const auto& [name, value] : variables) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~SessionEnvironment() {
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }
  SessionEnvironment(const SessionEnvironment&) = delete;
  SessionEnvironment& operator=(const SessionEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The whole screen of an X display.
inline std::optional<Shot> captureScreen(const std::string& display) {
  Shot shot;
  const std::string size = output("DISPLAY=" + display + " timeout 5 xdotool getdisplaygeometry 2>/dev/null");
  if (std::sscanf(size.c_str(), "%d %d", &shot.width, &shot.height) != 2 || shot.width <= 0 || shot.height <= 0)
    return std::nullopt;
  const std::string raw = output("DISPLAY=" + display + " timeout 10 import -window root -depth 8 rgb:- 2>/dev/null");
  if (raw.size() != static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3)
    return std::nullopt;
  shot.rgb.assign(raw.begin(), raw.end());
  return shot;
}

// The dialogs' face colour, as the 16-bit picture brings it to the screen.
inline bool isFace(Rgb c) { return rgb565(c.r, c.g, c.b) == rgb565(192, 192, 192); }

struct Point {
  int x = 0, y = 0;
};

// The top-left corner of the game's menu bar on a screen: the first row with 600 face-coloured
// pixels in a row (its top row, above the names of the menus).
inline std::optional<Point> findMenuBar(const Shot& screen) {
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0, run = 0; x < screen.width; ++x) {
      run = isFace(screen.at(x, y)) ? run + 1 : 0;
      if (run == 600) return Point{x - 599, y};
    }
  return std::nullopt;
}

}  // namespace tavo::window

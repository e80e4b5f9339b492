#pragma once
// What the window tests share: shell commands and their output, a fixture that gives each test
// an X server of its own, and the real game started in a folder of its own on that server, its
// window found, driven by xdotool and read back with ImageMagick's import.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture.h"
#include "platform/widgets/presentation.h"
#include "window/own_display.h"

namespace tavo::window {

using namespace std::chrono_literals;

inline bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
    pclose(pipe);
  }
  return text;
}

inline std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

inline void run(const std::string& command) { std::system(("timeout 10 " + command + " >/dev/null 2>&1").c_str()); }

// Where the screenshots are kept: beside the game in the build folder.
inline const std::filesystem::path kShots = std::filesystem::path(TAVO_GAME_BINARY).parent_path();

// A test with an X server of its own: 1024 x 768 without a window manager unless the test asks
// for another. This process's DISPLAY names it while the test runs, so SDL in the test process
// and every tool the test starts talk to it. Skipped where the window tools are missing.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OwnDisplay::available()) GTEST_SKIP() << "needs Xvfb";
    if (!haveTool("xdotool") || !haveTool("import")) GTEST_SKIP() << "needs xdotool and ImageMagick";
    ASSERT_TRUE(useDisplay(1024, 768)) << "Xvfb did not start";
  }
  ~WindowTest() override {
    if (!saved_) return;
    if (previous_) {
      setenv("DISPLAY", previous_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

  // Moves the test to a new server (the one it had ends); false when that one does not start.
  bool useDisplay(int width, int height, WindowManager manager = WindowManager::None) {
    display_.reset();
    display_.emplace(width, height, manager);
    if (display_->name().empty()) return false;
    if (!saved_) {
      saved_ = true;
      if (const char* previous = std::getenv("DISPLAY")) previous_ = previous;
    }
    setenv("DISPLAY", display_->name().c_str(), 1);
    return true;
  }
  const std::string& display() const { return display_->name(); }
  bool windowManager() const { return display_ && display_->windowManager(); }

 private:
  std::optional<OwnDisplay> display_;
  bool saved_ = false;
  std::optional<std::string> previous_;  // the DISPLAY the process had; none when it had none
};

// Equal once both are brought to the 16-bit surface's precision.
inline bool sameOnSurface(Rgb a, Rgb b) { return rgb565(a.r, a.g, a.b) == rgb565(b.r, b.g, b.b); }

// A window's pixels as 8-bit RGB, read back from the X server.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // A pixel of the 640 x 480 drawing area in a window at zoom 1.
  Rgb drawingArea(int x, int y) const { return at(x, y + kMenuBarHeight); }
  // The pixels of a rectangle of the drawing area are those of another shot.
  bool sameIn(const Shot& other, Rect area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (drawingArea(x, y) != other.drawingArea(x, y)) return false;
    return true;
  }
};

// Waits up to `seconds` for `ready()` to hold; true when it did.
template <typename Ready>
bool waitFor(Ready ready, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// Something is drawn below the menu bar: the title's first frame, the playing screen or a notice.
inline bool pictureDrawn(const Shot& s) {
  int drawn = 0;
  for (int y = kMenuBarHeight + 2; y < s.height; y += 3)
    for (int x = 0; x < s.width; x += 3) drawn += s.at(x, y) != Rgb{0, 0, 0};
  return drawn > 40;
}

// A question or a notice of the game stands in the middle of the drawing area: the dialog face
// runs across the middle rows of a message box, whatever it says.
inline bool boxShown(const Shot& s) {
  const auto face = [](Rgb c) { return rgb565(c.r, c.g, c.b) == rgb565(192, 192, 192); };
  int faces = 0;
  for (const int y : {230, 250})
    for (int x = 220; x < 420; ++x) faces += face(s.drawingArea(x, y));
  return faces >= 120;
}

// The real game, started in `folder` on the X server `display`, with `variables` ("NAME=VALUE
// ...") added to its environment.
class RealGame {
 public:
  RealGame(const std::filesystem::path& folder, const std::string& display, std::string variables = {})
      : display_(display), folder_(folder.string()), variables_(std::move(variables)) {
    launch();
  }
  ~RealGame() {
    if (!pid_.empty()) std::system(("kill -9 " + pid_ + " 2>/dev/null").c_str());
  }
  RealGame(const RealGame&) = delete;
  RealGame& operator=(const RealGame&) = delete;

  // The window of that name, waited for up to 30 s (a first start under the load of the parallel
  // tests writes its colour cache to a busy disk); empty when it did not appear. An X server
  // under that load may refuse a connection now and then: a game that could not open its
  // display is started again.
  std::string findWindow(const std::string& name = "Tavo dla Windows") {
    int relaunches = 0;
    for (int i = 0; i < 600; ++i) {
      const std::string found =
          trimmed(output(env() + "xdotool search --all --pid " + pid_ + " --name '^" + name + "$' 2>/dev/null | head -n 1"));
      if (!found.empty()) return found;
      if (!running() && log().find("cannot open a window") != std::string::npos && relaunches++ < 3) launch();
      std::this_thread::sleep_for(50ms);
    }
    std::fprintf(stderr, "no window \"%s\"; the game said: %s\n", name.c_str(), log().c_str());
    return {};
  }
  // What the game wrote to its standard output and error.
  std::string log() const { return output("cat '" + folder_ + "/game.log' 2>/dev/null"); }
  // The game's window found, given the keyboard, and showing its first frame: the start is over
  // and the game takes input.
  bool open(const std::string& name = "Tavo dla Windows") {
    window_ = findWindow(name);
    if (window_.empty()) return false;
    xdo("windowfocus --sync " + window_);
    if (!waitFor([&] { return trimmed(xdoOutput("getwindowfocus")) == window_; }, 5)) return false;
    const auto first = captureWhen(pictureDrawn);
    return first && pictureDrawn(*first);
  }
  const std::string& window() const { return window_; }
  const std::string& pid() const { return pid_; }

  void xdo(const std::string& args) const { run(env() + "xdotool " + args); }
  // What xdotool prints for these arguments on the game's display.
  std::string xdoOutput(const std::string& args) const { return output(env() + "xdotool " + args + " 2>/dev/null"); }
  void key(const std::string& names) const { xdo("key --window " + window_ + " " + names); }
  void type(const std::string& text) const { xdo("type --window " + window_ + " --delay 40 '" + text + "'"); }
  // A real click at a window pixel as a tap gives it: the pointer there, the button pressed and
  // released back to back, both usually between two frame ticks.
  void click(int x, int y, int button = 1) const {
    xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click " +
        std::to_string(button));
  }
  // Waits for a question or notice of the game, then answers it with the key; false when none came.
  bool answer(const std::string& keyName = "Return") const {
    const auto asked = captureWhen(boxShown);
    if (!asked || !boxShown(*asked)) return false;
    key(keyName);
    return true;
  }
  // Screenshots until the drawing area's `area` stays the same in three in a row (the last).
  std::optional<Shot> captureSettled(Rect area, int seconds = 20) const {
    std::optional<Shot> last;
    int same = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (same < 2 && std::chrono::steady_clock::now() < until) {
      std::optional<Shot> shot = capture();
      same = shot && last && shot->sameIn(*last, area) ? same + 1 : 0;
      last = std::move(shot);
    }
    return last;
  }
  bool running() const { return std::system(("kill -0 " + pid_ + " 2>/dev/null").c_str()) == 0; }
  // Waits up to `seconds` for the game to end.
  bool ends(int seconds = 15) const {
    for (int i = 0; i < seconds * 10 && running(); ++i) std::this_thread::sleep_for(100ms);
    return !running();
  }
  std::string geometry() const { return output(env() + "timeout 5 xdotool getwindowgeometry " + window_ + " 2>/dev/null"); }

  // The window's pixels, kept as kShots/keepAs when given.
  std::optional<Shot> capture(const std::string& keepAs = {}) const { return captureWindow(window_, keepAs); }
  std::optional<Shot> captureWindow(const std::string& window, const std::string& keepAs = {}) const {
    // "Geometry: 640x500" of xdotool.
    const std::string geometryText = output(env() + "timeout 5 xdotool getwindowgeometry " + window + " 2>/dev/null");
    Shot shot;
    const auto at = geometryText.find("Geometry: ");
    if (at == std::string::npos) return std::nullopt;
    if (std::sscanf(geometryText.c_str() + at, "Geometry: %dx%d", &shot.width, &shot.height) != 2) return std::nullopt;
    if (shot.width <= 0 || shot.height <= 0) return std::nullopt;
    const std::string raw = output(env() + "timeout 10 import -window " + window + " -depth 8 rgb:- 2>/dev/null");
    if (raw.size() != static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3) return std::nullopt;
    shot.rgb.assign(raw.begin(), raw.end());
    if (!keepAs.empty()) run(env() + "import -window " + window + " " + (kShots / keepAs).string());
    return shot;
  }
  // Screenshots for up to `seconds` until one satisfies `ready`; the last one either way.
  template <typename Ready>
  std::optional<Shot> captureWhen(Ready ready, const std::string& keepAs = {}, int seconds = 20) const {
    std::optional<Shot> shot;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      shot = capture();
      if (shot && ready(*shot)) break;
      std::this_thread::sleep_for(150ms);
    }
    if (shot && !keepAs.empty()) capture(keepAs);
    return shot;
  }

 private:
  std::string env() const { return "env DISPLAY=" + display_ + " "; }
  // Started in the background, as from a terminal: an interrupt is not ignored.
  void launch() {
    const std::string env = "env --default-signal=INT DISPLAY=" + display_ + " " + variables_ + " ";
    const std::string pidFile = folder_ + "/pid";
    std::system(("cd '" + folder_ + "' && (" + env + TAVO_GAME_BINARY " >game.log 2>&1 & echo $! >'" + pidFile + "')")
                    .c_str());
    pid_ = trimmed(output("cat '" + pidFile + "'"));
  }

  std::string display_, folder_, variables_, pid_, window_;
};

}  // namespace tavo::window

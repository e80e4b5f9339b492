// A game controller in the real window: SDL's virtual joystick, of the game controller type (so it
// has a mapping of its own), plugged in after the host started, pulled out and plugged in again,
// driven through the real SdlHost in this process. Its buttons and stick reach the game as pad
// events, and a move played by the pad is shown (a screenshot is kept in the build folder). A pad
// plugged in lets the loop rest as it rests without one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "shell/main_window.h"
#include "test_support.h"
#include "window/desktop_support.h"
#include "window/window_reader.h"
#include "window/window_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;

// Runs the host's loop until `done` or `ms` have passed; `done` as it was at the end.
bool runUntil(Host& host, EventSink& sink, const std::function<bool()>& done, int ms = 3000) {
  const std::int64_t giveUp = host.now() + ms;
  host.run(sink, [&] { return done() || host.now() > giveUp; });
  return done();
}

// How often this thread has gone to sleep so far (its voluntary context switches): the loop's
// wake-ups, when the loop runs on it.
long sleepsSoFar() {
  std::ifstream status("/proc/thread-self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// A virtual game controller: every button and axis of SDL's standard pad, in its order.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tavo test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualPad() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  // The game has it open as a controller (the test opens it only as a joystick).
  bool openedByTheGame() const { return SDL_GameControllerFromInstanceID(instance_) != nullptr; }
  SDL_JoystickID instance() const { return instance_; }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

class PadWindow : public window::WindowTest {
 protected:
  void SetUp() override {
    window::WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    host_ = makeSdlHost();
    ASSERT_NE(host_, nullptr) << "SDL video did not start on " << display();
    host_->setCaption(caption_.c_str());
  }
  void TearDown() override {
    if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  // The test's own hold on SDL's joysticks, once the host has started its controllers.
  void holdJoysticks() { joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }

  const std::string caption_ = "Tavo pad test " + std::to_string(getpid());
  testing::TempDir dir_;
  std::unique_ptr<Host> host_;
  bool joysticks_ = false;
};

struct PadRecorder : EventSink {
  std::vector<std::pair<PadButton, bool>> buttons;
  std::vector<std::pair<PadAxis, float>> axes;
  void onPadButton(PadButton button, bool down) override { buttons.emplace_back(button, down); }
  void onPadAxis(PadAxis axis, float position) override { axes.emplace_back(axis, position); }
};

TEST_F(PadWindow, AControllerPluggedInLaterReachesTheGameAndAgainAfterItWasPulledOut) {
  ASSERT_TRUE(host_->initializeDisplay(false));
  host_->flip();
  host_->setWindowTimerEnabled(true);
  PadRecorder game;
  runUntil(*host_, game, [] { return false; }, 300);  // the controllers start with the loop
  holdJoysticks();
  ASSERT_TRUE(joysticks_) << SDL_GetError();

  SDL_JoystickID first = -1;
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    first = pad.instance();
    ASSERT_TRUE(runUntil(*host_, game, [&] { return pad.openedByTheGame(); })) << "opened when plugged in";
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(runUntil(*host_, game, [&] { return game.buttons.size() == 1; }));
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pad.button(SDL_CONTROLLER_BUTTON_GUIDE, true);  // no use to the game
    pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_TRUE(runUntil(*host_, game, [&] { return game.buttons.size() == 3; }));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MAX);  // the right stick is not used
    ASSERT_TRUE(runUntil(*host_, game, [&] { return !game.axes.empty(); }));
    runUntil(*host_, game, [] { return false; }, 100);
  }
  const std::vector<std::pair<PadButton, bool>> pressed{
      {PadButton::A, true}, {PadButton::A, false}, {PadButton::RightShoulder, true}};
  EXPECT_EQ(game.buttons, pressed);
  ASSERT_EQ(game.axes.size(), 1u);
  EXPECT_EQ(game.axes[0].first, PadAxis::LeftX);
  EXPECT_FLOAT_EQ(game.axes[0].second, -1.0f);
  // Pulled out: the game lets it go.
  EXPECT_TRUE(runUntil(*host_, game, [&] { return SDL_GameControllerFromInstanceID(first) == nullptr; }))
      << "closed when pulled out";

  game.buttons.clear();
  VirtualPad again;
  ASSERT_TRUE(again.attached()) << SDL_GetError();
  ASSERT_TRUE(runUntil(*host_, game, [&] { return again.openedByTheGame(); })) << "opened when plugged in again";
  again.button(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(runUntil(*host_, game, [&] { return !game.buttons.empty(); }));
  EXPECT_EQ(game.buttons[0], (std::pair{PadButton::Start, true}));
  host_->finalizeDisplay();
}

// The loop's wake-ups in 2 s at rest, with a pad plugged in and without (the host's window shown
// and flipped once, its window timer on).
struct WakeUpsAtRest {
  long withoutPad = 0, withPad = 0;
};

std::optional<WakeUpsAtRest> wakeUpsAtRest(Host& host) {
  PadRecorder game;  // its ticks show nothing: after a second of them the loop rests
  const auto sleepsAtRest = [&] {
    runUntil(host, game, [] { return false; }, 1500);
    const long before = sleepsSoFar();
    runUntil(host, game, [] { return false; }, 2000);
    return sleepsSoFar() - before;
  };
  WakeUpsAtRest counted;
  counted.withoutPad = sleepsAtRest();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return std::nullopt;
  {
    VirtualPad pad;
    if (!pad.attached() || !runUntil(host, game, [&] { return pad.openedByTheGame(); })) return std::nullopt;
    counted.withPad = sleepsAtRest();
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return counted;
}

void expectAsManyWakeUps(const std::optional<WakeUpsAtRest>& counted) {
  ASSERT_TRUE(counted) << "no virtual pad: " << SDL_GetError();
  EXPECT_GT(counted->withoutPad, 0);
  EXPECT_LE(counted->withPad, counted->withoutPad * 3 / 2 + 4)
      << "wake-ups in 2 s at rest: " << counted->withPad << " with a pad, " << counted->withoutPad << " without";
}

TEST_F(PadWindow, APadPluggedInLetsTheLoopRestAsWithoutOne) {
  ASSERT_TRUE(host_->initializeDisplay(false));
  host_->flip();
  host_->setWindowTimerEnabled(true);
  expectAsManyWakeUps(wakeUpsAtRest(*host_));
  host_->finalizeDisplay();
}

// The same in a native Wayland session (weston with its X11 backend), where SDL's own wait would
// read the pad every millisecond. Counted in a child process of the test's: SDL's Wayland driver
// and libdecor keep what a window had when they end, and LeakSanitizer finds that after SDL_Quit in
// SDL's own frames, which no suppression by library could tell from the game's; the child ends
// without SDL's ending, and the other tests end theirs.
TEST(PadWaylandWindow, APadPluggedInLetsTheLoopRestAsWithoutOne) {
  if (!window::haveTool("weston") || !window::haveTool("Xvfb")) GTEST_SKIP() << "needs weston and Xvfb";
  testing::TempDir dir;
  const window::WestonSession session(dir.path());
  ASSERT_TRUE(session.ready()) << session.log();
  int counts[2];
  ASSERT_EQ(::pipe(counts), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(counts[0]);
    const window::SessionEnvironment environment({{"WAYLAND_DISPLAY", session.weston().socket()},
                                                  {"XDG_RUNTIME_DIR", session.weston().runtime()},
                                                  {"SDL_VIDEODRIVER", "wayland"}});
    std::string said = "no host";
    if (auto host = makeSdlHost(); host && host->initializeDisplay(false)) {
      host->flip();
      host->setWindowTimerEnabled(true);
      const std::optional<WakeUpsAtRest> counted = wakeUpsAtRest(*host);
      said = counted ? std::to_string(counted->withoutPad) + " " + std::to_string(counted->withPad) : "no pad";
      (void)!::write(counts[1], said.data(), said.size());
      ::_exit(0);
    }
    (void)!::write(counts[1], said.data(), said.size());
    ::_exit(1);
  }
  ::close(counts[1]);
  std::string said;
  char buffer[64];
  for (ssize_t n; (n = ::read(counts[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(counts[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  WakeUpsAtRest counted;
  ASSERT_EQ(std::sscanf(said.c_str(), "%ld %ld", &counted.withoutPad, &counted.withPad), 2) << said;
  expectAsManyWakeUps(counted);
}

// The game itself: the pad selects the ball in the middle, moves the cursor with the d-pad and the
// stick, and A plays the move; the window shows the ball where it went. After the pad was pulled
// out and plugged in again it selects the ball once more.
TEST_F(PadWindow, APadPlaysAMoveInTheRealWindow) {
  window::run("env DISPLAY=" + display() + " xdotool mousemove 1000 750");  // the mouse away from the window
  auto form = std::make_unique<TForm1>(*host_, dir_.path());
  form->loadSettings();
  form->answerDialogsAtOnce();
  form->options.extraAnimations = 0;
  form->options.bigCursor = 0;
  form->options.ballSpeed = 1;
  form->start();
  form->nowa_gra();
  BoardPlanes& planes = form->game.board.planes;
  planes.cells.fill(0);
  planes.clearAnimationPlanes();
  const PlayArea area = playArea(form->active());
  const int cx = area.columns / 2, cy = area.rows / 2;  // where the cursor comes onto the board
  planes.cells[squareIndex(cx, cy)] = 2;
  form->game.board.ballCount = 1;
  form->odswiezekran();
  host_->setWindowTimerEnabled(true);
  runUntil(*host_, *form, [] { return false; }, 300);
  holdJoysticks();
  ASSERT_TRUE(joysticks_) << SDL_GetError();

  const auto cursor = [&] {
    return std::pair{squareColumn(form->view, form->mouse.mouseX), squareRow(form->view, form->mouse.mouseY)};
  };
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_TRUE(runUntil(*host_, *form, [&] { return pad.openedByTheGame(); }));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(runUntil(*host_, *form, [&] { return form->game.turn.ballSelected == 1; })) << "A selects the ball";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_TRUE(runUntil(*host_, *form, [&] { return cursor() == std::pair{cx + 1, cy}; })) << "the d-pad moves right";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    ASSERT_TRUE(runUntil(*host_, *form, [&] { return cursor() == std::pair{cx + 1, cy - 1}; })) << "the stick moves up";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    runUntil(*host_, *form, [] { return false; }, 100);
    EXPECT_EQ(cursor(), (std::pair{cx + 1, cy - 1})) << "one step for a short push";
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(runUntil(*host_, *form, [&] { return planes.cells[squareIndex(cx + 1, cy - 1)] == 2 && form->game.turn.ballSelected == 0; }))
        << "A plays the move";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    runUntil(*host_, *form, [] { return false; }, 300);

    // What the window shows of the square the ball went to is the picture's, in its top half
    // (the pointer is drawn from its middle for the flips only).
    window::WindowReader reader(display(), caption_);
    ASSERT_TRUE(reader.found());
    const int left = form->view.boardLeft + 44 * (cx + 1), top = form->view.boardTop + 44 * (cy - 1);
    std::vector<std::uint32_t> expected;
    for (int y = top; y < top + 20; ++y)
      for (int x = left; x < left + 44; ++x) {
        const std::uint16_t c = host_->surface().pixel(x, y);
        expected.push_back((std::uint32_t{red565(c)} << 16) | (std::uint32_t{green565(c)} << 8) | blue565(c));
      }
    EXPECT_EQ(reader.read(left, top + kMenuBarHeight, 44, 20), expected);
    window::run("env DISPLAY=" + display() + " import -window root " + (window::kShots / "pad-move.png").string());
  }
  VirtualPad again;
  ASSERT_TRUE(again.attached()) << SDL_GetError();
  ASSERT_TRUE(runUntil(*host_, *form, [&] { return again.openedByTheGame(); })) << "opened when plugged in again";
  again.button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(runUntil(*host_, *form, [&] { return form->game.turn.ballSelected == 1; })) << "A selects the ball again";
  again.button(SDL_CONTROLLER_BUTTON_A, false);
  runUntil(*host_, *form, [] { return false; }, 100);
  form.reset();
  host_->finalizeDisplay();
}

}  // namespace
}  // namespace tavo

#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/document_opener.h"
#include "platform/sdl/desktop_identity.h"
#include "platform/sdl/desktop_session.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/game_controllers.h"
#include "platform/sdl/host_clock.h"
#include "platform/sdl/input_translation.h"
#include "platform/sdl/pointer_look.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/splash_window.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_mapping.h"
#include "platform/sdl/window_presentation.h"
#include "platform/startup_trace.h"
#include "platform/timer_schedule.h"
#include "platform/window_placement.h"
#include "platform/widgets/desktop.h"

namespace tavo {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL turns SIGINT and SIGTERM into a quit event; a hang-up (the terminal closed) is passed on
// as a termination, so the game saves then too, unless the hang-up is ignored or handled already.
void passHangUpOnAsTermination(int) { ::raise(SIGTERM); }

void treatHangUpAsTermination() {
  struct sigaction terminate {}, hangUp {};
  if (::sigaction(SIGTERM, nullptr, &terminate) != 0 || ::sigaction(SIGHUP, nullptr, &hangUp) != 0) return;
  if (terminate.sa_handler == SIG_DFL || terminate.sa_handler == SIG_IGN || hangUp.sa_handler != SIG_DFL) return;
  struct sigaction passOn {};
  passOn.sa_handler = passHangUpOnAsTermination;
  sigemptyset(&passOn.sa_mask);
  ::sigaction(SIGHUP, &passOn, nullptr);
}

// The host over one SDL window: the run loop and its timers here; the window's input, its
// presentation, its pointer, the splash and the game controllers in classes of their own.
class SdlHost final : public Host {
 public:
  SdlHost()
      : text_(makeTextRenderer()),
        desktop_(*text_),
        audio_(makeSdlAudioDevice()),
        input_(desktop_),
        presentation_(window_, surface_, desktop_, pumpDue_),
        pointer_(desktop_, pumpDue_),
        splash_(pumpDue_) {}

  ~SdlHost() override {
    controllers_.stop();
    splash_.hide();
    audio_.reset();
    presentation_.detach();
    pointer_.release();
    if (window_.handle) SDL_DestroyWindow(window_.handle);
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the last user of SDL frees what is left
  }

  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  Surface& surface() override { return surface_; }
  TextRenderer& text() override { return *text_; }
  AudioDevice& audio() override { return *audio_; }

  std::int64_t now() override { return clock_.read() / 1000; }

  void sleep(int milliseconds) override {
    if (milliseconds <= 0) return;
    SDL_Delay(static_cast<Uint32>(milliseconds));
    clock_.set(clock_.last() + std::int64_t{milliseconds} * 1000);  // at least that much later
  }

  void flip() override { presentation_.flip(clock_); }

  bool initializeDisplay(bool fullScreen) override {
    pumpDue_ = true;
    const Uint32 mode = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window*& window = window_.handle;
    if (!window) {
      window = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kSurfaceWidth * window_.zoom, (kSurfaceHeight + kMenuBarHeight) * window_.zoom,
                                mode | SDL_WINDOW_HIDDEN);
      if (!window) return cannotShow();
      setWindowIcon(window);
      mapRequests_.show(window, clock_.read() / 1000);  // takes the keyboard once shown (handleWindowEvent)
      SDL_StartTextInput();
      connection_.attach(window);
      presentation_.attach();
    } else {
      if (SDL_SetWindowFullscreen(window, mode) != 0) return false;
      if (!fullScreen) {
        SDL_SetWindowSize(window, kSurfaceWidth * window_.zoom, (kSurfaceHeight + kMenuBarHeight) * window_.zoom);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    if (fullScreen) coverScreenWithoutWindowManager(window);
    window_.fullScreen = fullScreen;
    desktop_.setFullScreen(fullScreen);
    presentation_.windowChanged();
    if (!presentation_.fetchTarget()) return cannotShow();
    window_.displayOpen = true;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) timers_.setFocused(true, clock_.last() / 1000);
    surface_.markDirty(surface_.bounds());
    return true;
  }

  void finalizeDisplay() override {
    pumpDue_ = true;
    if (window_.handle && window_.fullScreen) SDL_SetWindowFullscreen(window_.handle, 0);
    window_.fullScreen = false;
    window_.displayOpen = false;
    presentation_.windowChanged();
  }

  bool displayOpen() const override { return window_.displayOpen; }

  void setCaption(const char* utf8) override {
    caption_ = utf8 ? utf8 : "";
    if (window_.handle) SDL_SetWindowTitle(window_.handle, caption_.c_str());
    pumpDue_ = true;
  }

  void installDefaultPointer(const Picture& picture) override { pointer_.install(picture); }
  void setSystemPointerVisible(bool visible) override { pointer_.setArrowOverPicture(visible); }

  void showOverlay(Overlay& layer) override {
    desktop_.show(layer);
    pointer_.apply();
  }
  void hideOverlay(Overlay& layer) override {
    desktop_.hide(layer);
    pointer_.apply();
  }
  void pushModalInput(EventSink& input) override { input_.pushModal(input); }
  void popModalInput(EventSink& input) override { input_.popModal(input); }
  bool pointerOverOverlay() const override { return desktop_.pointerOverOverlay(); }
  bool inputReachesGame() const override { return desktop_.inputReachesGame(); }
  void installMenuBar(MenuBar* bar) override { desktop_.installMenuBar(bar); }
  void setMenuBarShown(bool shown) override {
    desktop_.setMenuBarShown(shown);
    pointer_.apply();
  }
  bool menuBarShown() const override { return desktop_.menuBarShown(); }

  std::string clipboardText() override {
    pumpDue_ = true;
    return readClipboard();
  }
  void setClipboardText(std::string_view utf8) override {
    pumpDue_ = true;
    writeClipboard(utf8);
  }

  PresentationCount presented() const override { return presentation_.presented(); }

  void setZoom(int zoom) override {
    zoom = std::clamp(zoom, 1, maxZoom());
    if (zoom == window_.zoom) return;
    window_.zoom = zoom;
    if (!window_.handle || window_.fullScreen) return;
    pumpDue_ = true;
    resizeKeepingCentre(kSurfaceWidth * zoom, (kSurfaceHeight + kMenuBarHeight) * zoom);
    presentation_.zoomChanged();
  }
  int zoom() const override { return window_.zoom; }
  int maxZoom() const override {
    SDL_Rect usable{};
    pumpDue_ = true;
    if (SDL_GetDisplayUsableBounds(displayIndex(), &usable) != 0) return 1;
    // Room for the window manager's frame and title, which the usable area does not leave out.
    constexpr int kFrameAllowance = 48;
    return std::max(1, std::min((usable.w - kFrameAllowance / 4) / kSurfaceWidth,
                                (usable.h - kFrameAllowance) / (kSurfaceHeight + kMenuBarHeight)));
  }
  int screenHeight() const override {
    SDL_DisplayMode mode{};
    pumpDue_ = true;
    return SDL_GetDesktopDisplayMode(displayIndex(), &mode) == 0 ? mode.h : 0;
  }

  bool openDocument(const std::string& path) override {
    pumpDue_ = true;
    return openDocumentInViewer(path);
  }
  bool hasViewerFor(const std::string& mimeType) override { return viewerMayBeSetFor(mimeType); }

  void showSplash(const Picture& picture) override { splash_.show(picture); }
  void hideSplash() override { splash_.hide(); }

  void setDisplayLostCallback(std::function<void()> lastWords) override { displayLost_.set(std::move(lastWords)); }

  void setWindowTimerEnabled(bool enabled) override { timers_.setWindowTimer(enabled, clock_.last() / 1000); }
  bool windowTimerEnabled() const override { return timers_.windowTimerEnabled(); }

  void run(EventSink& sink, const std::function<bool()>& stop) override {
    controllers_.start();
    clock_.read();
    while (!quit_ && !(stop && stop())) {
      // The clock as last read: on waking, or by a flip that waited. A tick that has just run
      // makes it a little early, which only lets the next wait end a little late.
      const std::int64_t t = clock_.last() / 1000;
      switch (timers_.take(t)) {
        case TimerSchedule::Timer::kWindow: sink.onWindowTimer(); continue;
        case TimerSchedule::Timer::kFrame:
          presentation_.tickStarts();
          sink.onFrameTimer();
          timers_.frameShown(presentation_.presentedInTick());
          continue;
        case TimerSchedule::Timer::kNone: break;
      }
      // Input that woke the loop comes after the ticks that fell due before it.
      if (waitingEvent_) {
        const SDL_Event event = *waitingEvent_;
        waitingEvent_.reset();
        handle(event, sink);
        pumpDue_ = true;  // whatever the handlers did, SDL may have read from the display meanwhile
        continue;
      }

      // Asleep until the next timer is due, or until input comes; the sound device too, if
      // nothing sounds (it may ask to be woken to let its stream go).
      const std::int64_t audioWait = audio_->rest();
      presentation_.loopSlept();
      mapRequests_.retryIfDue(window_.handle, t);
      SDL_Event event;
      // Open game controllers are read at every wake: with every tick while the game moves, ten
      // times a second at rest (SDL cannot wake the loop for them).
      const std::int64_t wait =
          soonest(soonest(timers_.sleep(t), mapRequests_.untilDue(window_.handle, t)), audioWait);
      if (waitForInput(wait, event)) {
        timers_.wake();
        waitingEvent_ = event;
      }
    }
  }

  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  // The sooner of two waits in milliseconds, -1 meaning no limit.
  static std::int64_t soonest(std::int64_t a, std::int64_t b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

  // The window takes its new size about the same centre (SDL keeps the size and the place asked for
  // last, so quick changes build on each other, not on what the window manager has applied yet).
  void resizeKeepingCentre(int width, int height) {
    SDL_Window* window = window_.handle;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    FrameBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
      borders = {};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(displayIndex(), &usable) != 0) usable = {};
    const Rect to = resizedKeepingCentre({x, y, x + w, y + h}, width, height,
                                         {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}, borders);
    SDL_SetWindowSize(window, to.width(), to.height());
    SDL_SetWindowPosition(window, to.left, to.top);
  }

  int displayIndex() const { return window_.handle ? std::max(0, SDL_GetWindowDisplayIndex(window_.handle)) : 0; }

  // The window could not be made or has no way to show its pixels on this display: said once,
  // for the player who started the game from a terminal.
  static bool cannotShow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* reason = SDL_GetError();
    std::fprintf(stderr, "tavo: the window cannot be shown (video driver %s): %s\n", driver ? driver : "none",
                 reason && *reason ? reason : "no way to present its pixels");
    return false;
  }

  // Sleeps until input comes or `wait` milliseconds (-1: no limit) have passed; true with the event.
  bool waitForInput(std::int64_t wait, SDL_Event& event) {
    const int timeout = wait < 0 ? -1 : static_cast<int>(std::clamp<std::int64_t>(wait, 0, 1000));
    // SDL's own wait reads a joystick plugged in every millisecond, awake: on Wayland the loop
    // waits on the display's connection then.
    const bool waitOnConnection = connection_.attached() || (connection_.wayland() && SDL_NumJoysticks() > 0);
    if (!waitOnConnection) {
      const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
      clock_.read();
      return got != 0;
    }
    // Events the display's library already read off the socket (while SDL waited for a reply,
    // say) are pumped into SDL's queue first, and so is everything after SDL was asked to talk to
    // the display (which also sends what it left unsent); then the socket alone tells whether
    // more comes. A pump every second keeps SDL's own chores of pumping going (it finds a game
    // controller plugged in). Open game controllers are read by the pump alone, and so are the
    // repeats of a key held on Wayland.
    if (pumpDue_ || connection_.eventsHeld() || connection_.wayland() || controllers_.openCount() > 0 ||
        clock_.last() - lastPump_ >= 1000000)
      pump();
    if (takeQueuedEvent(event)) return true;
    const bool readable = connection_.waitReadable(timeout);
    clock_.read();
    if (!readable) return false;
    pump();
    return takeQueuedEvent(event);
  }

  void pump() {
    SDL_PumpEvents();
    pumpDue_ = false;
    lastPump_ = clock_.last();
  }

  static bool takeQueuedEvent(SDL_Event& event) {
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

  void handle(const SDL_Event& event, EventSink& sink) {
    switch (event.type) {
      // A signal (SIGINT, SIGTERM, SIGHUP) arrives as a quit event: the game ends without asking.
      case SDL_QUIT: sink.onTerminate(); break;
      case SDL_WINDOWEVENT: handleWindowEvent(event.window, sink); break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED: controllers_.plugged(event.cdevice); break;
      default:
        if (input_.deliver(event, sink, presentation_.geometry())) pointer_.apply();
        break;
    }
  }

  void handleWindowEvent(const SDL_WindowEvent& event, EventSink& sink) {
    if (!window_.handle || event.windowID != SDL_GetWindowID(window_.handle)) return;
    switch (event.event) {
      // A main window takes the keyboard when it is shown, as on Windows, window manager or not.
      case SDL_WINDOWEVENT_SHOWN: takeInputFocus(window_.handle); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        timers_.setFocused(true, clock_.last() / 1000);
        input_.readHeldButtons();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST: timers_.setFocused(false, clock_.last() / 1000); break;
      case SDL_WINDOWEVENT_ENTER:
      case SDL_WINDOWEVENT_LEAVE:
        input_.deliverPointerPlace(sink, window_.handle, presentation_.geometry());
        pointer_.apply();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        presentation_.windowChanged();
        presentation_.present(true);
        // The picture moved under the pointer: where it points is known again when it moves.
        input_.deliverPointerLeave(sink);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // Between ticks the back surface holds the last frame: show it again at once, as the
        // frame timer may be stopped while the window is in the background. A resize the window
        // manager applies exposes the window: the picture is placed for the size it has now.
        presentation_.windowChanged();
        presentation_.present(true);
        break;
      case SDL_WINDOWEVENT_CLOSE: input_.deliverCloseRequest(sink); break;
      default: break;
    }
  }

  HostClock clock_;  // first, so that its start is the host's
  Surface surface_;
  std::unique_ptr<TextRenderer> text_;
  Desktop desktop_;
  std::unique_ptr<SdlAudio> audio_;
  WindowState window_;
  std::string caption_;
  mutable bool pumpDue_ = true;  // SDL talked to the display since its events were last pumped
  InputTranslation input_;
  WindowPresentation presentation_;
  PointerLook pointer_;
  SplashWindow splash_;
  GameControllers controllers_;

  TimerSchedule timers_;
  std::optional<SDL_Event> waitingEvent_;
  bool quit_ = false;
  DisplayConnection connection_;
  MapRequests mapRequests_;
  DisplayLostHandler displayLost_;
  std::int64_t lastPump_ = 0;
};

}  // namespace

std::unique_ptr<Host> makeSdlHost() {
  introduceToTheDesktop();
  // The screen saver and the screen's power saving come on over the game as over any window
  // (SDL holds them off by default); a player may still ask SDL to hold them off
  // (SDL_VIDEO_ALLOW_SCREENSAVER=0).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
  // Closing the window is a request the game may refuse, reported once as a window event.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
  if (SDL_InitSubSystem(kSubsystems) != 0) return nullptr;
  traceStartup("sdl-video");
  // Without a display SDL falls back to drivers that show nothing; those count as no display
  // unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if ((invisible && !(requested && *requested)) || SDL_GetNumVideoDisplays() < 1) {
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  // X11 (Xwayland too) shows a window surface through SDL's own shared-memory framebuffer, at a
  // tenth of the memory of a GL renderer's and in a fifth of the time. Other drivers (Wayland)
  // have no framebuffer of their own: their window surface is a renderer's texture.
  if (driver && SDL_strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  treatHangUpAsTermination();
  auto host = std::make_unique<SdlHost>();
  traceStartup("host");
  return host;
}

}  // namespace tavo

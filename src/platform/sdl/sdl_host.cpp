#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/document_opener.h"
#include "platform/flip_pacing.h"
#include "platform/memory.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/shared_image.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_mapping.h"
#include "platform/startup_trace.h"
#include "platform/timer_schedule.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/presentation.h"

namespace tavo {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Windows virtual-key code of a key, 0 for keys the game has no use for.
int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return vk::kLetterA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return vk::kDigit0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::kNumpad1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::kEnter;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_BACKSPACE: return vk::kBackspace;
    case SDLK_TAB: return vk::kTab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::kControl;
    case SDLK_LALT:
    case SDLK_RALT: return vk::kAlt;
    case SDLK_PAGEUP: return vk::kPageUp;
    case SDLK_PAGEDOWN: return vk::kPageDown;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_INSERT: return vk::kInsert;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_KP_0: return vk::kNumpad0;
    case SDLK_PLUS:
    case SDLK_EQUALS: return vk::kOemPlus;  // the key of '+', also unshifted
    case SDLK_KP_PLUS: return vk::kAdd;
    case SDLK_MINUS: return vk::kOemMinus;
    case SDLK_KP_MINUS: return vk::kSubtract;
    case SDLK_KP_PERIOD: return vk::kDecimal;
    default: return 0;
  }
}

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

class SdlHost final : public Host {
 public:
  SdlHost()
      : start_(std::chrono::steady_clock::now()),
        text_(makeTextRenderer()),
        desktop_(*text_),
        audio_(makeSdlAudioDevice()) {}

  ~SdlHost() override {
    hideSplash();
    audio_.reset();
    shared_.detach();
    if (SDL_GetCursor() == defaultPointer_) SDL_SetCursor(SDL_GetDefaultCursor());
    if (defaultPointer_) SDL_FreeCursor(defaultPointer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the last user of SDL frees what is left
  }

  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  Surface& surface() override { return surface_; }
  TextRenderer& text() override { return *text_; }
  AudioDevice& audio() override { return *audio_; }

  std::int64_t now() override { return readClock() / 1000; }

  void sleep(int milliseconds) override {
    if (milliseconds <= 0) return;
    SDL_Delay(static_cast<Uint32>(milliseconds));
    clock_ += std::int64_t{milliseconds} * 1000;  // at least that much later
  }

  // A flip that shows nothing new waits for nothing either.
  void flip() override {
    if (present(false)) paceFlip();
  }

  bool initializeDisplay(bool fullScreen) override {
    pumpDue_ = true;
    const Uint32 mode = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (!window_) {
      window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kSurfaceWidth * zoom_, (kSurfaceHeight + kMenuBarHeight) * zoom_,
                                 mode | SDL_WINDOW_HIDDEN);
      if (!window_) return cannotShow();
      setWindowIcon(window_);
      mapRequests_.show(window_, readClock() / 1000);  // takes the keyboard once shown (handleWindowEvent)
      SDL_StartTextInput();
      connection_.attach(window_);
      shared_.attach(window_);
    } else {
      if (SDL_SetWindowFullscreen(window_, mode) != 0) return false;
      if (!fullScreen) {
        SDL_SetWindowSize(window_, kSurfaceWidth * zoom_, (kSurfaceHeight + kMenuBarHeight) * zoom_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    if (fullScreen) coverScreenWithoutWindowManager(window_);
    fullScreen_ = fullScreen;
    desktop_.setFullScreen(fullScreen);
    windowSurface_ = nullptr;
    if (!fetchTarget()) return cannotShow();
    displayOpen_ = true;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) timers_.setFocused(true, clock_ / 1000);
    surface_.markDirty(surface_.bounds());
    return true;
  }

  void finalizeDisplay() override {
    pumpDue_ = true;
    if (window_ && fullScreen_) SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
    displayOpen_ = false;
    windowSurface_ = nullptr;
  }

  bool displayOpen() const override { return displayOpen_; }

  void setCaption(const char* utf8) override {
    caption_ = utf8 ? utf8 : "";
    if (window_) SDL_SetWindowTitle(window_, caption_.c_str());
    pumpDue_ = true;
  }

  void installDefaultPointer(const Picture& picture) override {
    if (picture.empty()) return;
    pumpDue_ = true;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image) return;
    for (int y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
      for (int x = 0; x < picture.width(); ++x) {
        const Rgb c = picture.pixel(x, y);
        const Uint32 alpha = (c.r | c.g | c.b) ? 0xFF000000u : 0u;
        row[x] = alpha | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
      }
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
    SDL_FreeSurface(image);
    if (!cursor) return;
    if (defaultPointer_) SDL_FreeCursor(defaultPointer_);
    defaultPointer_ = cursor;
    pointerState_ = -1;
    applyPointer();
  }

  void setSystemPointerVisible(bool visible) override {
    gamePointerVisible_ = visible;
    applyPointer();
  }

  void showOverlay(Overlay& layer) override {
    desktop_.show(layer);
    applyPointer();
  }
  void hideOverlay(Overlay& layer) override {
    desktop_.hide(layer);
    applyPointer();
  }
  void pushModalInput(EventSink& input) override { desktop_.pushModal(input); }
  void popModalInput(EventSink& input) override { desktop_.popModal(input); }
  bool pointerOverOverlay() const override { return desktop_.pointerOverOverlay(); }
  bool inputTakenByOverlay() const override { return desktop_.inputTakenByOverlay(); }
  void installMenuBar(MenuBar* bar) override { desktop_.installMenuBar(bar); }
  void setMenuBarShown(bool shown) override {
    desktop_.setMenuBarShown(shown);
    applyPointer();
  }
  bool menuBarShown() const override { return desktop_.menuBarShown(); }

  std::string clipboardText() override {
    pumpDue_ = true;
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
  }
  void setClipboardText(std::string_view utf8) override {
    const std::string text(utf8.substr(0, utf8.find('\0')));
    pumpDue_ = true;
    SDL_SetClipboardText(text.c_str());
  }

  PresentationCount presented() const override { return presented_; }

  void setZoom(int zoom) override {
    zoom = std::clamp(zoom, 1, maxZoom());
    if (zoom == zoom_) return;
    zoom_ = zoom;
    if (!window_ || fullScreen_) return;
    pumpDue_ = true;
    SDL_SetWindowSize(window_, kSurfaceWidth * zoom_, (kSurfaceHeight + kMenuBarHeight) * zoom_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    windowSurface_ = nullptr;
    repaintAll_ = true;
    surface_.markDirty(surface_.bounds());
  }
  int zoom() const override { return zoom_; }
  int maxZoom() const override {
    SDL_Rect usable{};
    pumpDue_ = true;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    // Room for the window manager's frame and title, which the usable area does not leave out.
    constexpr int kFrameAllowance = 48;
    return std::max(1, std::min((usable.w - kFrameAllowance / 4) / kSurfaceWidth,
                                (usable.h - kFrameAllowance) / (kSurfaceHeight + kMenuBarHeight)));
  }
  int screenHeight() const override {
    SDL_DisplayMode mode{};
    pumpDue_ = true;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.h : 0;
  }

  bool openDocument(const std::string& path) override {
    pumpDue_ = true;
    return openDocumentInViewer(path);
  }
  bool hasViewerFor(const std::string& mimeType) override {
    const std::optional<std::string> viewer = defaultViewerFor(mimeType);
    return !viewer || !viewer->empty();  // without xdg-mime nothing is known
  }


  void showSplash(const Picture& picture) override {
    if (splash_ || picture.empty()) return;
    pumpDue_ = true;
    splash_ = SDL_CreateWindow("Tavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.width(),
                               picture.height(),
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                                   SDL_WINDOW_HIDDEN);
    if (!splash_) return;
    showWithoutWaiting(splash_);
    // The picture reaches the window once the display has mapped it.
    const std::int64_t giveUp = micros() + 200000;
    for (bool exposed = false; !exposed && micros() < giveUp;) {
      SDL_Event event;
      while (SDL_PollEvent(&event))
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(splash_) &&
            event.window.event == SDL_WINDOWEVENT_EXPOSED)
          exposed = true;
      if (!exposed) SDL_Delay(1);
    }
    SDL_Surface* target = SDL_GetWindowSurface(splash_);
    if (!target) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int y = 0; y < picture.height() && y < target->h; ++y) {
      auto* row = static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
      for (int x = 0; x < picture.width() && x < target->w; ++x) {
        const Rgb c = picture.pixel(x, y);
        const Uint32 value = SDL_MapRGB(target->format, c.r, c.g, c.b);
        std::memcpy(row + x * target->format->BytesPerPixel, &value, target->format->BytesPerPixel);
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(splash_);
  }

  void hideSplash() override {
    if (!splash_) return;
    pumpDue_ = true;
    SDL_DestroyWindow(splash_);
    splash_ = nullptr;
  }

  void setDisplayLostCallback(std::function<void()> lastWords) override { displayLost_.set(std::move(lastWords)); }

  void setWindowTimerEnabled(bool enabled) override {
    timers_.setWindowTimer(enabled, clock_ / 1000);
  }
  bool windowTimerEnabled() const override { return timers_.windowTimerEnabled(); }

  void run(EventSink& sink, const std::function<bool()>& stop) override {
    readClock();
    while (!quit_ && !(stop && stop())) {
      // The clock as last read: on waking, or by a flip that waited. A tick that has just run
      // makes it a little early, which only lets the next wait end a little late.
      const std::int64_t t = clock_ / 1000;
      switch (timers_.take(t)) {
        case TimerSchedule::Timer::kWindow: sink.onWindowTimer(); continue;
        case TimerSchedule::Timer::kFrame:
          presentedInTick_ = false;
          sink.onFrameTimer();
          timers_.frameShown(presentedInTick_);
          if (++frameTicks_ % kPageCheckTicks == 0) releaseColdPagesIfGrown();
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
      pacing_.loopSlept();
      mapRequests_.retryIfDue(window_, t);
      SDL_Event event;
      if (waitForInput(soonest(soonest(timers_.sleep(t), mapRequests_.untilDue(window_, t)), audioWait), event)) {
        timers_.wake();
        waitingEvent_ = event;
      }
    }
  }

  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  std::int64_t micros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  std::int64_t readClock() { return clock_ = micros(); }
  // The sooner of two waits in milliseconds, -1 meaning no limit.
  static std::int64_t soonest(std::int64_t a, std::int64_t b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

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
    if (!connection_.attached()) {
      const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
      readClock();
      return got != 0;
    }
    // Events the display's library already read off the socket (while SDL waited for a reply,
    // say) are pumped into SDL's queue first, and so is everything after SDL was asked to talk to
    // the display (which also sends what it left unsent); then the socket alone tells whether
    // more comes. A pump every second keeps SDL's own chores of pumping going (the screen saver).
    if (pumpDue_ || connection_.eventsHeld() || clock_ - lastPump_ >= 1000000) pump();
    if (takeQueuedEvent(event)) return true;
    const bool readable = connection_.waitReadable(timeout);
    readClock();
    if (!readable) return false;
    pump();
    return takeQueuedEvent(event);
  }

  // The pages of the program's and the libraries' files that start-up or a first use ran once
  // (a dialog's first showing, the first game) are handed back soon after they were needed,
  // once they add up to something; what runs again is read back at once from the page cache.
  // What the game runs all the time comes back within a moment of a release: the level it comes
  // back to is what later growth is measured from.
  void releaseColdPagesIfGrown() {
    const std::size_t resident = residentFilePages();
    if (frameTicks_ < lastPageRelease_ + kPageSettleTicks) return;
    if (!filePagesSettled_) {
      filePagesSettled_ = true;
      settledFilePages_ = resident;
      return;
    }
    if (resident < settledFilePages_ + kPagesWorthReleasing) return;
    releaseCleanFilePages();
    lastPageRelease_ = frameTicks_;
    filePagesSettled_ = false;
  }

  void pump() {
    SDL_PumpEvents();
    pumpDue_ = false;
    lastPump_ = clock_;
  }

  static bool takeQueuedEvent(SDL_Event& event) {
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

  // Flips in quick succession wait for the next 1/60 s (see FlipPacing).
  void paceFlip() {
    if (pacing_.mustWait(clock_)) {
      const std::int64_t t = readClock();
      const std::int64_t target = FlipPacing::nextBoundaryAfter(t);
      std::this_thread::sleep_for(std::chrono::microseconds(target - t));
      clock_ = target;
    }
    pacing_.shown(clock_);
  }

  static KeyModifiers modifiers(Uint16 mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
  }

  void handle(const SDL_Event& event, EventSink& sink) {
    switch (event.type) {
      case SDL_MOUSEMOTION: {
        const auto p = geometry_.toDrawingArea(event.motion.x, event.motion.y);
        desktop_.deliver(sink, InputEvent::mouseMove(p.x, p.y));
        applyPointer();
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The buttons held after this event, kept from the event stream itself: the live state
        // may already include presses still waiting in the queue.
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        MouseButton button = MouseButton::Middle;
        if (event.button.button == SDL_BUTTON_LEFT) {
          held_.left = down;
          button = MouseButton::Left;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
          held_.right = down;
          button = MouseButton::Right;
        } else if (event.button.button != SDL_BUTTON_MIDDLE) {
          break;  // side buttons
        }
        const auto p = geometry_.toDrawingArea(event.button.x, event.button.y);
        desktop_.deliver(sink, InputEvent::mouseButton(button, down, p.x, p.y, held_));
        applyPointer();
        break;
      }
      case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps == 0) break;
        desktop_.deliver(sink, InputEvent::mouseWheel(steps, desktop_.pointerX(), desktop_.pointerY()));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int key = virtualKey(event.key.keysym.sym);
        if (key == 0) break;
        desktop_.deliver(sink, InputEvent::keyEvent(key, modifiers(event.key.keysym.mod), event.type == SDL_KEYDOWN));
        applyPointer();
        break;
      }
      case SDL_TEXTINPUT: {
        // Characters typed with Ctrl or the left Alt are commands, not text; AltGr still types.
        const SDL_Keymod mod = SDL_GetModState();
        if ((mod & KMOD_LALT) || ((mod & KMOD_CTRL) && !(mod & KMOD_RALT))) break;
        desktop_.deliver(sink, InputEvent::textInput(std::string(event.text.text)));
        break;
      }
      // A signal (SIGINT, SIGTERM, SIGHUP) arrives as a quit event: the game ends without asking.
      case SDL_QUIT: sink.onTerminate(); break;
      case SDL_WINDOWEVENT: handleWindowEvent(event.window, sink); break;
      default: break;
    }
  }

  // The standard arrow over an overlay; over the drawing area what the game chose.
  void applyPointer() {
    const bool arrow = gamePointerVisible_ || !defaultPointer_ || desktop_.pointerOverOverlay();
    const bool hidden = !gamePointerVisible_ && !defaultPointer_ && !desktop_.pointerOverOverlay();
    const int state = hidden ? 0 : arrow ? 1 : 2;
    if (state == pointerState_) return;
    pointerState_ = state;
    pumpDue_ = true;
    if (state == 2) {
      SDL_SetCursor(defaultPointer_);
      SDL_ShowCursor(SDL_ENABLE);
      return;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(state == 1 ? SDL_ENABLE : SDL_DISABLE);
  }

  void handleWindowEvent(const SDL_WindowEvent& event, EventSink& sink) {
    if (!window_ || event.windowID != SDL_GetWindowID(window_)) return;
    switch (event.event) {
      // A main window takes the keyboard when it is shown, as on Windows, window manager or not.
      case SDL_WINDOWEVENT_SHOWN: takeInputFocus(window_); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        timers_.setFocused(true, clock_ / 1000);
        held_ = currentButtons();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST: timers_.setFocused(false, clock_ / 1000); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        windowSurface_ = nullptr;
        present(true);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // Between ticks the back surface holds the last frame: show it again at once, as the
        // frame timer may be stopped while the window is in the background.
        present(true);
        break;
      case SDL_WINDOWEVENT_CLOSE: desktop_.deliver(sink, InputEvent::closeRequest()); break;
      default: break;
    }
  }

  void fillBlack(SDL_Surface* surface) {
    if (surface) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      return;
    }
    for (int y = 0; y < target_.height; ++y)
      std::memset(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch, 0,
                  static_cast<std::size_t>(target_.width) * 4);
  }

  static MouseButtons currentButtons() {
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    return {(state & SDL_BUTTON_LMASK) != 0, (state & SDL_BUTTON_RMASK) != 0};
  }

  // The window's pixels: the image shared with the X server where there is one, else SDL's
  // window surface. Either is made again after a size change, and then painted whole. Where the
  // server scales, the shared image holds the picture and the menu bar at 1x.
  bool fetchTarget() {
    if (shared_.attached()) {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      bool remade = false;
      const SharedImage::Pixels image = shared_.serverScales()
                                            ? shared_.pixelsFor(kSurfaceWidth, frameHeight(), remade)
                                            : shared_.pixelsFor(width, height, remade);
      if (image.data) {
        if (remade || width != surfaceWidth_ || height != surfaceHeight_) {
          adoptTarget(width, height);
          palette_.clear();
        }
        target_ = {image.data, image.pitch, image.width, image.height, 4, nullptr};
        return true;
      }
      shared_.detach();  // the server took no image of this size: SDL's surface from now on
      surfaceWidth_ = surfaceHeight_ = 0;
    }
    return fetchWindowSurface();
  }

  // The rows of the picture at 1x with what lies above it: the menu bar in a window.
  int frameHeight() const { return kSurfaceHeight + (fullScreen_ ? 0 : kMenuBarHeight); }

  void adoptTarget(int width, int height) {
    pumpDue_ = true;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    geometry_ = geometryFor(width, height, fullScreen_, zoom_);
    imageGeometry_ = geometry_;
    placement_ = {};
    if (shared_.serverScales()) {
      // The game writes the image at 1x; the server places it in the window at the window's scale.
      imageGeometry_ = {1, 0, fullScreen_ ? 0 : kMenuBarHeight, false};
      placement_ = {geometry_.scale, geometry_.left - imageGeometry_.left * geometry_.scale,
                    geometry_.top - imageGeometry_.top * geometry_.scale};
    }
    repaintAll_ = true;
  }

  bool fetchWindowSurface() {
    SDL_Surface* current = SDL_GetWindowSurface(window_);
    if (!current) {
      windowSurface_ = nullptr;
      return false;
    }
    if (current != windowSurface_ || current->w != surfaceWidth_ || current->h != surfaceHeight_) {
      windowSurface_ = current;
      adoptTarget(current->w, current->h);
      preparePalette(*current->format);
    }
    target_ = {static_cast<std::uint8_t*>(current->pixels), current->pitch, current->w, current->h,
               current->format->BytesPerPixel, palette_.empty() ? nullptr : palette_.data()};
    return true;
  }

  // 32-bit XRGB8888 and ARGB8888 are converted directly; any other format through a table of
  // the format's value for each RGB565 colour.
  void preparePalette(const SDL_PixelFormat& format) {
    const bool direct = format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000 && format.Gmask == 0x0000FF00 &&
                        format.Bmask == 0x000000FF;
    if (direct) {
      palette_.clear();
      paletteFormat_ = 0;
      return;
    }
    if (paletteFormat_ == format.format && !palette_.empty() && format.palette == nullptr) return;
    palette_.resize(65536);
    for (std::uint32_t c = 0; c < 65536; ++c) {
      const auto c16 = static_cast<std::uint16_t>(c);
      palette_[c] = SDL_MapRGB(&format, red565(c16), green565(c16), blue565(c16));
    }
    paletteFormat_ = format.format;
  }

  // Hands the changed rectangles of the back surface and the overlays (or, after the window
  // surface changed or was uncovered, the whole window) to the display.
  // Shows what changed; false when nothing was sent to the display.
  bool present(bool everything) {
    if (!displayOpen_ || !window_ || !fetchTarget()) {
      desktop_.takePresentRects(surface_, false);  // what changed meanwhile is shown whole later
      return false;
    }
    if (everything) repaintAll_ = true;
    const std::vector<Rect> rects = desktop_.takePresentRects(surface_, repaintAll_);
    if (rects.empty()) return false;

    SDL_Surface* surface = shared_.attached() ? nullptr : windowSurface_;
    if (repaintAll_) fillBlack(surface);
    if (surface && SDL_MUSTLOCK(surface)) {
      if (SDL_LockSurface(surface) != 0) {
        repaintAll_ = true;  // what was taken is shown with everything next time
        return false;
      }
      target_.pixels = static_cast<std::uint8_t*>(surface->pixels);
    }
    const PixelTarget& pixels = target_;
    std::vector<SDL_Rect> updates;
    updates.reserve(rects.size());
    for (const Rect& r : rects) {
      const Rect w = presentLayers(surface_.presented(), desktop_.layers(), r, imageGeometry_, pixels);
      if (!w.empty()) updates.push_back({w.left, w.top, w.width(), w.height()});
      ++presented_.rects;
      presented_.pixels += std::int64_t{r.width()} * r.height();
    }
    if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (updates.empty() && !repaintAll_) return false;

    presentedInTick_ = true;
    if (!surface) {
      if (repaintAll_) {
        updates.assign(1, SDL_Rect{0, 0, target_.width, target_.height});
        shared_.clearAround(surfaceWidth_, surfaceHeight_, placement_);
      }
      shared_.show(updates.data(), static_cast<int>(updates.size()), placement_);
      repaintAll_ = false;
      return true;
    }
    pumpDue_ = true;  // the server was waited for: SDL may have read events meanwhile
    const int result = repaintAll_ ? SDL_UpdateWindowSurface(window_)
                                   : SDL_UpdateWindowSurfaceRects(window_, updates.data(), static_cast<int>(updates.size()));
    // A surface that could not be shown is fetched again and painted whole next time.
    if (result != 0) {
      windowSurface_ = nullptr;
      repaintAll_ = true;
    } else {
      repaintAll_ = false;
    }
    return true;
  }

  std::chrono::steady_clock::time_point start_;
  Surface surface_;
  std::unique_ptr<TextRenderer> text_;
  Desktop desktop_;
  std::unique_ptr<SdlAudio> audio_;
  PresentationCount presented_;
  bool gamePointerVisible_ = true;
  int pointerState_ = -1;  // 0 hidden, 1 the arrow, 2 the installed default pointer

  SDL_Window* window_ = nullptr;
  SDL_Window* splash_ = nullptr;
  int zoom_ = 1;
  SDL_Cursor* defaultPointer_ = nullptr;  // the application's own, installed at start-up
  SDL_Surface* windowSurface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  DisplayGeometry geometry_;       // the picture in the window
  DisplayGeometry imageGeometry_;  // the picture in the pixels the game writes
  SharedImage::Placement placement_;  // those pixels in the window, placed by the server
  SharedImage shared_;
  PixelTarget target_;                  // the window's pixels, of either kind
  std::vector<std::uint32_t> palette_;  // empty for the direct 32-bit path
  Uint32 paletteFormat_ = 0;
  bool fullScreen_ = false;
  bool displayOpen_ = false;
  bool repaintAll_ = true;
  std::string caption_;

  TimerSchedule timers_;
  std::optional<SDL_Event> waitingEvent_;
  bool presentedInTick_ = false;  // a frame tick's flips showed something
  bool quit_ = false;
  std::int64_t clock_ = 0;  // microseconds, as last read
  DisplayConnection connection_;
  MapRequests mapRequests_;
  DisplayLostHandler displayLost_;
  mutable bool pumpDue_ = true;  // SDL talked to the display since its events were last pumped
  // Frame ticks so far; every quarter of a second the resident pages of files are looked at, and
  // a release is followed by a second in which what runs all the time comes back.
  static constexpr std::int64_t kPageCheckTicks = 12, kPageSettleTicks = 50;
  static constexpr std::size_t kPagesWorthReleasing = 128;  // 512 KB
  std::int64_t frameTicks_ = 0;
  std::int64_t lastPageRelease_ = 0;
  bool filePagesSettled_ = false;
  std::size_t settledFilePages_ = 0;
  std::int64_t lastPump_ = 0;
  FlipPacing pacing_;
  MouseButtons held_;
};

}  // namespace

std::unique_ptr<Host> makeSdlHost() {
#ifdef SDL_HINT_APP_NAME
  SDL_SetHint(SDL_HINT_APP_NAME, "Tavo");
#endif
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

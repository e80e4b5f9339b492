#pragma once
// The platform layer seen from the game: the back surface and its presentation with the
// overlays above it, the clock, the two timers, input, the pointer, the clipboard and the
// sound device. Backends: sdl (a real window) and headless (memory surface, virtual clock,
// recorded sound, scripted input).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace tavo {

class Overlay;
class MenuBar;

// Windows virtual-key codes, the form in which shortcuts are kept.
namespace vk {
constexpr int kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118, kF10 = 121;
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kAlt = 18;
constexpr int kBackspace = 8, kTab = 9, kShift = 16, kControl = 17;
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46;
constexpr int kNumpad0 = 96, kNumpad1 = 97, kAdd = 107, kSubtract = 109, kDecimal = 110;
constexpr int kOemPlus = 187, kOemMinus = 189;
constexpr int kDigit0 = '0', kLetterA = 'A';  // digits and letters are their characters
constexpr int kCtrl = 16384;  // modifier bit of a shortcut, added to the key code
}  // namespace vk

struct MouseButtons {
  bool left = false;
  bool right = false;
};

enum class MouseButton { Left, Right, Middle };

// The buttons of a game controller by their place on a standard pad: A at the bottom of the four
// on the right, B at their right, X at their left, Y at their top.
enum class PadButton {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight
};
// The left stick's two axes.
enum class PadAxis { LeftX, LeftY };

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(KeyModifiers, KeyModifiers) = default;
};

// What the message loop delivers to the application, one event at a time.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void onFrameTimer() {}   // every 20 ms while the window has the focus
  virtual void onWindowTimer() {}  // every 100 ms while enabled
  virtual void onMouseMove(int /*x*/, int /*y*/) {}  // drawing-area pixels
  // The pointer has left the window (to another window, or off its edge); a move brings it back.
  virtual void onPointerLeave() {}
  virtual void onMouseDown(MouseButtons /*held*/) {}
  virtual void onMouseUp(MouseButtons /*held*/) {}
  virtual void onKeyDown(int /*key*/, bool /*ctrl*/, bool /*alt*/) {}  // virtual-key code; A..Z as 65..90
  virtual void onKeyUp(int /*key*/, bool /*ctrl*/, bool /*alt*/) {}
  virtual void onCloseRequest() {}  // the window's close button or the system menu
  // The program is told to end (a signal: the terminal closed, a logout, kill): no question.
  virtual void onTerminate() { onCloseRequest(); }

  // The fuller forms in which the host delivers mouse buttons and keys; unless overridden they
  // pass the event on to the plain handlers above.
  virtual void onMouseButton(MouseButton /*button*/, bool down, int /*x*/, int /*y*/, MouseButtons held) {
    if (down)
      onMouseDown(held);
    else
      onMouseUp(held);
  }
  virtual void onKey(int key, KeyModifiers mods, bool down) {
    if (down)
      onKeyDown(key, mods.ctrl, mods.alt);
    else
      onKeyUp(key, mods.ctrl, mods.alt);
  }
  // Characters typed through the keyboard layout and the input method, as UTF-8.
  virtual void onTextInput(std::string_view /*utf8*/) {}
  // Wheel notches at the pointer: positive away from the player.
  virtual void onMouseWheel(int /*steps*/, int /*x*/, int /*y*/) {}
  // Game controllers, all of them as one: a button pressed or let go, and the left stick's
  // position on an axis, -1 .. 1 (to the left or up .. to the right or down).
  virtual void onPadButton(PadButton /*button*/, bool /*down*/) {}
  virtual void onPadAxis(PadAxis /*axis*/, float /*position*/) {}
};

// What the flips have handed to the display so far.
struct PresentationCount {
  std::int64_t rects = 0;
  std::int64_t pixels = 0;  // drawing-area pixels
};

class Host {
 public:
  virtual ~Host() = default;

  virtual Surface& surface() = 0;
  virtual TextRenderer& text() = 0;
  virtual AudioDevice& audio() = 0;

  // Milliseconds since an arbitrary start; headless, a virtual clock.
  virtual std::int64_t now() = 0;
  virtual void sleep(int milliseconds) = 0;
  // Presents the changed area of the back surface, with the overlays composited over it, and
  // waits for the next vertical blank (where the display gives no vsync, flips in quick
  // succession are paced to 60 Hz; the first after the loop slept shows at once).
  virtual void flip() = 0;

  // Opens (or re-opens) the drawing area; false when the display cannot be set up.
  virtual bool initializeDisplay(bool fullScreen) = 0;
  virtual void finalizeDisplay() = 0;
  // The drawing area is open: its window stands and its pixels reach the display.
  virtual bool displayOpen() const = 0;

  virtual void setCaption(const char* utf8) = 0;
  // Installs the application's own default pointer, a picture whose black pixels are transparent
  // with its hot spot at the top-left corner.
  virtual void installDefaultPointer(const Picture& picture) = 0;
  // Over the drawing area: the standard arrow, or else the installed default pointer (hidden
  // when none is installed). Over an overlay the pointer is always the standard arrow.
  virtual void setSystemPointerVisible(bool visible) = 0;
  virtual void setWindowTimerEnabled(bool enabled) = 0;
  virtual bool windowTimerEnabled() const = 0;

  // The message loop: delivers events and timer ticks until quit() is called. Modal dialogs
  // run it nested with their own stop condition.
  virtual void run(EventSink& sink, const std::function<bool()>& stop) = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;

  // --- overlays ----------------------------------------------------------------------------
  // Layers with pixels of their own, composited over the drawing area when a frame is
  // presented; the back surface under them is never written. Showing puts a layer on top.
  virtual void showOverlay(Overlay& /*layer*/) {}
  virtual void hideOverlay(Overlay& /*layer*/) {}
  // While a modal input is pushed, mouse buttons, the wheel, keys, text, the pad's buttons and
  // the close request go to the topmost one instead of the run loop's sink, which keeps its
  // timers and still sees where the pointer and the stick move and when keys and pad buttons are
  // released.
  virtual void pushModalInput(EventSink& /*input*/) {}
  virtual void popModalInput(EventSink& /*input*/) {}
  // Presses reach the run loop's sink: no modal input is pushed and no menu is open.
  virtual bool inputReachesGame() const { return true; }
  // The pointer is over a dialog, an open menu or the menu bar.
  virtual bool pointerOverOverlay() const { return false; }

  // --- menu bar ----------------------------------------------------------------------------
  // The bar above the drawing area (none: an empty strip). In full screen it shows over the
  // top of the picture only while shown is set, or while one of its menus is open.
  virtual void installMenuBar(MenuBar* /*bar*/) {}
  virtual void setMenuBarShown(bool /*shown*/) {}
  virtual bool menuBarShown() const { return false; }

  // --- clipboard ---------------------------------------------------------------------------
  virtual std::string clipboardText() { return {}; }
  virtual void setClipboardText(std::string_view /*utf8*/) {}

  virtual PresentationCount presented() const { return {}; }

  // --- zoom of the window ----------------------------------------------------------------------
  // Windowed, the picture (and the menu bar) is shown `zoom` times larger with sharp pixels and
  // the pointer mapped back exactly; 1 .. maxZoom(), the largest that fits the screen.
  virtual void setZoom(int /*zoom*/) {}
  virtual int zoom() const { return 1; }
  virtual int maxZoom() const { return 1; }
  // The height of the screen the window is on, in its pixels; 0 where there is none.
  virtual int screenHeight() const { return 0; }

  // --- documents ---------------------------------------------------------------------------
  // Opens a file in the desktop's program for it, without a shell; false when it could not.
  virtual bool openDocument(const std::string& /*path*/) { return false; }
  // False when the desktop is known to have no program set for documents of that type (a MIME
  // type): its opener would hand them to whatever claims text, an editor in a terminal, say.
  virtual bool hasViewerFor(const std::string& /*mimeType*/) { return true; }

  // --- losing the display ------------------------------------------------------------------
  // Runs `lastWords` (nothing: none) when the connection to the display breaks (the X server went
  // away: a log-out, its crash, xkill), just before the program ends; it must not touch the
  // display. Nothing calls it where the display cannot be lost that way.
  virtual void setDisplayLostCallback(std::function<void()> /*lastWords*/) {}

  // --- splash ------------------------------------------------------------------------------
  // A window of nothing but the picture, borderless, centred on the screen above the others,
  // shown at once; it stays until hideSplash. Nothing where there is no display.
  virtual void showSplash(const Picture& /*picture*/) {}
  virtual void hideSplash() {}
};

}  // namespace tavo

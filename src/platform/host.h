#pragma once
// The platform layer seen from the game: the back surface and its presentation, the clock,
// the two timers, input, the pointer and the sound device. Backends: sdl (a real window) and
// headless (memory surface, virtual clock, recorded sound).
#include <cstdint>
#include <functional>

#include "platform/audio.h"
#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace tavo {

// Windows virtual-key codes, the form in which shortcuts are kept.
namespace vk {
constexpr int kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF10 = 121;
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kAlt = 18;
constexpr int kCtrl = 16384;  // modifier bit of a shortcut, added to the key code
}  // namespace vk

struct MouseButtons {
  bool left = false;
  bool right = false;
};

// What the message loop delivers to the application, one event at a time.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void onFrameTimer() = 0;   // every 20 ms while the window has the focus
  virtual void onWindowTimer() = 0;  // every 100 ms while enabled
  virtual void onMouseMove(int x, int y) = 0;  // drawing-area pixels
  virtual void onMouseDown(MouseButtons held) = 0;
  virtual void onMouseUp(MouseButtons held) = 0;
  virtual void onKeyDown(int key, bool ctrl, bool alt) = 0;  // key: virtual-key code; A..Z as 65..90
  virtual void onKeyUp(int key, bool ctrl, bool alt) = 0;
  virtual void onCloseRequest() = 0;  // the window's close button or the system menu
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
  // Presents the changed area of the back surface and waits for the next vertical blank
  // (paced to 60 Hz where the display gives no vsync).
  virtual void flip() = 0;

  // Opens (or re-opens) the drawing area; false when the display cannot be set up.
  virtual bool initializeDisplay(bool fullScreen) = 0;
  virtual void finalizeDisplay() = 0;

  virtual void setCaption(const char* utf8) = 0;
  // Installs the application's own default pointer, a picture whose black pixels are transparent
  // with its hot spot at the top-left corner.
  virtual void installDefaultPointer(const Picture& picture) = 0;
  // Over the drawing area: the standard arrow, or else the installed default pointer (hidden
  // when none is installed).
  virtual void setSystemPointerVisible(bool visible) = 0;
  virtual void setWindowTimerEnabled(bool enabled) = 0;
  virtual bool windowTimerEnabled() const = 0;

  // The message loop: delivers events and timer ticks until quit() is called. Modal dialogs
  // run it nested with their own stop condition.
  virtual void run(EventSink& sink, const std::function<bool()>& stop) = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
};

}  // namespace tavo

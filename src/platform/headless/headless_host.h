#pragma once
// The headless backend: a memory surface, a virtual clock that never waits, recorded sound
// plays, scripted input and an in-memory clipboard. Tests and tools drive it; nothing here
// touches a display or an audio device. What a flip presents is composed into a screen image
// laid out as the window is: the menu bar's strip above the 640 x 480 picture.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/widgets/desktop.h"

namespace tavo {

struct SoundPlay {
  std::string list;
  int index = 0;
  std::string name;
  int volume = 0;
  int frequency = 0;
  bool looped = false;
};

class HeadlessAudio : public AudioDevice {
 public:
  bool available = true;  // false: behaves as a machine without a sound device
  std::vector<SoundPlay> plays;
  std::vector<SoundPlay> stops;

  bool initialize() override;
  void finalize() override { initialized_ = false; }
  bool initialized() const override { return initialized_; }
  void play(const WaveItem& item) override;
  void stop(const WaveItem& item) override;

 private:
  bool initialized_ = false;
};

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  Surface& surface() override { return surface_; }
  TextRenderer& text() override { return *text_; }
  AudioDevice& audio() override { return audio_; }
  HeadlessAudio& recordedAudio() { return audio_; }

  std::int64_t now() override { return nowMicros_ / 1000; }
  void sleep(int milliseconds) override;
  void flip() override;

  bool initializeDisplay(bool fullScreen) override;
  void finalizeDisplay() override { displayOpen_ = false; }

  void setCaption(const char* utf8) override { caption = utf8 ? utf8 : ""; }
  void installDefaultPointer(const Picture& picture) override { installedPointer = picture; }
  void setSystemPointerVisible(bool visible) override { systemPointerVisible = visible; }
  void setWindowTimerEnabled(bool enabled) override;
  bool windowTimerEnabled() const override { return windowTimerEnabled_; }

  // Runs the timers on the virtual clock, jumping from one due tick to the next, and delivers
  // the scripted input in order between them.
  void run(EventSink& sink, const std::function<bool()>& stop) override;
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }

  void showOverlay(Overlay& layer) override { desktop_.show(layer); }
  void hideOverlay(Overlay& layer) override { desktop_.hide(layer); }
  void pushModalInput(EventSink& input) override { desktop_.pushModal(input); }
  void popModalInput(EventSink& input) override { desktop_.popModal(input); }
  bool pointerOverOverlay() const override { return desktop_.pointerOverOverlay(); }
  bool inputReachesGame() const override { return desktop_.inputReachesGame(); }
  void installMenuBar(MenuBar* bar) override { desktop_.installMenuBar(bar); }
  void setMenuBarShown(bool shown) override { desktop_.setMenuBarShown(shown); }
  bool menuBarShown() const override { return desktop_.menuBarShown(); }
  std::string clipboardText() override { return clipboard; }
  void setClipboardText(std::string_view utf8) override { clipboard = std::string(utf8); }
  PresentationCount presented() const override { return presented_; }

  // --- scripted input, delivered by run() in this order ------------------------------------
  void queueKey(int key, KeyModifiers mods = {});  // pressed and released
  void queueKeyDown(int key, KeyModifiers mods = {});
  void queueKeyUp(int key, KeyModifiers mods = {});
  void queueText(std::string utf8);
  void queueMouseMove(int x, int y);
  void queuePointerLeave();  // out of the window
  void queueMouseButton(MouseButton button, bool down, int x, int y);
  void queueClick(int x, int y, MouseButton button = MouseButton::Left);  // move, press, release
  void queueWheel(int steps, int x, int y);
  void queueCloseRequest();
  void queuePadButton(PadButton button, bool down);
  void queuePadPress(PadButton button);  // pressed and released
  void queuePadAxis(PadAxis axis, float position);
  // What is queued after this waits until the virtual clock has gone on so long.
  void queuePause(int milliseconds);
  std::size_t queuedInput() const { return script_.size(); }
  // Delivers one event at once, as run() does.
  void deliver(EventSink& sink, const InputEvent& event);

  void setZoom(int zoom) override { zoomFactor = std::clamp(zoom, 1, largestZoom); }
  int zoom() const override { return zoomFactor; }
  int maxZoom() const override { return largestZoom; }
  int screenHeight() const override { return screenPixelsHigh; }
  bool openDocument(const std::string& path) override {
    openedDocuments.push_back(path);
    return documentsOpen;
  }
  bool hasViewerFor(const std::string&) override { return viewersSet; }

  void showSplash(const Picture& picture) override { splash = picture; }
  void hideSplash() override { splash = Picture(); }

  void setDisplayLostCallback(std::function<void()> lastWords) override { displayLost_ = std::move(lastWords); }
  // As when the X server goes away: the callback runs (the program would end after it).
  void loseDisplay() {
    if (displayLost_) displayLost_();
  }

  // What the tests read.
  Picture splash;  // the splash shown, empty when none is
  int zoomFactor = 1, largestZoom = 1, screenPixelsHigh = 768;
  std::vector<std::string> openedDocuments;
  bool documentsOpen = true;  // false: the desktop has no program for them
  bool viewersSet = true;     // false: no program is set for any type of document
  std::string caption;
  bool systemPointerVisible = true;
  Picture installedPointer;
  bool fullScreen = false;
  std::string clipboard;
  bool displayOpen() const override { return displayOpen_; }
  int flipCount() const { return flips_; }
  // Pixels handed to the display by the flips so far.
  std::int64_t presentedPixels() const { return presented_.pixels; }
  // The standard arrow shows (over an overlay it always does).
  bool arrowPointerShown() const { return systemPointerVisible || desktop_.pointerOverOverlay(); }
  Desktop& desktop() { return desktop_; }
  // The presented picture at a drawing-area pixel; rows -kMenuBarHeight..-1 are the bar's strip.
  Rgb screenPixel(int x, int y) const;

 private:
  struct Scripted {
    InputEvent event;
    int pauseMs = -1;  // a pause instead of an event
  };
  void present();
  void push(InputEvent event) { script_.push_back({std::move(event), -1}); }

  Surface surface_;
  std::unique_ptr<TextRenderer> text_;
  std::function<void()> displayLost_;
  Desktop desktop_;
  HeadlessAudio audio_;
  Pixmap screen_;
  bool repaintAll_ = true;
  PresentationCount presented_;
  std::deque<Scripted> script_;
  std::int64_t pauseUntilMicros_ = -1;
  MouseButtons held_;
  std::int64_t nowMicros_ = 0;
  std::int64_t nextFrameMicros_ = 20000;
  std::int64_t nextWindowTimerMicros_ = 100000;
  bool windowTimerEnabled_ = false;
  bool displayOpen_ = false;
  bool quitRequested_ = false;
  int flips_ = 0;
};

}  // namespace tavo

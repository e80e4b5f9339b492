/*
 * Stands in for a window, a sound device and a player at the controls, on a clock that moves only
 * when this code moves it. Queued events wait in script_ until run() passes them through the
 * desktop to the sink; when none is ready, run() jumps the clock to the next due timer tick.
 * Handlers may sleep or flip, which push the same clock on, and a flip also composes the changed
 * rectangles into the screen image that screenPixel() reads.
 */
#include "platform/headless/headless_host.h"

#include <cstdio>

#include "platform/widgets/presentation.h"

namespace tavo {

namespace {
// Integer division makes this 16666 microseconds.
constexpr std::int64_t kVblankMicros = 1000000 / 60;

SoundPlay recordOf(const WaveItem& item) {
  return {item.list, item.index, item.name, item.volume, item.frequency, item.looped};
}

// The window's layout: the bar's strip above the unscaled picture.
DisplayGeometry screenGeometry() { return DisplayGeometry::whole(1, 0, kMenuBarHeight); }
}  // namespace

bool HeadlessAudio::initialize() {
  initialized_ = available;
  return initialized_;
}

// Calls made before a successful initialize(), or after finalize(), leave no record.
void HeadlessAudio::play(const WaveItem& item) {
  if (initialized_) plays.push_back(recordOf(item));
}

void HeadlessAudio::stop(const WaveItem& item) {
  if (initialized_) stops.push_back(recordOf(item));
}

// desktop_ takes a reference to the renderer, so text_ must stay declared before it in the class.
HeadlessHost::HeadlessHost() : text_(makeTextRenderer()), desktop_(*text_) {}

void HeadlessHost::sleep(int milliseconds) {
  if (milliseconds > 0) nowMicros_ += std::int64_t{milliseconds} * 1000;
}

// Moves the clock to the next multiple of the period, strictly later than now: from 20000 to
// 33332, and from exactly 16666 also to 33332.
void HeadlessHost::flip() {
  ++flips_;
  present();
  nowMicros_ = (nowMicros_ / kVblankMicros + 1) * kVblankMicros;
}

void HeadlessHost::present() {
  if (screen_.empty()) screen_.resize(kSurfaceWidth, kSurfaceHeight + kMenuBarHeight);
  const bool everything = repaintAll_;
  repaintAll_ = false;
  const std::vector<Rect> rects = desktop_.takePresentRects(surface_, everything);
  const PixelTarget target{reinterpret_cast<std::uint8_t*>(screen_.row(0)), screen_.width() * 2, screen_.width(),
                           screen_.height(), 2, nullptr};
  for (const Rect& r : rects) {
    presentLayers(surface_.presented(), desktop_.layers(), r, screenGeometry(), target);
    ++presented_.rects;
    presented_.pixels += std::int64_t{r.width()} * r.height();
  }
}

Rgb HeadlessHost::screenPixel(int x, int y) const {
  // Picture row 0 lies below the bar's strip, so y = -kMenuBarHeight reads the top screen row.
  const int sy = y + kMenuBarHeight;
  if (screen_.empty() || x < 0 || sy < 0 || x >= screen_.width() || sy >= screen_.height()) return {};
  const std::uint16_t c = screen_.pixel(x, sy);
  return {red565(c), green565(c), blue565(c)};
}

bool HeadlessHost::initializeDisplay(bool full) {
  fullScreen = full;
  displayOpen_ = true;
  desktop_.setFullScreen(full);
  surface_.markDirty(surface_.bounds());
  repaintAll_ = true;
  return true;
}

void HeadlessHost::setWindowTimerEnabled(bool enabled) {
  // Only switching from off to on starts a new 100 ms wait; enabling it again does not postpone
  // the pending tick.
  if (enabled && !windowTimerEnabled_) nextWindowTimerMicros_ = nowMicros_ + 100000;
  windowTimerEnabled_ = enabled;
}

void HeadlessHost::queueKey(int key, KeyModifiers mods) {
  queueKeyDown(key, mods);
  queueKeyUp(key, mods);
}
void HeadlessHost::queueKeyDown(int key, KeyModifiers mods) { push(InputEvent::keyEvent(key, mods, true)); }
void HeadlessHost::queueKeyUp(int key, KeyModifiers mods) { push(InputEvent::keyEvent(key, mods, false)); }
void HeadlessHost::queueText(std::string utf8) { push(InputEvent::textInput(std::move(utf8))); }
void HeadlessHost::queueMouseMove(int x, int y) { push(InputEvent::mouseMove(x, y)); }
void HeadlessHost::queuePointerLeave() { push(InputEvent::pointerLeave()); }
void HeadlessHost::queueMouseButton(MouseButton button, bool down, int x, int y) {
  push(InputEvent::mouseButton(button, down, x, y, {}));
}
void HeadlessHost::queueClick(int x, int y, MouseButton button) {
  queueMouseMove(x, y);
  queueMouseButton(button, true, x, y);
  queueMouseButton(button, false, x, y);
}
void HeadlessHost::queueWheel(int steps, int x, int y) { push(InputEvent::mouseWheel(steps, x, y)); }
void HeadlessHost::queueCloseRequest() { push(InputEvent::closeRequest()); }
void HeadlessHost::queuePadButton(PadButton button, bool down) { push(InputEvent::padButtonEvent(button, down)); }
void HeadlessHost::queuePadPress(PadButton button) {
  queuePadButton(button, true);
  queuePadButton(button, false);
}
void HeadlessHost::queuePadAxis(PadAxis axis, float position) { push(InputEvent::padAxisEvent(axis, position)); }
// Negative lengths become 0, because a negative pauseMs marks an entry as an event.
void HeadlessHost::queuePause(int milliseconds) { script_.push_back({{}, milliseconds < 0 ? 0 : milliseconds}); }

void HeadlessHost::deliver(EventSink& sink, const InputEvent& event) {
  InputEvent e = event;
  if (e.kind == InputEvent::Kind::MouseButton) {
    // The buttons held after the event, kept here as a real host keeps them.
    if (e.button == MouseButton::Left) held_.left = e.down;
    // A middle button leaves held_ unchanged.
    if (e.button == MouseButton::Right) held_.right = e.down;
    e.held = held_;
  }
  desktop_.deliver(sink, e);
}

void HeadlessHost::run(EventSink& sink, const std::function<bool()>& stop) {
  // A nested loop (a dialog) that nothing scripted can end would run for ever: after an hour of
  // virtual time with no input left, the program is told to quit.
  constexpr std::int64_t kUnansweredMicros = 3600LL * 1000000;
  std::int64_t lastInput = nowMicros_;
  while (!quitRequested_ && !(stop && stop())) {
    if (!script_.empty()) lastInput = nowMicros_;
    // Applies only to loops with a stop condition. A queued pause counts as input, so even one
    // longer than an hour does not trip it.
    if (stop && script_.empty() && nowMicros_ - lastInput > kUnansweredMicros) {
      std::fprintf(stderr, "headless host: a modal loop waited an hour with no input; quitting\n");
      quitRequested_ = true;
      break;
    }
    if (!script_.empty()) {
      if (script_.front().pauseMs >= 0) {
        // A pause starts counting when it reaches the front, and ends at the first pass at or
        // after its time: 30 ms begun at 0 ends with the 40 ms frame tick.
        if (pauseUntilMicros_ < 0) pauseUntilMicros_ = nowMicros_ + std::int64_t{script_.front().pauseMs} * 1000;
        if (nowMicros_ >= pauseUntilMicros_) {
          script_.pop_front();
          pauseUntilMicros_ = -1;
          continue;
        }
      } else {
        // Taken off the queue first: delivering may run a nested loop that takes the next ones.
        const InputEvent event = std::move(script_.front().event);
        script_.pop_front();
        deliver(sink, event);
        continue;
      }
    }
    // On a tie the window timer goes first; at 100 ms both may be due, and the frame tick follows
    // without moving the clock.
    if (windowTimerEnabled_ && nextWindowTimerMicros_ <= nextFrameMicros_) {
      if (nowMicros_ < nextWindowTimerMicros_) nowMicros_ = nextWindowTimerMicros_;
      nextWindowTimerMicros_ = nowMicros_ + 100000;
      sink.onWindowTimer();
    } else {
      // The clock never runs backwards, and late ticks are not made up: if a handler slept until
      // 70000 with a tick due at 40000, it fires at 70000 and the next is due at 90000.
      if (nowMicros_ < nextFrameMicros_) nowMicros_ = nextFrameMicros_;
      nextFrameMicros_ = nowMicros_ + 20000;
      sink.onFrameTimer();
    }
  }
}

}  // namespace tavo

/*
 * Runs a form of controls drawn into an overlay and turns host input into focus moves, presses and
 * clicks. runModal() shows a dialog, pushes a DialogInput that shifts positions to client pixels,
 * and lets the host loop until close() clears open_. Changes to controls are not painted at once:
 * they collect in invalid_ and frameInvalid_ until prepare() pays them off. Keys and text follow
 * focus_, the mouse follows captured_, and disabling or hiding a control takes both from it. The
 * setters also work on a control that adopt() has not yet linked to a dialog.
 */
#include "platform/widgets/dialog.h"

#include <algorithm>

#include "platform/widgets/controls.h"
#include "platform/widgets/desktop.h"

namespace tavo {

// --- Control ---------------------------------------------------------------------------------

void Control::setBounds(Rect bounds) {
  if (bounds == bounds_) return;
  const Rect old = bounds_;
  bounds_ = bounds;
  // The old rectangle goes along because the place the control left must be repainted too.
  if (dialog_) dialog_->controlChanged(*this, old);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!dialog_) return;
  // enabled_ is already false here, so canFocus() refuses this control and the search for a new
  // focus cannot land on it again.
  if (!enabled) dialog_->focusLost(*this);
  invalidate();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!dialog_) return;
  if (!visible) dialog_->focusLost(*this);
  dialog_->invalidate(bounds_);
}

bool Control::focused() const { return dialog_ && dialog_->focusedControl() == this; }

const FontSpec& Control::font() const {
  static const FontSpec kDefault{"Tahoma", 11, false};
  if (font_) return *font_;
  return dialog_ ? dialog_->font : kDefault;
}

void Control::setFont(FontSpec font) {
  font_ = std::move(font);
  invalidate();
  fontChanged();
}

void Control::invalidate() {
  if (dialog_) dialog_->invalidate(bounds_);
}

// Needs a dialog: unlike font(), it has no fallback before the control is added.
TextRenderer& Control::textRenderer() const { return dialog_->text(); }

// --- Dialog ----------------------------------------------------------------------------------

Dialog::Dialog(TextRenderer& text, std::string caption, int clientWidth, int clientHeight)
    : text_(text), caption_(std::move(caption)) {
  setClientSize(clientWidth, clientHeight);
}

Dialog::Dialog(TextRenderer& text, int clientWidth, int clientHeight) : text_(text), captionBar_(false) {
  setClientSize(clientWidth, clientHeight);
}

Dialog::~Dialog() {
  // Controls go first; nothing may call back into a half-destroyed dialog.
  focus_ = captured_ = nullptr;
  // These point into controls_, so they are cleared before the controls they name are destroyed.
  default_ = cancel_ = nullptr;
  controls_.clear();
}

void Dialog::adopt(std::unique_ptr<Control> control) {
  // The link comes before attached(), so that handler can already use the dialog, its font and its
  // text renderer. The bounds are read after it, in case it changed them.
  control->dialog_ = this;
  Control& added = *control;
  controls_.push_back(std::move(control));
  added.attached();
  invalidate(added.bounds());
}

void Dialog::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  frameInvalid_ = true;
}

void Dialog::setClientSize(int width, int height) {
  // With a caption bar, a 200 x 100 client makes an overlay of 206 x 125: 3 pixels of frame on
  // each side, 22 rows above and 3 below.
  clientWidth_ = std::clamp(width, 0, 4096);
  clientHeight_ = std::clamp(height, 0, 4096);
  if (captionBar_)
    setSize(clientWidth_ + 2 * kFrame, clientHeight_ + kClientTop + kFrame);
  else
    setSize(clientWidth_, clientHeight_);
  invalidateAll();
}

void Dialog::centreOn(Rect area) {
  moveTo(area.left + area.width() / 2 - width() / 2, area.top + area.height() / 2 - height() / 2);
}

// A refused control changes nothing, while nullptr clears the focus. Giving the focus to its
// present holder still calls focusChanged(true), which runModal() relies on when it shows a dialog
// again.
void Dialog::setFocus(Control* control, FocusReason reason) {
  if (control && (control->dialog_ != this || !control->canFocus())) return;
  if (control == focus_) {
    if (control) control->focusChanged(true, reason);
    return;
  }
  Control* old = focus_;
  // Taken before focus_ changes, since a focused button counts as the default. Moving from one
  // button to an edit box hands the default frame back to default_, and both buttons need a
  // repaint.
  Button* oldDefault = activeDefault();
  focus_ = control;
  if (old) old->focusChanged(false, reason);
  if (control) control->focusChanged(true, reason);
  Button* newDefault = activeDefault();
  if (oldDefault != newDefault) {
    if (oldDefault) oldDefault->invalidate();
    if (newDefault) newDefault->invalidate();
  }
}

void Dialog::focusNext(bool backward) {
  const int n = static_cast<int>(controls_.size());
  if (n == 0) return;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (controls_[static_cast<std::size_t>(i)].get() == focus_) start = i;
  // With no focus the search starts one step outside the list: forward from n - 1 reaches 0 first,
  // backward from 0 reaches n - 1.
  if (start < 0) start = backward ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second % keeps the index from going negative: with n = 4, start 0 and
    // one step back, -1 becomes 3. The last step, n, comes back to the start itself.
    const int i = ((start + (backward ? -step : step)) % n + n) % n;
    Control* c = controls_[static_cast<std::size_t>(i)].get();
    if (c->canFocus()) {
      setFocus(c, FocusReason::Keyboard);
      return;
    }
  }
}

void Dialog::setDefaultButton(Button* button) {
  Button* old = activeDefault();
  default_ = button;
  if (old) old->invalidate();
  if (Button* now = activeDefault()) now->invalidate();
}

Button* Dialog::activeDefault() const {
  if (auto* focusedButton = dynamic_cast<Button*>(focus_)) return focusedButton;
  return default_;
}

void Dialog::focusLost(Control& control) {
  if (captured_ == &control) captured_ = nullptr;
  if (focus_ != &control) return;
  focusNext(false);
  // Still focused means that no other control could take the focus, so it is dropped altogether.
  if (focus_ == &control) setFocus(nullptr);
}

void Dialog::controlChanged(Control& control, Rect oldBounds) {
  invalidate(oldBounds);
  invalidate(control.bounds());
}

// Only records the result and ends any press or drag; the overlay is taken down by runModal() once
// its loop sees open_ false. The focus is kept for the next showing.
void Dialog::close(int result) {
  result_ = result;
  open_ = false;
  captured_ = nullptr;
  dragging_ = false;
}

void Dialog::beginShowing() {
  open_ = true;
  result_ = 0;
  captured_ = nullptr;
  dragging_ = false;
  invalidateAll();
}

Control* Dialog::controlAt(int x, int y) const {
  // Goes backwards because later controls are painted over earlier ones, so the topmost one gets
  // the mouse.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = it->get();
    if (c->visible() && c->acceptsMouse() && c->bounds().contains(x, y)) return c;
  }
  return nullptr;
}

void Dialog::mouseMove(int x, int y) {
  if (dragging_) {
    // The caption stays on the picture, so the dialog can always be dragged back.
    const int nx = std::clamp(left() + x + clientLeft() - dragX_, -width() + 40, kSurfaceWidth - 40);
    // x and y are relative to the dialog's present position, so adding left() and top() gives the
    // pointer on the drawing area. Grabbed at client x 10, dragX_ is 13; with left() 100, a move
    // to client x 15 gives 100 + 15 + 3 - 13 = 105.
    const int ny = std::clamp(top() + y + clientTop() - dragY_, 0, kSurfaceHeight - kClientTop);
    moveTo(nx, ny);
    return;
  }
  if (captured_) captured_->mouseMove(x - captured_->left(), y - captured_->top());
}

void Dialog::mouseButton(MouseButton button, bool down, int x, int y) {
  if (!down) {
    if (dragging_ && button == MouseButton::Left) dragging_ = false;
    if (captured_ && button == capturedButton_) {
      Control* c = captured_;
      // Released before the call, so a mouseUp() that closes the dialog or starts another action
      // finds no press pending.
      captured_ = nullptr;
      c->mouseUp(button, x - c->left(), y - c->top());
    }
    return;
  }
  if (captured_ || dragging_) return;  // one button at a time
  // Client rows -19 to -1 are overlay rows 3 to 21: the bar and the line below it, but not the top
  // frame.
  if (captionBar_ && button == MouseButton::Left && y < 0 && y >= -kCaptionHeight - 1 && x >= 0 &&
      x < clientWidth_) {
    dragging_ = true;
    dragX_ = x + clientLeft();
    dragY_ = y + clientTop();
    return;
  }
  Control* c = controlAt(x, y);
  // A disabled control still swallows the press; it does not fall through to a control beneath.
  if (!c || !c->enabled()) return;
  if (c->canFocus()) setFocus(c, FocusReason::Mouse);
  captured_ = c;
  capturedButton_ = button;
  c->mouseDown(button, x - c->left(), y - c->top());
}

void Dialog::mouseWheel(int steps, int x, int y) {
  if (steps == 0) return;
  Control* c = controlAt(x, y);
  if (c && c->enabled() && c->mouseWheel(steps)) return;
  // The focused control gets the wheel when the one under the pointer did not use it, and is not
  // asked twice when they are the same.
  if (focus_ && focus_->enabled() && focus_ != c) focus_->mouseWheel(steps);
}

void Dialog::key(int key, KeyModifiers mods, bool down) {
  Control* f = focus_ && focus_->enabled() && focus_->visible() ? focus_ : nullptr;
  if (!down) {
    if (f) f->keyUp(key, mods);
    return;
  }
  // A press is offered in turn to the preview, the focused control, and then the dialog's own
  // keys. Releases skip the preview and go only to the focused control.
  if (onKeyPreview && onKeyPreview(key, mods)) return;
  if (f && f->keyDown(key, mods)) return;
  switch (key) {
    case vk::kTab:
      if (!mods.ctrl && !mods.alt) focusNext(mods.shift);
      return;
    case vk::kEnter:
      if (Button* b = activeDefault(); b && b->enabled() && b->visible()) b->click();
      return;
    case vk::kEscape:
      if (cancel_ && cancel_->enabled() && cancel_->visible()) cancel_->click();
      return;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
      // Between push buttons the arrows move the focus, as in a message box.
      if (dynamic_cast<Button*>(f)) {
        const bool backward = key == vk::kLeft || key == vk::kUp;
        const int n = static_cast<int>(controls_.size());
        int at = 0;
        while (at < n && controls_[static_cast<std::size_t>(at)].get() != f) ++at;
        // Stops short of n, so a lone button does not get its own focus again.
        for (int step = 1; step < n; ++step) {
          Control* c = controls_[static_cast<std::size_t>(((at + (backward ? -step : step)) % n + n) % n)].get();
          if (dynamic_cast<Button*>(c) && c->canFocus()) {
            setFocus(c, FocusReason::Keyboard);
            break;
          }
        }
      }
      return;
    default: break;
  }
  // Access letters: with Alt always, plain while the focus is not where letters are typed.
  const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  // Virtual-key codes of letters and digits equal their ASCII capitals and digits. In an edit box
  // a plain S is text, while Alt+S still finds the control whose access key is S.
  if (!letter || mods.ctrl || (!mods.alt && f && f->takesTyping())) return;
  for (const auto& c : controls_)
    if (c->visible() && c->enabled() && c->accessKey() == key) {
      // A control that cannot take the focus is still activated, and the first match in tab order
      // wins.
      if (c->canFocus()) setFocus(c.get(), FocusReason::Keyboard);
      c->activate();
      return;
    }
}

void Dialog::textInput(std::string_view utf8) {
  if (focus_ && focus_->enabled() && focus_->visible()) focus_->textInput(utf8);
}

void Dialog::closeRequest() {
  if (onCloseRequest) {
    onCloseRequest();
    return;
  }
  Button* answer = cancel_ ? cancel_ : default_;
  if (answer && answer->enabled()) answer->click();
  // The click may have closed the dialog already with its own result; this covers a button that
  // did not, a disabled one, or none at all, which gives 0.
  if (open_) close(answer ? answer->modalResult : 0);
}

void Dialog::invalidate(Rect client) {
  client = intersection(client, {0, 0, clientWidth_, clientHeight_});
  if (client.empty()) return;
  // Overlapping areas grow into one: {0, 0, 10, 10} and {5, 5, 20, 20} become {0, 0, 20, 20}. Once
  // eight are held, a new one joins the first, overlapping or not, so the list stays short at the
  // cost of some extra painting.
  for (Rect& r : invalid_)
    if (!intersection(r, client).empty() || invalid_.size() >= 8) {
      r = unionOf(r, client);
      return;
    }
  invalid_.push_back(client);
}

void Dialog::invalidateAll() {
  frameInvalid_ = true;
  invalid_.assign(1, {0, 0, clientWidth_, clientHeight_});
}

// Only records that everything is owed; prepare() does the painting.
void Dialog::paintFresh(Pixmap& /*pixels*/) { invalidateAll(); }

void Dialog::prepare() {
  Pixmap& px = pixels();
  if (frameInvalid_) {
    Painter p(px, text_);
    paintFrame(p);
    frameInvalid_ = false;
    // Marks the four frame strips but not the client area, which paintClient() marks piece by
    // piece. Without a caption bar all four are empty.
    px.markChanged({0, 0, width(), clientTop()});
    px.markChanged({0, 0, clientLeft(), height()});
    px.markChanged({width() - clientLeft(), 0, width(), height()});
    px.markChanged({0, height() - (captionBar_ ? kFrame : 0), width(), height()});
  }
  // Painting may invalidate again (a handler reacting to it); that waits for the next frame.
  const std::vector<Rect> owed = std::move(invalid_);
  // A moved-from vector has no promised contents, so it is emptied before painting can add to it.
  invalid_.clear();
  for (const Rect& r : owed) paintClient(r);
}

Rect Dialog::captionTextRoom() const {
  return {kFrame + 3, kFrame, width() - kFrame - 3, kFrame + kCaptionHeight};
}

void Dialog::paintFrame(Painter& p) {
  if (!captionBar_) return;
  const Rect all{0, 0, width(), height()};
  p.fill({0, 0, width(), kClientTop}, classic::kFace);
  p.fill({0, 0, kFrame, height()}, classic::kFace);
  p.fill({width() - kFrame, 0, width(), height()}, classic::kFace);
  p.fill({0, height() - kFrame, width(), height()}, classic::kFace);
  classic::raisedWindow(p, all);
  const Rect bar{kFrame, kFrame, width() - kFrame, kFrame + kCaptionHeight};
  classic::captionGradient(p, bar);
  const int textHeight = p.measure(captionFont, caption_).height;
  Painter inBar = p.within(captionTextRoom());
  inBar.text(0, (kCaptionHeight - textHeight) / 2, captionFont, classic::kCaptionText, caption_);
}

void Dialog::paintClient(Rect client) {
  Pixmap& px = pixels();
  const Rect target = client.moved(clientLeft(), clientTop());
  // The origin is the client area's corner, but drawing is clipped to the owed part, so a control
  // that only touches it is painted whole and changed just there.
  Painter base = Painter(px, text_).within({clientLeft(), clientTop(), clientLeft() + clientWidth_,
                                            clientTop() + clientHeight_})
                     .clippedTo(client);
  base.fill(client, classic::kFace);
  for (const auto& c : controls_) {
    if (!c->visible() || intersection(c->bounds(), client).empty()) continue;
    Painter p = base.within(c->bounds());
    c->paint(p);
  }
  px.markChanged(target);
}

Rgb Dialog::clientPixel(int x, int y) {
  prepare();
  const int px = x + clientLeft(), py = y + clientTop();
  const Pixmap& pm = pixels();
  // Negative client positions are valid as long as they fall on the frame or caption; outside the
  // overlay the result is a default Rgb.
  if (px < 0 || py < 0 || px >= pm.width() || py >= pm.height()) return {};
  const std::uint16_t c = pm.pixel(px, py);
  return {red565(c), green565(c), blue565(c)};
}

// --- modal showing ---------------------------------------------------------------------------

namespace {

// Input of the host in drawing-area pixels, handed to the dialog in its client pixels.
class DialogInput : public EventSink {
 public:
  explicit DialogInput(Dialog& dialog) : dialog_(dialog) {}
  void onMouseMove(int x, int y) override { dialog_.mouseMove(clientX(x), clientY(y)); }
  void onMouseButton(MouseButton button, bool down, int x, int y, MouseButtons /*held*/) override {
    dialog_.mouseButton(button, down, clientX(x), clientY(y));
  }
  void onMouseWheel(int steps, int x, int y) override { dialog_.mouseWheel(steps, clientX(x), clientY(y)); }
  void onKey(int key, KeyModifiers mods, bool down) override { dialog_.key(key, mods, down); }
  void onTextInput(std::string_view utf8) override { dialog_.textInput(utf8); }
  void onCloseRequest() override { dialog_.closeRequest(); }
  void onPadButton(PadButton button, bool down) override {
    if (const int key = widgetKeyOf(button); key != 0) dialog_.key(key, {}, down);
  }

 private:
  // Reads the dialog's position at each event, so the shift stays right while the dialog is
  // dragged.
  int clientX(int x) const { return x - dialog_.left() - dialog_.clientLeft(); }
  int clientY(int y) const { return y - dialog_.top() - dialog_.clientTop(); }
  Dialog& dialog_;
};

}  // namespace

int runModal(Host& host, Dialog& dialog, EventSink& game) {
  dialog.centreOn({0, 0, kSurfaceWidth, kSurfaceHeight});
  // A dialog taller than the drawing area would be centred with its caption above the top edge.
  if (dialog.top() < 0) dialog.moveTo(dialog.left(), 0);
  Host* const previousHost = dialog.host();
  dialog.setHost(&host);
  dialog.beginShowing();
  // The focus stays where it was between showings, and is given again (an edit box selects
  // its text); a dialog shown for the first time starts at its first tab stop.
  Control* focus = dialog.focusedControl();
  if (!focus || !focus->canFocus()) {
    // Clearing first makes focusNext() start from the top of the tab order rather than after the
    // old control.
    dialog.setFocus(nullptr);
    dialog.focusNext(false);
  } else {
    dialog.setFocus(focus, FocusReason::Code);
  }
  if (dialog.onShow) dialog.onShow();
  DialogInput input(dialog);
  host.showOverlay(dialog);
  host.pushModalInput(input);
  // onShow may already have closed the dialog; then the loop is skipped and that result stands.
  if (dialog.isOpen()) host.run(game, [&] { return !dialog.isOpen(); });
  host.popModalInput(input);
  host.hideOverlay(dialog);
  if (dialog.isOpen()) dialog.close(0);  // the program is quitting
  dialog.setHost(previousHost);
  dialog.releasePixels();
  if (dialog.onClose) dialog.onClose();
  // Read after onClose, so a close() with another result in that handler still counts.
  return dialog.result();
}

}  // namespace tavo

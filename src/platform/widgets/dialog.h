#pragma once
// Dialogs: a form with a caption bar (or none) holding controls at positions in its client
// area, drawn in the classic look into an overlay of its own, with the focus, the tab order,
// the default and cancel buttons and modal showing over the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/widgets/classic_look.h"
#include "platform/widgets/overlay.h"

namespace tavo {

class Dialog;
class Button;

// How a control came by the focus: an edit box selects its whole text unless it was a click.
enum class FocusReason { Code, Keyboard, Mouse };

// A text a control shows, in its font, and the room it has there, in the control's pixels: the
// whole text must fit in it, in every language.
struct ShownText {
  std::string text;
  FontSpec font;
  Rect room;
};

class Control {
 public:
  explicit Control(Rect bounds) : bounds_(bounds) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // In client pixels of the dialog.
  Rect bounds() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int right() const { return bounds_.right; }
  int bottom() const { return bounds_.bottom; }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  void setBounds(Rect bounds);

  // Disabled controls are drawn greyed and ignore all input.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Kinds that never take the focus ignore it.
  bool tabStop = true;
  bool canFocus() const { return acceptsFocus() && tabStop && enabled_ && visible_; }
  bool focused() const;

  // The dialog's font unless the control has its own.
  const FontSpec& font() const;
  void setFont(FontSpec font);

  Dialog* dialog() const { return dialog_; }
  // Has the control painted again before the next frame.
  void invalidate();
  // Every text it shows with its room.
  virtual std::vector<ShownText> shownTexts() const { return {}; }

 protected:
  friend class Dialog;

  // Paints with the origin at the control's top-left corner, clipped to its bounds, over the
  // dialog's face colour.
  virtual void paint(Painter& p) = 0;
  virtual void attached() {}  // the control now belongs to a dialog
  virtual void fontChanged() {}
  virtual bool acceptsFocus() const { return false; }
  virtual bool acceptsMouse() const { return acceptsFocus(); }
  // Mouse input in the control's own pixels; after a press the control gets the moves and the
  // release of that button wherever the pointer goes.
  virtual void mouseDown(MouseButton /*button*/, int /*x*/, int /*y*/) {}
  virtual void mouseMove(int /*x*/, int /*y*/) {}
  virtual void mouseUp(MouseButton /*button*/, int /*x*/, int /*y*/) {}
  virtual bool mouseWheel(int /*steps*/) { return false; }
  // True when the control used the key.
  virtual bool keyDown(int /*key*/, KeyModifiers /*mods*/) { return false; }
  virtual void keyUp(int /*key*/, KeyModifiers /*mods*/) {}
  virtual void textInput(std::string_view /*utf8*/) {}
  virtual void focusChanged(bool /*gained*/, FocusReason /*reason*/) { invalidate(); }
  // Plain letters typed into it are text rather than access keys.
  virtual bool takesTyping() const { return false; }
  // The virtual-key code of its access letter, and what pressing it does.
  virtual int accessKey() const { return 0; }
  virtual void activate() {}

  TextRenderer& textRenderer() const;

 private:
  Dialog* dialog_ = nullptr;
  Rect bounds_;
  bool enabled_ = true;
  bool visible_ = true;
  std::optional<FontSpec> font_;
};

class Dialog : public Overlay {
 public:
  // The frame around the client area when there is a caption bar.
  static constexpr int kFrame = 3;
  static constexpr int kCaptionHeight = 18;
  static constexpr int kClientTop = kFrame + kCaptionHeight + 1;

  // With a caption bar (and the dialog frame); the client size is exactly as given.
  Dialog(TextRenderer& text, std::string caption, int clientWidth, int clientHeight);
  // Without frame or caption: the whole overlay is client area.
  Dialog(TextRenderer& text, int clientWidth, int clientHeight);
  ~Dialog() override;

  // The font of controls that have none of their own.
  FontSpec font{"Tahoma", 11, false};
  FontSpec captionFont{"Tahoma", 13, true};

  // Adds a control, last in the tab order and on top of the others; the dialog owns it.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Control, T>);
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *control;
    adopt(std::move(control));
    return ref;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  // Where the caption's text is drawn in the caption bar, in the dialog's pixels.
  Rect captionTextRoom() const;
  bool hasCaptionBar() const { return captionBar_; }
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  void setClientSize(int width, int height);
  // Where the client area's (0, 0) lies in the overlay.
  int clientLeft() const { return captionBar_ ? kFrame : 0; }
  int clientTop() const { return captionBar_ ? kClientTop : 0; }
  // Centred on an area of the drawing area (halves truncated toward zero).
  void centreOn(Rect area);

  Control* focusedControl() const { return focus_; }
  // A control that cannot take the focus leaves it where it is.
  void setFocus(Control* control, FocusReason reason = FocusReason::Code);
  void focusNext(bool backward);
  // Enter presses the focused button, else the default button; Escape presses the cancel
  // button. The close request presses the cancel button, else the default one.
  void setDefaultButton(Button* button);
  Button* defaultButton() const { return default_; }
  void setCancelButton(Button* button) { cancel_ = button; }
  Button* cancelButton() const { return cancel_; }
  // The button drawn with the default frame now.
  Button* activeDefault() const;

  bool isOpen() const { return open_; }
  void close(int result = 0);
  int result() const { return result_; }
  std::function<void()> onShow;   // when shown, before the first frame shows it
  std::function<void()> onClose;  // after it left the screen, however it was closed
  // Sees each key press first; true when it used the key.
  std::function<bool(int key, KeyModifiers mods)> onKeyPreview;
  // Replaces the standard answer to the window's close request.
  std::function<void()> onCloseRequest;

  // Input in client pixels (the caption bar lies above 0).
  void mouseMove(int x, int y);
  void mouseButton(MouseButton button, bool down, int x, int y);
  void mouseWheel(int steps, int x, int y);
  void key(int key, KeyModifiers mods, bool down);
  void textInput(std::string_view utf8);
  void closeRequest();

  // The host it is shown on (for the clipboard), set while it runs modally.
  Host* host() const { return host_; }
  void setHost(Host* host) { host_ = host; }

  void invalidate(Rect client);
  void invalidateAll();
  void prepare() override;
  TextRenderer& text() { return text_; }
  // The colour the player sees at a client pixel (painting what is owed first).
  Rgb clientPixel(int x, int y);

  // Used by runModal.
  void beginShowing();

 protected:
  void paintFresh(Pixmap& pixels) override;

 private:
  void adopt(std::unique_ptr<Control> control);
  void paintFrame(Painter& p);
  void paintClient(Rect client);
  Control* controlAt(int x, int y) const;
  void controlChanged(Control& control, Rect oldBounds);
  void focusLost(Control& control);
  friend class Control;

  TextRenderer& text_;
  std::string caption_;
  bool captionBar_ = true;
  int clientWidth_ = 0, clientHeight_ = 0;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Button* default_ = nullptr;
  Button* cancel_ = nullptr;
  Control* captured_ = nullptr;
  MouseButton capturedButton_ = MouseButton::Left;
  bool dragging_ = false;
  int dragX_ = 0, dragY_ = 0;
  bool open_ = false;
  int result_ = 0;
  Host* host_ = nullptr;
  bool frameInvalid_ = true;
  std::vector<Rect> invalid_;  // client rectangles owed a repaint
};

// Shows the dialog centred on the drawing area over the game and runs the host's event loop
// until it closes: the game's frame and window timers keep firing (and it keeps seeing where
// the pointer moves), while mouse buttons, the wheel, keys, text and the close request go to the
// dialog. Returns the dialog's result.
int runModal(Host& host, Dialog& dialog, EventSink& game);

}  // namespace tavo

#pragma once
// The controls of the dialogs: labels, static texts, push buttons, check boxes, radio groups,
// track bars, paint boxes, panels and pictures (the edit box has a header of its own).
// Setting a check box, a radio group or a track bar from code runs its handler exactly when
// the value actually changes, as a change by the player does.
#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/widgets/dialog.h"

namespace tavo {

enum class Align { Left, Centre, Right };

// Text on the dialog's face. Given an empty size it takes the size of its text.
class Label : public Control {
 public:
  Label(Rect bounds, std::string text, Align align = Align::Left);
  const std::string& text() const { return text_; }
  void setText(std::string text);
  Align align() const { return align_; }
  // Sized to its text when made with an empty size.
  bool sizesItself() const { return autoSize_; }
  std::vector<ShownText> shownTexts() const override;

 protected:
  void paint(Painter& p) override;
  void attached() override { fitToText(); }
  void fontChanged() override { fitToText(); }

 private:
  void fitToText();
  std::string text_;
  Align align_;
  bool autoSize_;
};

// Text in a box with the soft (one-pixel sunken) bevel.
class StaticText : public Control {
 public:
  StaticText(Rect bounds, std::string text = {}, Align align = Align::Centre);
  const std::string& text() const { return text_; }
  void setText(std::string text);
  std::vector<ShownText> shownTexts() const override;

 protected:
  void paint(Painter& p) override;

 private:
  std::string text_;
  Align align_;
};

// A control pressed with the left button or Space that acts when the button is released over it
// or Space is released: the push button and the check box.
class PressableControl : public Control {
 public:
  using Control::Control;
  bool isPressed() const { return (tracking_ && inside_) || spaceDown_; }

 protected:
  // What a press does once it is released.
  virtual void act() = 0;
  bool acceptsFocus() const override { return true; }
  void mouseDown(MouseButton button, int x, int y) override;
  void mouseMove(int x, int y) override;
  void mouseUp(MouseButton button, int x, int y) override;
  bool keyDown(int key, KeyModifiers mods) override;
  void keyUp(int key, KeyModifiers mods) override;
  void focusChanged(bool gained, FocusReason reason) override;

 private:
  bool tracking_ = false;  // the left button went down on it and is still held
  bool inside_ = false;
  bool spaceDown_ = false;
};

class Button : public PressableControl {
 public:
  // The caption may mark an access letter: "&Tak".
  Button(Rect bounds, std::string caption);
  void setCaption(std::string caption);
  const std::string& caption() const { return caption_.text; }
  // Inside the bevel and the default frame.
  std::vector<ShownText> shownTexts() const override;

  std::function<void()> onClick;
  // Non-zero: a click closes the dialog with this result (after onClick).
  int modalResult = 0;
  // As a click of the player: nothing when disabled.
  void click();

 protected:
  void paint(Painter& p) override;
  void act() override { click(); }
  int accessKey() const override { return caption_.key; }
  void activate() override { click(); }

 private:
  classic::Mnemonic caption_;
};

class CheckBox : public PressableControl {
 public:
  CheckBox(Rect bounds, std::string caption, bool checked = false);
  bool checked() const { return checked_; }
  // Runs onClick when the state changes.
  void setChecked(bool checked);
  std::function<void()> onClick;
  std::vector<ShownText> shownTexts() const override;

 protected:
  void paint(Painter& p) override;
  void act() override { setChecked(!checked_); }
  int accessKey() const override { return caption_.key; }
  void activate() override { setChecked(!checked_); }

 private:
  classic::Mnemonic caption_;
  bool checked_;
};

// A frame with a caption around radio buttons in one column; one item (or none) is selected.
class RadioGroup : public Control {
 public:
  RadioGroup(Rect bounds, std::string caption, std::vector<std::string> items);
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int itemIndex() const { return index_; }
  // Runs onClick when the selection changes. Indices past the last item select the last one;
  // negative ones select none.
  void setItemIndex(int index);
  std::function<void()> onClick;
  // Where item i lies, in the control's pixels.
  Rect itemRect(int index) const;
  // The caption on the frame and each item beside its button.
  std::vector<ShownText> shownTexts() const override;

 protected:
  void paint(Painter& p) override;
  bool acceptsFocus() const override { return !items_.empty(); }
  void mouseDown(MouseButton button, int x, int y) override;
  void mouseMove(int x, int y) override;
  void mouseUp(MouseButton button, int x, int y) override;
  bool keyDown(int key, KeyModifiers mods) override;

 private:
  int itemAt(int x, int y) const;
  std::string caption_;
  std::vector<std::string> items_;
  int index_ = -1;
  int pressed_ = -1;  // the item the left button went down on
  bool inside_ = false;
};

enum class Orientation { Horizontal, Vertical };
enum class TickMarks { EveryPosition, BothEnds, None };

// A slider over a range min..max; a horizontal bar has its tick marks below, a vertical one to
// the right, and its smallest position at the top. Disabled, its channel and ticks are grey with
// a white emboss and its thumb is dithered.
class TrackBar : public Control {
 public:
  explicit TrackBar(Rect bounds, Orientation orientation = Orientation::Horizontal);
  int min() const { return min_; }
  int max() const { return max_; }
  int position() const { return position_; }
  // A maximum below the minimum becomes the minimum. A range that moves the position clamps it
  // and runs onChange.
  void setRange(int min, int max);
  void setMin(int min) { setRange(min, max_ < min ? min : max_); }
  void setMax(int max) { setRange(min_ > max ? max : min_, max); }
  // Clamped into the range; runs onChange when the position changes.
  void setPosition(int position);
  int pageSize() const { return pageSize_; }
  void setPageSize(int size) { pageSize_ = size < 1 ? 1 : size; }
  TickMarks tickMarks() const { return ticks_; }
  void setTickMarks(TickMarks ticks);
  Orientation orientation() const { return orientation_; }
  std::function<void()> onChange;

  // Geometry in the control's pixels: where the thumb's middle lies for a position, the
  // position nearest to a point along the bar, and the thumb.
  int thumbCentre(int position) const;
  int positionAt(int along) const;
  Rect thumbRect() const;
  // The tick marks drawn, one rectangle each, inside the control.
  std::vector<Rect> tickRects() const;

 protected:
  void paint(Painter& p) override;
  bool acceptsFocus() const override { return true; }
  void mouseDown(MouseButton button, int x, int y) override;
  void mouseMove(int x, int y) override;
  void mouseUp(MouseButton button, int x, int y) override;
  bool mouseWheel(int steps) override;
  bool keyDown(int key, KeyModifiers mods) override;

 private:
  int length() const;  // extent along the bar
  int firstCentre() const;
  int lastCentre() const;
  void moveBy(long long delta);
  Orientation orientation_;
  TickMarks ticks_ = TickMarks::EveryPosition;
  int min_ = 0, max_ = 10, position_ = 0, pageSize_ = 1;
  bool dragging_ = false;
  int grab_ = 0;  // pointer offset from the thumb's middle while dragging
};

// An area the dialog's owner paints: the painter's origin is the box's top-left corner and it
// is clipped to the box.
class PaintBox : public Control {
 public:
  explicit PaintBox(Rect bounds) : Control(bounds) {}
  std::function<void(Painter& p)> onPaint;
  std::function<void(MouseButton button, int x, int y)> onMouseDown;
  void repaint() { invalidate(); }

 protected:
  void paint(Painter& p) override;
  bool acceptsMouse() const override { return true; }
  void mouseDown(MouseButton button, int x, int y) override;
};

// A face-coloured panel with the raised one-pixel bevel.
class Panel : public Control {
 public:
  explicit Panel(Rect bounds) : Control(bounds) {}

 protected:
  void paint(Painter& p) override;
};

// Shows a picture at its top-left corner; given an empty size it takes the picture's size.
class PictureView : public Control {
 public:
  PictureView(Rect bounds, Picture picture = {});
  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);
  std::function<void(MouseButton button, int x, int y)> onMouseDown;

 protected:
  void paint(Painter& p) override;
  bool acceptsMouse() const override { return true; }
  void mouseDown(MouseButton button, int x, int y) override;

 private:
  Picture picture_;
  bool autoSize_;
};

}  // namespace tavo

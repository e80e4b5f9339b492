/*
 * Paints the dialog controls and turns mouse, wheel and key input into changes of their state.
 * Input methods alter a few fields and call invalidate(); the paint methods later draw from those
 * fields, working in pixels that start at the control's own corner. The state is updated before a
 * handler runs, so a handler reads the new value, and handlers are copied first so they may
 * replace themselves. Measured text and shared geometry helpers keep drawing, hit testing and
 * shownTexts() in step.
 */
#include "platform/widgets/controls.h"

#include <algorithm>

namespace tavo {

namespace {

Rect inset(Rect r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Gives the x where text starts inside an area. Centring text 31 wide in an area of 100 that
// starts at 1 gives 1 + 69 / 2 = 35. Text wider than its area gets a start left of it when centred
// or right-aligned, so callers that must keep their border clip as well.
int alignedX(Align align, int areaLeft, int areaWidth, int textWidth) {
  switch (align) {
    case Align::Left: return areaLeft;
    case Align::Centre: return areaLeft + (areaWidth - textWidth) / 2;
    case Align::Right: return areaLeft + areaWidth - textWidth;
  }
  // Reached only if align holds none of the three enumerators.
  return areaLeft;
}

}  // namespace

// --- Label -------------------------------------------------------------------------------------

Label::Label(Rect bounds, std::string text, Align align)
    : Control(bounds), text_(std::move(text)), align_(align), autoSize_(bounds.empty()) {
  tabStop = false;
}

// Keeps the top-left corner and moves the right and bottom edges to the measured text. A label
// without a dialog is left as it is; attached() and fontChanged() call this again, so the size
// follows once there is a dialog and whenever its font changes.
void Label::fitToText() {
  if (!autoSize_ || !dialog()) return;
  const TextExtent e = textRenderer().measure(font(), text_);
  setBounds({left(), top(), left() + e.width, top() + e.height});
}

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Asked for while the label still has its old bounds, since fitToText() may shrink them.
  invalidate();
  fitToText();
}

std::vector<ShownText> Label::shownTexts() const { return {{text_, font(), {0, 0, width(), height()}}}; }

void Label::paint(Painter& p) {
  const int w = p.measure(font(), text_).width;
  classic::text(p, alignedX(align_, 0, width(), w), 0, font(), text_, enabled());
}

// --- StaticText --------------------------------------------------------------------------------

StaticText::StaticText(Rect bounds, std::string text, Align align)
    : Control(bounds), text_(std::move(text)), align_(align) {
  tabStop = false;
}

void StaticText::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

std::vector<ShownText> StaticText::shownTexts() const { return {{text_, font(), inset({0, 0, width(), height()}, 1)}}; }

void StaticText::paint(Painter& p) {
  const Rect all{0, 0, width(), height()};
  // Shadow first and highlight second gives the sunken look; Panel passes the same two colours the
  // other way round to look raised.
  classic::edge(p, all, classic::kShadow, classic::kHighlight);
  const TextExtent e = p.measure(font(), text_);
  // Long text is cut at the one-pixel bevel instead of being drawn over it. The 1 and width() - 2
  // on the next line describe the same inner area.
  Painter inside = p.clippedTo(inset(all, 1));
  classic::text(inside, alignedX(align_, 1, width() - 2, e.width), (height() - e.height) / 2, font(), text_,
                enabled());
}

// --- PressableControl -------------------------------------------------------------------------

void PressableControl::mouseDown(MouseButton button, int /*x*/, int /*y*/) {
  if (button != MouseButton::Left) return;
  // A press starts with the pointer inside, so isPressed() holds at once, without waiting for a
  // move.
  tracking_ = inside_ = true;
  invalidate();
}

// Sliding off the control lifts it and sliding back presses it again, because tracking_ stays set
// until the button is released. Only a crossing of the border asks for a repaint.
void PressableControl::mouseMove(int x, int y) {
  if (!tracking_) return;
  const bool in = Rect{0, 0, width(), height()}.contains(x, y);
  if (in != inside_) {
    inside_ = in;
    invalidate();
  }
}

void PressableControl::mouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !tracking_) return;
  // Cleared before act(), whose handler can run for long or close the dialog: by then the mouse
  // press is over and a second release does nothing. The release point is tested afresh rather
  // than taken from inside_, so it counts even when no move came before it.
  tracking_ = false;
  invalidate();
  if (Rect{0, 0, width(), height()}.contains(x, y)) act();
}

// Only plain Space presses the control; with Ctrl or Alt it is left to others. Repeats of a held
// key are consumed too but change nothing, as the action waits for keyUp().
bool PressableControl::keyDown(int key, KeyModifiers mods) {
  if (key != vk::kSpace || mods.ctrl || mods.alt) return false;
  if (!spaceDown_) {
    spaceDown_ = true;
    invalidate();
  }
  return true;
}

void PressableControl::keyUp(int key, KeyModifiers /*mods*/) {
  // A release counts only if its press was seen here, so Space pressed elsewhere and let go after
  // the focus arrived does not act.
  if (key != vk::kSpace || !spaceDown_) return;
  spaceDown_ = false;
  invalidate();
  act();
}

void PressableControl::focusChanged(bool gained, FocusReason /*reason*/) {
  // Losing the focus gives up a Space press without acting. The mouse press is kept apart in
  // tracking_ and is not touched.
  if (!gained) spaceDown_ = false;
  invalidate();
}

// --- Button ------------------------------------------------------------------------------------

Button::Button(Rect bounds, std::string caption) : PressableControl(bounds), caption_(classic::parseMnemonic(caption)) {}

void Button::setCaption(std::string caption) {
  caption_ = classic::parseMnemonic(caption);
  invalidate();
}

// The common end of a released press, the access key and a call from code. After the handler has
// run only the locals are used, so the button itself need not survive it; the dialog must, if the
// result is non-zero.
void Button::click() {
  if (!enabled()) return;
  Dialog* owner = dialog();
  // Read before the handler: a modalResult set inside onClick counts from the next click on.
  const int result = modalResult;
  // A copy: the handler may replace itself.
  if (const std::function<void()> handler = onClick) handler();
  if (result != 0 && owner) owner->close(result);
}

// The 3 is the one-pixel default frame plus the 2 pixels of bevel that paint() keeps clear of the
// caption.
std::vector<ShownText> Button::shownTexts() const { return {{caption_.text, font(), inset({0, 0, width(), height()}, 3)}}; }

void Button::paint(Painter& p) {
  Rect r{0, 0, width(), height()};
  const bool isDefault = dialog() && dialog()->activeDefault() == this;
  const bool down = isPressed();
  // The frame takes the outermost pixel, so the bevel drawn next has to shrink by one on each side
  // to leave it visible.
  if (isDefault || down) {
    p.frame(r, classic::kDarkShadow);
    r = inset(r, 1);
  }
  if (down)
    classic::pressedButton(p, r);
  else
    classic::raisedButton(p, r);
  const TextExtent e = p.measure(font(), caption_.text);
  // A pressed caption moves one pixel right and down with the face.
  const int shift = down ? 1 : 0;
  Painter inside = p.clippedTo(inset(r, 2));
  classic::mnemonicText(inside, (width() - e.width) / 2 + shift, (height() - e.height) / 2 + shift, font(), caption_,
                        enabled());
  if (focused()) classic::focusRect(p, inset({0, 0, width(), height()}, 4));
}

// --- CheckBox ----------------------------------------------------------------------------------

CheckBox::CheckBox(Rect bounds, std::string caption, bool checked)
    : PressableControl(bounds), caption_(classic::parseMnemonic(caption)), checked_(checked) {}

// Setting the value it already has does nothing, which also ends the recursion when a handler sets
// the box to its current state.
void CheckBox::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  invalidate();
  if (const std::function<void()> handler = onClick) handler();
}

std::vector<ShownText> CheckBox::shownTexts() const {
  // Starts where paint() puts the caption, 4 pixels after the box.
  return {{caption_.text, font(), {classic::kCheckBoxSize + 4, 0, width(), height()}}};
}

void CheckBox::paint(Painter& p) {
  classic::checkBox(p, 0, (height() - classic::kCheckBoxSize) / 2, checked_, enabled(), isPressed());
  const TextExtent e = p.measure(font(), caption_.text);
  const int tx = classic::kCheckBoxSize + 4, ty = (height() - e.height) / 2;
  classic::mnemonicText(p, tx, ty, font(), caption_, enabled());
  // One pixel wider than the text on either side, but cut at the control's right and bottom edges
  // for captions that do not fit.
  if (focused()) classic::focusRect(p, {tx - 1, ty, std::min(tx + e.width + 1, width()), std::min(ty + e.height, height())});
}

// --- RadioGroup --------------------------------------------------------------------------------

RadioGroup::RadioGroup(Rect bounds, std::string caption, std::vector<std::string> items)
    : Control(bounds), caption_(std::move(caption)), items_(std::move(items)) {}

// The order of the two limits matters for an empty group: there index 0 is not below count() and
// becomes count() - 1, which is -1, none. With three items 7 becomes 2 and -5 becomes -1.
void RadioGroup::setItemIndex(int index) {
  if (index < 0) index = -1;
  if (index >= count()) index = count() - 1;
  if (index == index_) return;
  index_ = index;
  invalidate();
  if (const std::function<void()> handler = onClick) handler();
}

// The items share the height under the caption evenly, the spare pixels split above and below.
Rect RadioGroup::itemRect(int index) const {
  // Also keeps an empty group away from the divisions by count() below.
  if (index < 0 || index >= count()) return {};
  // Without a dialog the font's nominal height stands in for the measured one, so the rectangle
  // may shift slightly once the group is attached.
  const int textHeight = dialog() ? textRenderer().measure(font(), "Ag").height : font().height;
  const int spare = std::max(height() - textHeight - 5, 0);
  const int itemHeight = spare / count();
  // For example a height of 85 and text 13 high leave 67 spare: four items get 16 each, and of the
  // 3 pixels over, one goes above. Item 0 then covers rows 15 to 30 and the last one ends before
  // row 79.
  const int top = textHeight + 1 + (spare % count()) / 2;
  // The right edge never falls left of 8, so a very narrow group gives empty rectangles and not
  // inverted ones.
  return {8, top + index * itemHeight, std::max(8, width() - 2), top + (index + 1) * itemHeight};
}

// Returns -1 for points on the caption, the frame or the spare pixels.
int RadioGroup::itemAt(int x, int y) const {
  for (int i = 0; i < count(); ++i)
    if (itemRect(i).contains(x, y)) return i;
  return -1;
}

void RadioGroup::mouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  // A press beside the items leaves pressed_ at -1, and the moves and release that follow are then
  // ignored.
  pressed_ = itemAt(x, y);
  inside_ = pressed_ >= 0;
  if (pressed_ >= 0) invalidate();
}

void RadioGroup::mouseMove(int x, int y) {
  if (pressed_ < 0) return;
  const bool in = itemAt(x, y) == pressed_;
  if (in != inside_) {
    inside_ = in;
    invalidate();
  }
}

void RadioGroup::mouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || pressed_ < 0) return;
  // Kept in a local because pressed_ is cleared before setItemIndex() can run onClick. The item is
  // chosen only if the button is released over the one it went down on; releasing on the item
  // already selected runs no handler.
  const int item = pressed_;
  pressed_ = -1;
  invalidate();
  if (itemAt(x, y) == item) setItemIndex(item);
}

// The arrows wrap: of three items, Up from 0 goes to 2 and Down from 2 goes to 0. With nothing
// selected, Up takes the last and Down the first. An empty group leaves the keys unhandled, which
// also keeps these sums away from a count of zero.
bool RadioGroup::keyDown(int key, KeyModifiers mods) {
  if (mods.ctrl || mods.alt || items_.empty()) return false;
  switch (key) {
    case vk::kUp:
    case vk::kLeft: setItemIndex(index_ <= 0 ? count() - 1 : index_ - 1); return true;
    case vk::kDown:
    case vk::kRight: setItemIndex(index_ < 0 || index_ >= count() - 1 ? 0 : index_ + 1); return true;
    case vk::kHome: setItemIndex(0); return true;
    case vk::kEnd: setItemIndex(count() - 1); return true;
    default: return false;
  }
}

std::vector<ShownText> RadioGroup::shownTexts() const {
  // The same choice of height as in itemRect(), so the caption's area ends just above the first
  // item.
  const int captionHeight = dialog() ? textRenderer().measure(font(), "Ag").height : font().height;
  std::vector<ShownText> shown{{caption_, font(), {8, 0, width() - 2, captionHeight}}};
  for (int i = 0; i < count(); ++i) {
    const Rect r = itemRect(i);
    shown.push_back({items_[static_cast<std::size_t>(i)], font(), {r.left + classic::kRadioSize + 4, r.top, r.right, r.bottom}});
  }
  return shown;
}

void RadioGroup::paint(Painter& p) {
  const TextExtent caption = p.measure(font(), caption_);
  // The frame's top line runs through the middle of the caption; the fill below then opens a gap
  // in it, from 2 pixels before the text to 2 after.
  classic::etchedFrame(p, {0, caption.height / 2, width(), height()});
  if (!caption_.empty()) {
    p.fill({6, 0, std::min(8 + caption.width + 2, width() - 2), caption.height}, classic::kFace);
    classic::text(p, 8, 0, font(), caption_, enabled());
  }
  // With no selection the first item shows the focus, though index_ stays -1 until a key or click
  // chooses one.
  const int focusItem = index_ >= 0 ? index_ : 0;
  for (int i = 0; i < count(); ++i) {
    const Rect r = itemRect(i);
    // Each item draws only inside its own rectangle, so a long or tall text cannot run into its
    // neighbours or the frame.
    Painter item = p.clippedTo(r);
    classic::radioButton(item, r.left, r.top + (r.height() - classic::kRadioSize) / 2, i == index_, enabled(),
                         i == pressed_ && inside_);
    const TextExtent e = p.measure(font(), items_[static_cast<std::size_t>(i)]);
    const int tx = r.left + classic::kRadioSize + 4, ty = r.top + (r.height() - e.height) / 2;
    classic::text(item, tx, ty, font(), items_[static_cast<std::size_t>(i)], enabled());
    if (focused() && i == focusItem)
      classic::focusRect(item, {tx - 1, ty, std::min(tx + e.width + 1, r.right), ty + e.height});
  }
}

// --- TrackBar ----------------------------------------------------------------------------------

namespace {
constexpr int kThumbHalf = 5;       // the thumb is 11 pixels across the way it moves
constexpr int kThumbDepth = 19;     // and this long across the bar
constexpr int kThumbOffset = 1;     // from the bar's top (or left) edge
constexpr int kChannelDepth = 4;
constexpr int kTickGap = 1;         // between the thumb's tip and the tick marks
constexpr int kTickLength = 3;      // so a bar 25 pixels deep keeps its bottom row clear

// The thumb of a bar with ticks below, pointing down: W light edge, L inner light, F face,
// S shadow, K dark edge.
constexpr const char* kPointedThumb[kThumbDepth] = {
    "WWWWWWWWWWK", "WLLLLLLLLSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK",
    "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK",
    ".WLFFFFFSK.", "..WLFFFSK..", "...WLFSK...", "....WSK....", ".....K....."};
// The thumb without a tip, for a bar that shows no ticks. Both shapes must stay 19 rows of 11
// letters, as paint() indexes them by those sizes.
constexpr const char* kFlatThumb[kThumbDepth] = {
    "WWWWWWWWWWK", "WLLLLLLLLSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK",
    "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK",
    "WLFFFFFFFSK", "WLFFFFFFFSK", "WLFFFFFFFSK", "WSSSSSSSSSK", "KKKKKKKKKKK"};
}  // namespace

TrackBar::TrackBar(Rect bounds, Orientation orientation) : Control(bounds), orientation_(orientation) {}

void TrackBar::setRange(int min, int max) {
  if (max < min) max = min;
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  invalidate();
  // The new limits are stored first, so the handler sees a range and a position that agree. A
  // position of 10 in a range cut to 0..5 becomes 5 and runs onChange; a position still in range
  // stays and runs nothing.
  const int clamped = std::clamp(position_, min_, max_);
  if (clamped != position_) {
    position_ = clamped;
    if (const std::function<void()> handler = onChange) handler();
  }
}

void TrackBar::setPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  invalidate();
  if (const std::function<void()> handler = onChange) handler();
}

void TrackBar::setTickMarks(TickMarks ticks) {
  ticks_ = ticks;
  invalidate();
}

int TrackBar::length() const { return orientation_ == Orientation::Horizontal ? width() : height(); }
// The thumb's middle travels from 8 to length() - 9: on a bar 150 long from 8 to 141, which leaves
// 3 pixels free beyond the thumb at either end. On a bar too short for that both centres coincide
// and the thumb stands still.
int TrackBar::firstCentre() const { return std::min(kThumbHalf + 3, length() / 2); }
int TrackBar::lastCentre() const { return std::max(firstCentre(), length() - kThumbHalf - 4); }

// Maps a position to a pixel, rounding to the nearest by adding half the span. In 0..10 on a bar
// 150 long, position 3 gives (3 * 133 + 5) / 10 = 40, so the centre is 48. The sums are 64-bit
// because max_ - min_ may not fit an int.
int TrackBar::thumbCentre(int position) const {
  const long long span = static_cast<long long>(max_) - min_;
  const long long offset = static_cast<long long>(std::clamp(position, min_, max_)) - min_;
  if (span == 0) return firstCentre();
  const long long pixels = lastCentre() - firstCentre();
  return firstCentre() + static_cast<int>((offset * pixels + span / 2) / span);
}

// The inverse of thumbCentre(): on the same bar point 48 gives (40 * 10 + 66) / 133 = 3. Points
// beyond the ends count as the ends. Where the range has more positions than the bar has pixels, a
// drag cannot reach all of them.
int TrackBar::positionAt(int along) const {
  const long long span = static_cast<long long>(max_) - min_;
  const long long pixels = lastCentre() - firstCentre();
  // Nothing to divide by on a bar without travel, so such a bar answers with its minimum.
  if (pixels <= 0 || span == 0) return min_;
  const long long offset = std::clamp<long long>(along - firstCentre(), 0, pixels);
  return static_cast<int>(min_ + (offset * span + pixels / 2) / pixels);
}

// Right and bottom are exclusive: a centre of 48 spans 43 to 53, eleven pixels.
Rect TrackBar::thumbRect() const {
  const int c = thumbCentre(position_);
  if (orientation_ == Orientation::Horizontal)
    return {c - kThumbHalf, kThumbOffset, c + kThumbHalf + 1, kThumbOffset + kThumbDepth};
  return {kThumbOffset, c - kThumbHalf, kThumbOffset + kThumbDepth, c + kThumbHalf + 1};
}

std::vector<Rect> TrackBar::tickRects() const {
  if (ticks_ == TickMarks::None) return {};
  const bool horizontal = orientation_ == Orientation::Horizontal;
  const int top = kThumbOffset + kThumbDepth + kTickGap;
  // Ticks start at 1 + 19 + 1 = 21 and are cut at the control's edge: a bar 25 deep has them in
  // rows 21 to 23, one 22 deep keeps a single row, and one of 21 or less has none.
  const int bottom = std::min(top + kTickLength, horizontal ? height() : width());
  if (bottom <= top) return {};
  std::vector<Rect> ticks;
  const auto add = [&](int position) {
    const int c = thumbCentre(position);
    ticks.push_back(horizontal ? Rect{c, top, c + 1, bottom} : Rect{top, c, bottom, c + 1});
  };
  // Every position gets a tick only with at least 3 pixels for each step: 133 pixels of travel
  // carry a range of 0..44 (132) but not 0..45 (135).
  const long long span = static_cast<long long>(max_) - min_;
  // Too many positions for the pixels: only the two ends.
  if (ticks_ == TickMarks::EveryPosition && span * 3 <= lastCentre() - firstCentre()) {
    // Left after max_ has been added and not by a test in the loop head, since ++pos would
    // overflow if max_ were the largest int.
    for (int pos = min_;; ++pos) {
      add(pos);
      if (pos == max_) break;
    }
  } else {
    add(min_);
    // A range of one position gets one tick, not two on the same spot.
    if (max_ != min_) add(max_);
  }
  return ticks;
}

// The sum is made in 64 bits and clamped before it is narrowed, so a huge page size near the end
// of the range stops at the end instead of overflowing.
void TrackBar::moveBy(long long delta) {
  setPosition(static_cast<int>(std::clamp<long long>(position_ + delta, min_, max_)));
}

void TrackBar::mouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  const int along = orientation_ == Orientation::Horizontal ? x : y;
  const int centre = thumbCentre(position_);
  if (thumbRect().contains(x, y)) {
    dragging_ = true;
    // Remembers where the thumb was gripped so it does not jump to the pointer. Gripped at 51 with
    // its centre at 48, grab_ is 3, and moving to 64 asks for the position at 61.
    grab_ = along - centre;
    return;
  }
  // A click beside the thumb pages toward the click.
  moveBy(along < centre ? -pageSize_ : pageSize_);
}

void TrackBar::mouseMove(int x, int y) {
  if (!dragging_) return;
  // Only the distance along the bar counts, so a drag goes on while the pointer strays across it.
  setPosition(positionAt((orientation_ == Orientation::Horizontal ? x : y) - grab_));
}

void TrackBar::mouseUp(MouseButton button, int /*x*/, int /*y*/) {
  if (button == MouseButton::Left) dragging_ = false;
}

// The steps are widened before the sign is turned, as the smallest int has no positive
// counterpart. The wheel is consumed even at the end of the range.
bool TrackBar::mouseWheel(int steps) {
  // Away from the player is toward the smaller end, as the Up key.
  moveBy(-static_cast<long long>(steps));
  return true;
}

bool TrackBar::keyDown(int key, KeyModifiers mods) {
  if (mods.ctrl || mods.alt) return false;
  switch (key) {
    case vk::kLeft:
    case vk::kUp: moveBy(-1); return true;
    case vk::kRight:
    case vk::kDown: moveBy(1); return true;
    case vk::kPageUp: moveBy(-pageSize_); return true;
    case vk::kPageDown: moveBy(pageSize_); return true;
    case vk::kHome: setPosition(min_); return true;
    case vk::kEnd: setPosition(max_); return true;
    default: return false;
  }
}

// Draws from back to front: channel, ticks, thumb, focus. The thumb must come after the channel it
// covers.
void TrackBar::paint(Painter& p) {
  const bool horizontal = orientation_ == Orientation::Horizontal;
  // Rectangles and points are worked out along and across the bar, then turned.
  const auto place = [&](int a0, int c0, int a1, int c1) {
    return horizontal ? Rect{a0, c0, a1, c1} : Rect{c0, a0, c1, a1};
  };
  const bool pointed = ticks_ != TickMarks::None;
  // With a pointed thumb the channel lies at 1 + 5 = 6, nearer the flat end; with a flat one it is
  // centred at 1 + 15 / 2 = 8.
  const int channelTop = pointed ? kThumbOffset + 5 : kThumbOffset + (kThumbDepth - kChannelDepth) / 2;
  const Rect channel = place(firstCentre() - kThumbHalf, channelTop, lastCentre() + kThumbHalf + 1,
                             channelTop + kChannelDepth);
  if (enabled()) {
    classic::sunkenField(p, channel);
    for (const Rect& tick : tickRects()) p.fill(tick, classic::kDarkShadow);
  } else {
    // Grey with a white emboss, as disabled text.
    classic::edge(p, channel, classic::kShadow, classic::kHighlight);
    // A second edge inside the first fills the channel's depth of 4 pixels.
    classic::edge(p, inset(channel, 1), classic::kShadow, classic::kHighlight);
    for (const Rect& tick : tickRects()) {
      p.fill(horizontal ? Rect{tick.left + 1, tick.top, tick.right + 1, tick.bottom}
                        : Rect{tick.left, tick.top + 1, tick.right, tick.bottom + 1},
             classic::kHighlight);
      p.fill(tick, classic::kShadow);
    }
  }

  const Rect thumb = thumbRect();
  const auto& shape = pointed ? kPointedThumb : kFlatThumb;
  // Both shapes are read upright. A vertical bar swaps row and column below, which turns the tip
  // to the right, toward its ticks, and keeps the light edges at the top and left.
  for (int row = 0; row < kThumbDepth; ++row)
    for (int col = 0; col <= 2 * kThumbHalf; ++col) {
      Rgb c;
      switch (shape[row][col]) {
        case 'W': c = classic::kHighlight; break;
        case 'L': c = classic::kLight; break;
        case 'S': c = classic::kShadow; break;
        case 'K': c = classic::kDarkShadow; break;
        case 'F':
          // A disabled thumb is dithered.
          c = !enabled() && ((row + col) & 1) ? classic::kHighlight : classic::kFace;
          break;
        // A dot leaves the pixel as it is, so what lies behind shows beside the tip.
        default: continue;
      }
      if (horizontal)
        p.pixel(thumb.left + col, thumb.top + row, c);
      else
        p.pixel(thumb.left + row, thumb.top + col, c);
    }
  if (focused()) classic::focusRect(p, {0, 0, width(), height()});
}

// --- PaintBox, Panel, PictureView ------------------------------------------------------------

void PaintBox::paint(Painter& p) {
  // Runs a copy, so the handler may assign onPaint while it is running.
  if (const std::function<void(Painter&)> handler = onPaint) handler(p);
}

void PaintBox::mouseDown(MouseButton button, int x, int y) {
  if (const auto handler = onMouseDown) handler(button, x, y);
}

void Panel::paint(Painter& p) { classic::edge(p, {0, 0, width(), height()}, classic::kHighlight, classic::kShadow); }

PictureView::PictureView(Rect bounds, Picture picture)
    : Control(bounds), picture_(std::move(picture)), autoSize_(bounds.empty()) {
  tabStop = false;
  // Uses the member, because the parameter has been moved from by now.
  if (autoSize_) setBounds({left(), top(), left() + picture_.width(), top() + picture_.height()});
}

void PictureView::setPicture(Picture picture) {
  picture_ = std::move(picture);
  if (autoSize_) setBounds({left(), top(), left() + picture_.width(), top() + picture_.height()});
  // Needed even when the bounds were just set: a new picture of the same size leaves them
  // unchanged.
  invalidate();
}

void PictureView::paint(Painter& p) { p.picture(picture_, 0, 0); }

void PictureView::mouseDown(MouseButton button, int x, int y) {
  if (const auto handler = onMouseDown) handler(button, x, y);
}

}  // namespace tavo

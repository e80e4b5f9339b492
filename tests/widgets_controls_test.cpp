// The controls of the dialogs, driven directly through a dialog: the handlers that code runs by
// setting values, the keyboard and the mouse, the focus and the look.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "font_needs.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/edit_box.h"

namespace tavo {
namespace {

// Goes down and up at once, as a short tap. Tests that look at the state while a key is held call
// dialog.key() themselves.
void press(Dialog& d, int key, KeyModifiers mods = {}) {
  d.key(key, mods, true);
  d.key(key, mods, false);
}

// A left click at a control's pixel (x, y).
void click(Dialog& d, const Control& c, int x, int y) {
  // The dialog takes positions in its client area, so the control's own corner is added to the
  // point.
  d.mouseButton(MouseButton::Left, true, c.left() + x, c.top() + y);
  d.mouseButton(MouseButton::Left, false, c.left() + x, c.top() + y);
}

// Drawn pixels have only the precision of 16-bit colour, so both sides are reduced to it before
// they are compared; an exact comparison of Rgb values could fail on the lost low bits.
bool same565(Rgb a, Rgb b) { return rgb565(a) == rgb565(b); }

// Each test gets a fresh dialog. The order of the members matters: the dialog is built from *text,
// so the renderer must be constructed before it, and it is destroyed after it.
struct Fixture : ::testing::Test {
  std::unique_ptr<TextRenderer> text = makeTextRenderer();
  Dialog dialog{*text, "Próba", 320, 240};
};

using RadioGroupTest = Fixture;

// The handler follows changes of the selection, not calls of the setter.
TEST_F(RadioGroupTest, SettingFromCodeRunsTheHandlerExactlyWhenTheSelectionChanges) {
  RadioGroup& group = dialog.add<RadioGroup>(Rect{0, 0, 169, 97}, "Poziom trudności",
                                             std::vector<std::string>{"Prosty", "Łatwy", "Średni", "Trudny", "Dowolny"});
  int clicks = 0;
  group.onClick = [&] { ++clicks; };
  struct Step {
    int set, selected, clicksAfter;
  };
  // Five items give the indices 0 to 4. 99 is clamped to 4 and counts as a change from 0, and
  // setting 4 afterwards does not. Any negative index means no selection: -7 is stored as -1, so
  // the -1 that follows changes nothing.
  for (const Step& s : std::vector<Step>{{2, 2, 1}, {2, 2, 1}, {0, 0, 2}, {99, 4, 3}, {4, 4, 3}, {-7, -1, 4},
                                         {-1, -1, 4}}) {
    group.setItemIndex(s.set);
    EXPECT_EQ(group.itemIndex(), s.selected) << "set " << s.set;
    EXPECT_EQ(clicks, s.clicksAfter) << "set " << s.set;
  }
}

// The new index must be stored before the handler runs. Otherwise the inner call would see a
// change again and call the handler without end.
TEST_F(RadioGroupTest, AHandlerThatSelectsTheSameItemAgainRunsOnce) {
  RadioGroup& typ = dialog.add<RadioGroup>(Rect{0, 0, 169, 49}, "Typ gry",
                                           std::vector<std::string>{"Układanie linii", "Układanie grup"});
  int clicks = 0;
  typ.onClick = [&] {
    ++clicks;
    typ.setItemIndex(typ.itemIndex());  // as a refresh that shows the stored type again
  };
  typ.setItemIndex(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RadioGroupTest, ArrowsHomeEndAndClicksSelectItems) {
  RadioGroup& group =
      dialog.add<RadioGroup>(Rect{0, 0, 201, 80}, "Dźwięki", std::vector<std::string>{"Brak", "Mało", "Średnio", "Dużo"});
  int clicks = 0;
  group.onClick = [&] { ++clicks; };
  dialog.setFocus(&group);
  // Down and Right go forward, Up and Left go back, and both wrap round: Up from 0 reaches 3 and
  // Down from 3 reaches 0. With nothing selected, Down starts at the first item.
  struct Case {
    int key, from, to;
  };
  for (const Case& c : std::vector<Case>{{vk::kDown, 0, 1}, {vk::kRight, 1, 2}, {vk::kUp, 2, 1}, {vk::kLeft, 1, 0},
                                         {vk::kUp, 0, 3}, {vk::kDown, 3, 0}, {vk::kEnd, 1, 3}, {vk::kHome, 2, 0},
                                         {vk::kDown, -1, 0}}) {
    group.setItemIndex(c.from);
    // Read after the starting item is set, since that call may run the handler too; the difference
    // then belongs to the key alone.
    const int before = clicks;
    press(dialog, c.key);
    EXPECT_EQ(group.itemIndex(), c.to) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(clicks - before, c.from == c.to ? 0 : 1);
  }
  // Item rectangles are relative to the group, which is what click() expects.
  const Rect third = group.itemRect(2);
  click(dialog, group, third.left + 20, third.top + third.height() / 2);
  EXPECT_EQ(group.itemIndex(), 2);
  // Pressed on one item and released on another: nothing.
  const Rect first = group.itemRect(0), last = group.itemRect(3);
  // These calls bypass click(), because press and release fall on different items, so the group's
  // corner is added by hand.
  dialog.mouseButton(MouseButton::Left, true, group.left() + first.left + 20, group.top() + first.top + 4);
  dialog.mouseButton(MouseButton::Left, false, group.left() + last.left + 20, group.top() + last.top + 4);
  EXPECT_EQ(group.itemIndex(), 2);
}

using TrackBarTest = Fixture;

TEST_F(TrackBarTest, SettingThePositionClampsAndRunsTheHandlerExactlyWhenItMoves) {
  TrackBar& bar = dialog.add<TrackBar>(Rect{0, 0, 153, 25});
  // Set before the handler is attached, so a position moved by the new range is not counted.
  bar.setRange(3, 10);
  int changes = 0;
  bar.onChange = [&] { ++changes; };
  struct Step {
    int set, position, changesAfter;
  };
  // A value outside 3 to 10 lands on the nearer end, and the handler compares the clamped result:
  // 42 moves the bar from 7 to 10, but 11 after it still means 10 and runs nothing. The extreme
  // values show that the clamp works for any int.
  for (const Step& s : std::vector<Step>{{7, 7, 1}, {7, 7, 1}, {42, 10, 2}, {11, 10, 2}, {-1000000, 3, 3}, {2, 3, 3},
                                         {3, 3, 3}, {INT_MAX, 10, 4}}) {
    bar.setPosition(s.set);
    EXPECT_EQ(bar.position(), s.position) << "set " << s.set;
    EXPECT_EQ(changes, s.changesAfter) << "set " << s.set;
  }
}

TEST_F(TrackBarTest, ARangeThatMovesThePositionClampsItAndRunsTheHandler) {
  TrackBar& bar = dialog.add<TrackBar>(Rect{32, 264, 312, 289});
  bar.setRange(3, 10);
  bar.setPosition(10);
  std::vector<int> seen;
  // Records the position as the handler sees it, which proves that the bar is already clamped when
  // the handler runs.
  bar.onChange = [&] { seen.push_back(bar.position()); };
  struct Step {
    int min, max, position;
    std::vector<int> seenAfter;
  };
  // The position moves only when the new range excludes it: 10 fits 5 to 32, is pulled down to 5
  // by 3 to 5, and is pushed up to 8 by 8 to 12. The last range spans more than an int can hold,
  // and the position must still stay at 20.
  for (const Step& s : std::vector<Step>{{5, 32, 10, {}},
                                         {3, 5, 5, {5}},
                                         {3, 5, 5, {5}},
                                         {8, 12, 8, {5, 8}},
                                         {20, 4, 20, {5, 8, 20}},  // a maximum below the minimum becomes it
                                         {INT_MIN, INT_MAX, 20, {5, 8, 20}}}) {
    bar.setRange(s.min, s.max);
    EXPECT_EQ(bar.position(), s.position) << s.min << ".." << s.max;
    EXPECT_EQ(seen, s.seenAfter) << s.min << ".." << s.max;
  }
  // The minimum passes the position of 20 and carries it along.
  bar.setMin(30);
  EXPECT_EQ(bar.position(), 30);
  // Here the newly set end wins, unlike in setRange(20, 4) above, where the minimum stood and the
  // maximum gave way.
  bar.setMax(10);  // below the minimum: the minimum follows
  EXPECT_EQ(bar.min(), 10);
  EXPECT_EQ(bar.max(), 10);
  EXPECT_EQ(bar.position(), 10);
}

// The keys mean the same in both orientations: Left and Up lead to the smaller end, Right and Down
// to the larger. On a vertical bar the minimum is therefore at the top.
TEST_F(TrackBarTest, KeysStepLineAndPageAndReachTheEnds) {
  for (Orientation orientation : {Orientation::Horizontal, Orientation::Vertical}) {
    Dialog d(*text, "Próba", 200, 200);
    TrackBar& bar = d.add<TrackBar>(orientation == Orientation::Horizontal ? Rect{0, 0, 153, 25} : Rect{0, 0, 25, 153},
                                    orientation);
    bar.setRange(-40, 0);
    bar.setPageSize(10);
    // The dialog sends keys to the focused control, so without this the bar would not move.
    d.setFocus(&bar);
    struct Case {
      int key, from, to;
    };
    // A page is 10 and stops at the ends: -5 + 10 gives 0 and -35 - 10 gives -40. A step at an end
    // stays where it is.
    for (const Case& c : std::vector<Case>{{vk::kLeft, -20, -21}, {vk::kUp, -20, -21}, {vk::kRight, -20, -19},
                                           {vk::kDown, -20, -19}, {vk::kPageUp, -20, -30}, {vk::kPageDown, -20, -10},
                                           {vk::kPageDown, -5, 0}, {vk::kPageUp, -35, -40}, {vk::kHome, -20, -40},
                                           {vk::kEnd, -20, 0}, {vk::kLeft, -40, -40}, {vk::kRight, 0, 0}}) {
      bar.setPosition(c.from);
      press(d, c.key);
      EXPECT_EQ(bar.position(), c.to) << "key " << c.key << " from " << c.from;
    }
  }
}

TEST_F(TrackBarTest, TheWheelStepsTheBarUnderThePointer) {
  TrackBar& bar = dialog.add<TrackBar>(Rect{0, 100, 152, 125});
  Button& elsewhere = dialog.add<Button>(Rect{200, 10, 275, 35}, "OK");
  bar.setRange(0, 10);
  bar.setPosition(5);
  // The focus is put on another control on purpose: the wheel goes by the pointer, and (70, 110)
  // lies within the bar.
  dialog.setFocus(&elsewhere);
  dialog.mouseWheel(1, 70, 110);  // away from the player: toward the smaller end
  EXPECT_EQ(bar.position(), 4);
  // A negative count moves toward the larger end, one position for each notch: 4 + 3 = 7. The next
  // call asks for a hundred and stops at 10.
  dialog.mouseWheel(-3, 70, 110);
  EXPECT_EQ(bar.position(), 7);
  dialog.mouseWheel(-100, 70, 110);
  EXPECT_EQ(bar.position(), 10);
}

TEST_F(TrackBarTest, AClickBesideTheThumbPagesTowardItAndDraggingFollowsThePointer) {
  // The bar sits in the dialog's corner, so its own pixels and the dialog's are the same, and the
  // thumb's rectangle can be used for the mouse as it is.
  TrackBar& bar = dialog.add<TrackBar>(Rect{0, 0, 280, 25});
  bar.setRange(3, 10);
  bar.setPageSize(2);
  bar.setPosition(6);
  // One click is one page of 2, from 6 to 8, not a jump to the pointer. The click near the left
  // end then goes back by one page only, although the pointer is far beyond it.
  click(dialog, bar, bar.thumbCentre(6) + 40, 12);
  EXPECT_EQ(bar.position(), 8);
  click(dialog, bar, 2, 12);
  EXPECT_EQ(bar.position(), 6);
  const Rect thumb = bar.thumbRect();
  // Held inside the thumb, which starts a drag and not a page.
  dialog.mouseButton(MouseButton::Left, true, thumb.left + 3, 10);
  // Two pixels short of the centre of 9 is still nearest to 9; a drag snaps to whole positions.
  dialog.mouseMove(bar.thumbCentre(9) - 2, 10);
  EXPECT_EQ(bar.position(), 9);
  // The bar keeps the mouse while the button is held, so it follows even a pointer outside the
  // dialog.
  dialog.mouseMove(-500, 300);  // far outside: the nearest end
  EXPECT_EQ(bar.position(), 3);
  dialog.mouseButton(MouseButton::Left, false, -500, 300);
  // The release has ended the drag, so the pointer may pass over the bar without moving it.
  dialog.mouseMove(bar.thumbCentre(10), 10);
  EXPECT_EQ(bar.position(), 3);
  // Every position maps to its own place and back.
  for (int p = 3; p <= 10; ++p) EXPECT_EQ(bar.positionAt(bar.thumbCentre(p)), p);
}

using FocusTest = Fixture;

// The tab order is the order in which the controls were added. The label and the disabled button
// are skipped, and both directions wrap round at the ends.
TEST_F(FocusTest, TabAndShiftTabFollowTheTabOrderOverWhatCanTakeTheFocus) {
  Button& a = dialog.add<Button>(Rect{0, 0, 75, 25}, "A");
  dialog.add<Label>(Rect{0, 30, 0, 30}, "Etykieta");
  CheckBox& b = dialog.add<CheckBox>(Rect{0, 50, 100, 67}, "B");
  Button& off = dialog.add<Button>(Rect{0, 70, 75, 95}, "C");
  off.setEnabled(false);
  TrackBar& d = dialog.add<TrackBar>(Rect{0, 100, 150, 125});
  EditBox& e = dialog.add<EditBox>(Rect{0, 130, 150, 154});
  dialog.setFocus(&a);
  // From A the focus passes B, the track bar and the edit box, then wraps to A and on to B. The
  // backward list below starts from there.
  const std::vector<Control*> forward{&b, &d, &e, &a, &b};
  for (Control* expected : forward) {
    press(dialog, vk::kTab);
    EXPECT_EQ(dialog.focusedControl(), expected);
  }
  for (Control* expected : std::vector<Control*>{&a, &e, &d, &b}) {
    press(dialog, vk::kTab, {true, false, false});
    EXPECT_EQ(dialog.focusedControl(), expected);
  }
  // A request for a disabled control is ignored and leaves the focus where it was.
  dialog.setFocus(&off);  // cannot take it
  EXPECT_EQ(dialog.focusedControl(), &b);
  // Disabling the focused control moves the focus on.
  b.setEnabled(false);
  // The next control in tab order takes over, passing the disabled C, so keys do not go to a
  // control that ignores them.
  EXPECT_EQ(dialog.focusedControl(), &d);
}

TEST_F(FocusTest, TheFocusIsADottedRectangle) {
  Button& a = dialog.add<Button>(Rect{10, 10, 85, 35}, "OK");
  Button& b = dialog.add<Button>(Rect{100, 10, 175, 35}, "Anuluj");
  dialog.setFocus(&b);
  // Just inside the bevel of the focused button: alternate dark and face pixels.
  const Rect inner{b.left() + 4, b.top() + 4, b.left() + 71, b.top() + 21};
  // The dots begin with a dark pixel in the corner, so even offsets are dark and odd ones show the
  // face.
  EXPECT_TRUE(same565(dialog.clientPixel(inner.left, inner.top), classic::kDarkShadow));
  EXPECT_TRUE(same565(dialog.clientPixel(inner.left + 1, inner.top), classic::kFace));
  EXPECT_TRUE(same565(dialog.clientPixel(inner.left + 2, inner.top), classic::kDarkShadow));
  // The same place on the button without the focus shows the plain face, so the dots come from the
  // focus and not from the button's bevel.
  EXPECT_TRUE(same565(dialog.clientPixel(a.left() + 4, a.top() + 4), classic::kFace));
  // B was added last, so Tab wraps round to A. The dots must appear there and also be wiped from
  // B.
  press(dialog, vk::kTab);
  EXPECT_TRUE(same565(dialog.clientPixel(a.left() + 4, a.top() + 4), classic::kDarkShadow));
  EXPECT_TRUE(same565(dialog.clientPixel(inner.left, inner.top), classic::kFace));
}

using ButtonTest = Fixture;

TEST_F(ButtonTest, EnterPressesTheDefaultButtonAlsoFromTheEditBox) {
  Button& ok = dialog.add<Button>(Rect{152, 128, 227, 153}, "OK");
  Button& other = dialog.add<Button>(Rect{10, 128, 85, 153}, "Inny");
  EditBox& edit = dialog.add<EditBox>(Rect{56, 88, 321, 112}, "Gość");
  TrackBar& bar = dialog.add<TrackBar>(Rect{10, 10, 150, 35});
  int okClicks = 0, otherClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  other.onClick = [&] { ++otherClicks; };
  dialog.setDefaultButton(&ok);
  // Neither the edit box nor the track bar uses Enter for itself, and with no focus at all it
  // still reaches the default button: three presses, three clicks.
  for (Control* focus : std::vector<Control*>{&edit, &bar, nullptr}) {
    dialog.setFocus(focus);
    press(dialog, vk::kEnter);
  }
  EXPECT_EQ(okClicks, 3);
  // Enter has not been typed into the text or changed it.
  EXPECT_EQ(edit.text(), "Gość");
  // A focused push button is the one Enter presses.
  dialog.setFocus(&other);
  press(dialog, vk::kEnter);
  // The default button stands back while another push button has the focus, so its count stays at
  // 3.
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(okClicks, 3);
}

TEST_F(ButtonTest, SpacePressesAFocusedButtonAndTogglesAFocusedCheckBox) {
  Button& ok = dialog.add<Button>(Rect{8, 296, 83, 321}, "OK");
  CheckBox& box = dialog.add<CheckBox>(Rect{0, 8, 201, 25}, "Podświetlanie kratki pod myszą");
  int okClicks = 0, boxClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  box.onClick = [&] { ++boxClicks; };
  dialog.setFocus(&ok);
  dialog.key(vk::kSpace, {}, true);
  EXPECT_EQ(okClicks, 0);  // pressed while Space is held, clicked when it is let go
  EXPECT_TRUE(ok.isPressed());
  dialog.key(vk::kSpace, {}, false);
  EXPECT_EQ(okClicks, 1);
  dialog.setFocus(&box);
  // A check box changes once for each full tap, and its handler runs for the change to checked as
  // well as for the change back.
  press(dialog, vk::kSpace);
  EXPECT_TRUE(box.checked());
  press(dialog, vk::kSpace);
  EXPECT_FALSE(box.checked());
  EXPECT_EQ(boxClicks, 2);
  // A release without its press (the key went down before the dialog) does nothing.
  dialog.key(vk::kSpace, {}, false);
  EXPECT_FALSE(box.checked());
}

// A button follows the press until the release, and only a release over it counts. A click runs
// the handler and, with a modal result set, also closes the dialog with that result.
TEST_F(ButtonTest, AClickNeedsThePressAndTheReleaseOverTheButton) {
  Button& ok = dialog.add<Button>(Rect{8, 200, 83, 225}, "OK");
  int clicks = 0;
  ok.onClick = [&] { ++clicks; };
  ok.modalResult = 7;
  // Opens the dialog without a host, so that isOpen() can tell an abandoned click from a completed
  // one.
  dialog.beginShowing();
  dialog.mouseButton(MouseButton::Left, true, 20, 210);
  dialog.mouseMove(200, 100);
  EXPECT_FALSE(ok.isPressed());  // drawn up while the pointer is off it
  // Letting go away from the button is how a press is taken back: no handler runs and the dialog
  // stays open.
  dialog.mouseButton(MouseButton::Left, false, 200, 100);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(dialog.isOpen());
  dialog.mouseButton(MouseButton::Right, true, 20, 210);
  dialog.mouseButton(MouseButton::Right, false, 20, 210);
  EXPECT_EQ(clicks, 0);
  // Both halves fall on the button, so the handler runs once and the dialog closes with 7.
  click(dialog, ok, 10, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(dialog.isOpen());
  EXPECT_EQ(dialog.result(), 7);
}

TEST_F(ButtonTest, CheckBoxesToggleOnClickAndFromCodeRunTheirHandlerOnChangeOnly) {
  CheckBox& box = dialog.add<CheckBox>(Rect{8, 160, 73, 177}, "Bonusy");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  click(dialog, box, 30, 8);
  EXPECT_TRUE(box.checked());
  // The box is already checked from the click, so this changes nothing and the count stays at 1.
  // Unchecking it from code is a change and does run the handler.
  box.setChecked(true);
  EXPECT_EQ(clicks, 1);
  box.setChecked(false);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DisabledControlsIgnoreTheMouseTheKeysAndText) {
  Button& ok = dialog.add<Button>(Rect{8, 200, 83, 225}, "&OK");
  CheckBox& box = dialog.add<CheckBox>(Rect{8, 160, 73, 177}, "Bomby");
  TrackBar& bar = dialog.add<TrackBar>(Rect{0, 100, 152, 125});
  RadioGroup& group = dialog.add<RadioGroup>(Rect{170, 0, 300, 60}, "Typ", std::vector<std::string>{"a", "b"});
  EditBox& edit = dialog.add<EditBox>(Rect{170, 70, 300, 94}, "imię");
  PaintBox& paintBox = dialog.add<PaintBox>(Rect{170, 100, 300, 140});
  int events = 0;
  // One counter serves all the controls, so a single comparison at the end covers each of them.
  ok.onClick = box.onClick = group.onClick = bar.onChange = edit.onChange = [&] { ++events; };
  paintBox.onMouseDown = [&](MouseButton, int, int) { ++events; };
  bar.setPosition(5);
  group.setItemIndex(0);
  // The position and the item were set while the controls were enabled, and those changes may have
  // run the handler. Counting starts afresh here.
  events = 0;
  // The default button is disabled as well, so Enter has nothing to press.
  dialog.setDefaultButton(&ok);
  for (Control* c : std::vector<Control*>{&ok, &box, &bar, &group, &edit, &paintBox}) c->setEnabled(false);
  click(dialog, ok, 10, 10);
  click(dialog, box, 10, 8);
  // The thumb stands at 5, and this point near the right end would page an enabled bar.
  click(dialog, bar, 140, 12);
  click(dialog, group, 20, group.itemRect(1).top + 3);
  click(dialog, paintBox, 5, 5);
  dialog.mouseWheel(1, 70, 110);
  dialog.setFocus(&edit);
  dialog.textInput("x");
  // The letter O is the access key of "&OK", tried plain here and with Alt below. It is written as
  // int{'O'} because the elements of such a list must share one type.
  for (int key : {vk::kEnter, vk::kSpace, vk::kRight, vk::kTab, int{'O'}}) press(dialog, key);
  press(dialog, 'O', {false, false, true});
  EXPECT_EQ(events, 0);
  // With every control disabled, neither setFocus() nor Tab finds a control that can take the
  // focus.
  EXPECT_EQ(dialog.focusedControl(), nullptr);
  EXPECT_FALSE(box.checked());
  EXPECT_EQ(bar.position(), 5);
  EXPECT_EQ(edit.text(), "imię");
}

// The letter after & presses its button. With no text field focused the plain letter is enough; in
// an edit box it is text, and Alt is needed. The third press therefore adds nothing, and four
// presses give "NTN".
TEST_F(ButtonTest, AccessLettersPressTheirButton) {
  Button& yes = dialog.add<Button>(Rect{8, 200, 83, 225}, "&Tak");
  Button& no = dialog.add<Button>(Rect{90, 200, 165, 225}, "&Nie");
  EditBox& edit = dialog.add<EditBox>(Rect{10, 10, 200, 34});
  std::string pressed;
  yes.onClick = [&] { pressed += "T"; };
  no.onClick = [&] { pressed += "N"; };
  press(dialog, 'N');
  press(dialog, 'T');
  dialog.setFocus(&edit);
  press(dialog, 'N');  // typed into the edit box, not an access letter
  press(dialog, 'N', {false, false, true});
  EXPECT_EQ(pressed, "NTN");
}

using DialogTest = Fixture;

TEST_F(DialogTest, TheCaptionBarDragsTheDialogAndKeepsItOnThePicture) {
  // Gives the dialog room on all sides, so the first move is not cut short at an edge.
  dialog.centreOn({0, 0, kSurfaceWidth, kSurfaceHeight});
  const int left = dialog.left(), top = dialog.top();
  // Client pixels: the caption bar lies above the client area. Each move is read against where
  // the dialog is now, as the host delivers it.
  dialog.mouseButton(MouseButton::Left, true, 50, -10);
  dialog.mouseMove(150, 40);
  // The grip was at (50, -10) and the pointer went to (150, 40), so the dialog moves by 100 and 50
  // and the grip stays under the pointer.
  EXPECT_EQ(dialog.left(), left + 100);
  EXPECT_EQ(dialog.top(), top + 50);
  // Far past the corner the dialog stops with its top on the picture and at least 40 pixels of its
  // width in view, so the caption bar can still be caught and dragged back.
  dialog.mouseMove(-5000, -5000);
  EXPECT_GE(dialog.top(), 0);
  EXPECT_GE(dialog.bounds().right, 40);
  dialog.mouseButton(MouseButton::Left, false, 0, 0);
  const int afterLeft = dialog.left();
  // After the release the pointer moves alone.
  dialog.mouseMove(300, 300);
  EXPECT_EQ(dialog.left(), afterLeft);
}

using LookTest = Fixture;

TEST_F(LookTest, CaptionBarFaceAndTheDefaultButtonsFrame) {
  Button& ok = dialog.add<Button>(Rect{8, 200, 83, 225}, "OK");
  Button& other = dialog.add<Button>(Rect{100, 200, 175, 225}, "Inny");
  dialog.setDefaultButton(&ok);
  // The caption bar's ramp from its left end to its right end.
  EXPECT_TRUE(same565(dialog.clientPixel(0, -10), classic::kCaptionStart));
  EXPECT_TRUE(same565(dialog.clientPixel(dialog.clientWidth() - 1, -10), classic::kCaptionEnd));
  // Halfway along, the blue is tested by a range: enough to show a blend there without fixing its
  // exact rounding.
  const Rgb middle = dialog.clientPixel(dialog.clientWidth() / 2, -10);
  EXPECT_GT(middle.b, 128);
  EXPECT_LT(middle.b, 208);
  EXPECT_TRUE(same565(dialog.clientPixel(150, 100), classic::kFace));
  // The default button has the extra dark frame; the other starts with the light edge.
  EXPECT_TRUE(same565(dialog.clientPixel(ok.left(), ok.top()), classic::kDarkShadow));
  // The extra frame takes the outermost pixel, so the usual light edge of the default button
  // begins one pixel further in.
  EXPECT_TRUE(same565(dialog.clientPixel(ok.left() + 1, ok.top() + 1), classic::kHighlight));
  EXPECT_TRUE(same565(dialog.clientPixel(other.left(), other.top()), classic::kHighlight));
  EXPECT_TRUE(same565(dialog.clientPixel(other.right() - 1, other.bottom() - 1), classic::kDarkShadow));
  // The dialog's own frame: the light edge outside the caption bar.
  dialog.prepare();
  // These are pixels of the whole window, frame included, and not of the client area, so they are
  // read from the prepared surface itself.
  EXPECT_EQ(dialog.pixels().pixel(1, 1), rgb565(classic::kHighlight));
  EXPECT_EQ(dialog.pixels().pixel(dialog.width() - 1, dialog.height() - 1), rgb565(classic::kDarkShadow));
}

TEST_F(LookTest, TrackBarTicksLieBelowOrRightOfTheThumbInsideTheBar) {
  for (const Orientation orientation : {Orientation::Horizontal, Orientation::Vertical}) {
    const bool horizontal = orientation == Orientation::Horizontal;
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    Dialog d{*text, "Próba", 320, 240};
    TrackBar& bar = d.add<TrackBar>(horizontal ? Rect{10, 10, 290, 35} : Rect{10, 10, 35, 163}, orientation);
    bar.setRange(3, 10);
    bar.setPosition(10);
    const std::vector<Rect> ticks = bar.tickRects();
    // One tick for each position from 3 to 10, both ends included.
    ASSERT_EQ(ticks.size(), 8u);
    const Rect thumb = bar.thumbRect();
    for (const Rect& tick : ticks) {
      // A tick that reached past the bar would be cut by the intersection and no longer equal
      // itself.
      EXPECT_EQ(intersection(tick, {0, 0, bar.width(), bar.height()}), tick);
      if (horizontal) {
        // The bottom of a rectangle is the first row below it, so a tick starting there would
        // touch the thumb. Strictly greater leaves one free row; the same holds for the right edge
        // of a vertical bar.
        EXPECT_GT(tick.top, thumb.bottom);  // a pixel clear of the thumb's tip
        EXPECT_LT(tick.bottom, bar.height());  // and of the bottom row
      } else {
        EXPECT_GT(tick.left, thumb.right);
        EXPECT_LT(tick.right, bar.width());
      }
      // The rectangles must also agree with what is drawn: each pixel of a tick is read back,
      // shifted by the bar's corner.
      for (int y = tick.top; y < tick.bottom; ++y)
        for (int x = tick.left; x < tick.right; ++x)
          EXPECT_TRUE(same565(d.clientPixel(bar.left() + x, bar.top() + y), classic::kDarkShadow)) << x << "," << y;
    }
  }
}

// Disabling changes the colours, not the layout: ticks and channel turn from dark to grey, and
// each tick gets a white pixel at its right, where an enabled bar shows the face.
TEST_F(LookTest, ADisabledTrackBarHasAGreyChannelAndTicksWithAWhiteEmboss) {
  struct Case {
    bool enabled;
    Rgb tick, besideTick, channelInner;
  } const cases[] = {
      {true, classic::kDarkShadow, classic::kFace, classic::kDarkShadow},
      {false, classic::kShadow, classic::kHighlight, classic::kShadow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
    Dialog d{*text, "Próba", 320, 240};
    TrackBar& bar = d.add<TrackBar>(Rect{32, 100, 312, 125});
    bar.setRange(1, 5);
    // Puts the thumb at the far end, away from the first tick and the stretch of channel examined
    // below.
    bar.setPosition(5);
    bar.setEnabled(c.enabled);
    const Rect tick = bar.tickRects().front();
    const auto at = [&](int x, int y) { return d.clientPixel(bar.left() + x, bar.top() + y); };
    EXPECT_TRUE(same565(at(tick.left, tick.top), c.tick));
    EXPECT_TRUE(same565(at(tick.left + 1, tick.top), c.besideTick));
    EXPECT_TRUE(same565(at(tick.left + 20, 7), c.channelInner));  // the channel's inner top edge
    // Outside the thumb a disabled bar has nothing black.
    int black = 0;
    const Rect thumb = bar.thumbRect();
    // The thumb is left out of the count, as its own edges may be dark in either state.
    for (int y = 0; y < bar.height(); ++y)
      for (int x = 0; x < bar.width(); ++x) black += !thumb.contains(x, y) && same565(at(x, y), classic::kDarkShadow);
    // The enabled bar must have many dark pixels, which shows that the count would find them; only
    // then does a count of zero for the disabled bar mean something.
    if (c.enabled)
      EXPECT_GT(black, 100);
    else
      EXPECT_EQ(black, 0);
  }
}

// Counts of pixels of the dialogs' Tahoma at its size.
TEST_F(LookTest, DisabledTextIsGreyWithAWhiteEmboss) {
  // The limits below hold for this face alone, so the test is skipped where it is not installed
  // instead of judging another font.
  if (const std::string missing = testing::missingFace(*text, dialog.font, "Tahoma", "fonts-wine"); !missing.empty())
    GTEST_SKIP() << missing;
  // Both rectangles are empty: a label takes its size from its text, and the counting below relies
  // on the resulting edges.
  Label& on = dialog.add<Label>(Rect{10, 10, 10, 10}, "Ilość kolorów");
  Label& off = dialog.add<Label>(Rect{10, 40, 10, 40}, "Ilość kolorów");
  off.setEnabled(false);
  // The letters are anti-aliased: their pixels are counted by how light they are, from the
  // text's black through the face to the emboss's white.
  const auto count = [&](const Label& l, int lightest, int darkest) {
    // The loops go one pixel past the right and bottom edges, so an emboss shifted out of the
    // label is counted too.
    int n = 0;
    for (int y = l.top(); y < l.bottom() + 1; ++y)
      for (int x = l.left(); x < l.right() + 1; ++x) {
        const Rgb c = dialog.clientPixel(x, y);
        const int light = (c.r + c.g + c.b) / 3;
        // Both limits belong to the range, and the lighter one is passed first: count(off, 136,
        // 120) takes the pixels around the grey of 128.
        n += light >= darkest && light <= lightest;
      }
    return n;
  };
  // Lightness from 0 to 255. The margin of 8 on either side leaves room for rounding in 16-bit
  // colour.
  constexpr int kBlackish = 40, kGrey = 128, kFace = 192;
  EXPECT_GT(count(on, kBlackish, 0), 10);
  EXPECT_EQ(count(on, 255, kFace + 8), 0);  // nothing lighter than the face
  EXPECT_EQ(count(off, kGrey - 8, 0), 0);   // nothing darker than the grey
  EXPECT_GT(count(off, kGrey + 8, kGrey - 8), 10);
  EXPECT_GT(count(off, 255, 240), 10);
}

TEST_F(LookTest, PaintBoxesPaintClippedToThemselvesAndGetTheirClicks) {
  PaintBox& box = dialog.add<PaintBox>(Rect{40, 56, 191, 207});
  box.onPaint = [](Painter& p) {
    // The painter works in the box's own pixels and is clipped to them, so this fills the box and
    // nothing around it.
    p.fill({-100, -100, 1000, 1000}, {0, 0, 0});  // far past its edges
    p.rectangle({0, 0, 16, 16}, {96, 96, 96}, {160, 160, 160});
  };
  std::vector<std::pair<int, int>> downs;
  box.onMouseDown = [&](MouseButton, int x, int y) { downs.emplace_back(x, y); };
  // The pixels just outside the left and right edges keep the dialog's face. 191 is the box's
  // right edge and already lies outside it.
  EXPECT_TRUE(same565(dialog.clientPixel(39, 56), classic::kFace));
  EXPECT_TRUE(same565(dialog.clientPixel(191, 100), classic::kFace));
  // The box's pixel (0, 0) is the dialog's (40, 56), where the outline colour shows. (48, 64) is
  // (8, 8) in the box, inside the small rectangle, and (190, 206) is the last pixel of the box,
  // reached only by the large fill.
  EXPECT_TRUE(same565(dialog.clientPixel(40, 56), {96, 96, 96}));
  EXPECT_TRUE(same565(dialog.clientPixel(48, 64), {160, 160, 160}));
  EXPECT_TRUE(same565(dialog.clientPixel(190, 206), {0, 0, 0}));
  click(dialog, box, 125, 3);
  // The handler gets the point relative to the box, and one entry shows that it runs for the press
  // and not again for the release.
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{125, 3}}));
}

}  // namespace
}  // namespace tavo

#pragma once
// What the dialog tests share: that a dialog holds exactly the listed controls, each where its
// form puts it, that it lies inside the drawing area, clicks on its controls, and the ways of
// closing one.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"
#include "platform/widgets/message_box.h"

namespace tavo::testing {

struct PlacedControl {
  const char* name;
  const Control& control;
  Rect bounds;  // labels, which size themselves to their text: only the corner
};

inline void expectControlsWhereTheFormPutsThem(const Dialog& dialog, std::initializer_list<PlacedControl> placed) {
  for (const PlacedControl& row : placed) {
    if (row.bounds.right == 0) {
      EXPECT_EQ(row.control.left(), row.bounds.left) << row.name;
      EXPECT_EQ(row.control.top(), row.bounds.top) << row.name;
    } else {
      EXPECT_EQ(row.control.bounds(), row.bounds) << row.name;
    }
  }
  EXPECT_EQ(dialog.controls().size(), placed.size());
}

// The dialog where it was shown inside the drawing area, and each of its controls inside its
// client area, so that none is off the screen.
inline void expectInsideTheDrawingArea(const Dialog& dialog, const std::string& name) {
  const auto inside = [](Rect outer, Rect inner) { return intersection(outer, inner) == inner; };
  EXPECT_TRUE(inside({0, 0, kSurfaceWidth, kSurfaceHeight}, dialog.bounds()))
      << name << ": " << dialog.left() << ", " << dialog.top() << ", " << dialog.width() << " x " << dialog.height();
  int outside = 0;
  for (const auto& control : dialog.controls())
    outside += !inside({0, 0, dialog.clientWidth(), dialog.clientHeight()}, control->bounds());
  EXPECT_EQ(outside, 0) << name << ": controls outside the client area";
}

// A click at a control's pixel (x, y), with the dialog where runModal puts it.
inline void queueClick(HeadlessHost& host, Dialog& dialog, const Control& c, int x, int y) {
  dialog.centreOn({0, 0, kSurfaceWidth, kSurfaceHeight});
  host.queueClick(dialog.left() + dialog.clientLeft() + c.left() + x, dialog.top() + dialog.clientTop() + c.top() + y);
}
inline void queueItemClick(HeadlessHost& host, Dialog& dialog, const RadioGroup& group, int item) {
  const Rect r = group.itemRect(item);
  queueClick(host, dialog, group, r.left + 6, (r.top + r.bottom) / 2);
}

// The box's lines one after the other without the spaces, which wrapping drops where it breaks a
// line.
inline std::string shownWithoutSpaces(const MessageBox& box) {
  std::string all;
  for (const std::string& line : box.lines())
    for (char c : line)
      if (c != ' ') all += c;
  return all;
}

// The box shown as runModal shows it and answered by a click in the middle of its last button:
// that button's index, or -1 when the click missed it (the game behind then ends the box).
inline int answeredByAClickOnItsLastButton(HeadlessHost& host, MessageBox& box) {
  struct QuitsInTheEnd : EventSink {
    HeadlessHost& host;
    int frames = 0;
    explicit QuitsInTheEnd(HeadlessHost& h) : host(h) {}
    void onFrameTimer() override {
      if (++frames > 500) host.quit();
    }
  } game(host);
  const Button& last = box.button(box.buttonCount() - 1);
  queueClick(host, box, last, last.width() / 2, last.height() / 2);
  runModal(host, box, game);
  return host.quitRequested() ? -1 : box.answer();
}

// Every way of closing a settings dialog, each of which counts as OK: its button (clicked by
// `clickOk`), Enter, Escape and the window's close request.
struct ClosingWay {
  const char* name;
  std::function<void()> script;
};
inline std::vector<ClosingWay> everyWayOfClosing(HeadlessHost& host, std::function<void()> clickOk) {
  return {
      {"OK", std::move(clickOk)},
      {"Enter", [&host] { host.queueKey(vk::kEnter); }},
      {"Escape", [&host] { host.queueKey(vk::kEscape); }},
      {"close request", [&host] { host.queueCloseRequest(); }},
  };
}

}  // namespace tavo::testing

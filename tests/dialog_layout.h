#pragma once
// What the dialog tests share: that a dialog holds exactly the listed controls, each where its
// form puts it, clicks on its controls, and the ways of closing one.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/headless/headless_host.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/dialog.h"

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

// A click at a control's pixel (x, y), with the dialog where runModal puts it.
inline void queueClick(HeadlessHost& host, Dialog& dialog, const Control& c, int x, int y) {
  dialog.centreOn({0, 0, kSurfaceWidth, kSurfaceHeight});
  host.queueClick(dialog.left() + dialog.clientLeft() + c.left() + x, dialog.top() + dialog.clientTop() + c.top() + y);
}
inline void queueItemClick(HeadlessHost& host, Dialog& dialog, const RadioGroup& group, int item) {
  const Rect r = group.itemRect(item);
  queueClick(host, dialog, group, r.left + 6, (r.top + r.bottom) / 2);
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

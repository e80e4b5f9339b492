#pragma once
// Checks that a dialog holds exactly the listed controls, each where its form puts it.
#include <gtest/gtest.h>

#include <initializer_list>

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

}  // namespace tavo::testing

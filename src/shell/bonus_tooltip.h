#pragma once
// The name of a bonus in a tooltip over the picture, once the pointer has rested half a second on
// its row of the bonus bar. It goes when the pointer leaves the row or moves onto the tip, when a
// button or a key is pressed, or when play ends, and comes again only after the pointer has left
// the row.
#include <string_view>

#include "platform/host.h"
#include "platform/widgets/tooltip.h"

namespace tavo {

class BonusTooltip {
 public:
  static constexpr int kRestTicks = 25;  // frame ticks of 20 ms: half a second

  explicit BonusTooltip(Host& host) : host_(host), tip_(host.text()) {}
  ~BonusTooltip() { hide(); }
  BonusTooltip(const BonusTooltip&) = delete;
  BonusTooltip& operator=(const BonusTooltip&) = delete;

  // One frame tick with the pointer at (x, y) over row `row` of a bonus held, or -1 (no row, no
  // bonus, or nothing to name now); `name` is that row's bonus. The tip shows below a pointer
  // `pointerHeight` pixels high.
  void tick(int row, std::string_view name, int x, int y, int pointerHeight);
  // A mouse button or a key went down.
  void pressed();

  bool shown() const { return tip_.shown(); }
  const Tooltip& tip() const { return tip_; }

 private:
  void hide();

  Host& host_;
  Tooltip tip_;
  int row_ = -1;  // the row under the pointer at the last tick
  int restX_ = 0, restY_ = 0;
  int restTicks_ = 0;       // ticks the pointer has stood still on the row
  bool dismissed_ = false;  // a press sent the tip away on this row
};

}  // namespace tavo

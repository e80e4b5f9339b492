/*
 * Turns the player's bonuses into the rows of a bar, paints them and answers which row is held,
 * named or under the pointer. barRows is the one place that decides whether a row shows, and with
 * which number and picture. Painting touches only rows whose redraw flag is set and then clears
 * the flag, so whoever changes a bonus or the interaction mode has to set it for the bar to
 * follow.
 */
#include "view/bonus_bar.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/translation.h"
#include "rules/bonuses.h"
#include "view/screen.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {

// Counts end at this x, their tops 7 pixels below the row's.
constexpr int kCountRight = 105;
constexpr int kCountDrop = 7;

struct BarRow {
  std::int32_t value;  // above 0: the row shows
  std::int32_t shown;  // the number after "X"
  int picture;         // pattern of Bonusy
};

// Seconds left of a timed bonus, rounded up.
std::int32_t secondsLeft(std::int32_t ticks) { return (ticks + 9) / 10; }

// The order is that of kBonusNames and of the bar's row indices, so all three change together. The
// mode affects only the picture, marking the bonus being used. Timed bonuses round up: 25 ticks
// show 3, and 1 tick still shows 1, so a held row does not read 0. For the colour bonus the value
// is the colour itself: 3 gives picture 9, and 0 hides the row.
std::array<BarRow, bar_row::kCount> barRows(const BonusState& b, InteractionMode mode) {
  const bool swapping = mode == InteractionMode::SwapFirst || mode == InteractionMode::SwapSecond;
  return {{
      {b.rerollCount, b.rerollCount, 0},
      {b.skipSpawnCount, b.skipSpawnCount, 17},
      {b.removeBallCount, b.removeBallCount, mode == InteractionMode::RemoveBall ? 4 : 3},
      {b.swapCount, b.swapCount, swapping ? 19 : 18},
      {b.jokerCount, b.jokerCount, mode == InteractionMode::PlaceJoker ? 6 : 5},
      {b.shortLineTicks, secondsLeft(b.shortLineTicks), 2},
      {b.triplePointsTicks, secondsLeft(b.triplePointsTicks), 1},
      {b.clearColour, 0, b.clearColour + 6},
  }};
}

// Only marked for translation here; bonusName translates at each call.
constexpr std::array<const char*, bar_row::kCount> kBonusNames{
    N_("Nowy podgląd"), N_("Odwołanie następnych kulek"), N_("Usunięcie kulki"), N_("Zamiana kulek"),
    N_("Joker"),        N_("Krótsze linie"),              N_("Potrójne punkty"), N_("Usunięcie koloru"),
};

}  // namespace

bool bonusBarRowHeld(const BonusState& bonus, int row) {
  if (row < 0 || row >= bar_row::kCount) return false;
  // Any mode would do, since the value does not depend on it.
  return barRows(bonus, InteractionMode::Normal)[static_cast<std::size_t>(row)].value > 0;
}

std::string_view bonusName(int row) {
  return row >= 0 && row < bar_row::kCount ? tr(kBonusNames[static_cast<std::size_t>(row)]) : std::string_view{};
}

int bonusBarRowAt(const MouseState& mouse) {
  for (int row = 0; row < bar_row::kCount; ++row)
    if (pointerIn(mouse, bonusBarRowRect(row))) return row;
  // Both bonusBarRowHeld and bonusName accept this -1, answering false and an empty name.
  return -1;
}

void paintBonusBar(Screen& screen) {
  Canvas& canvas = screen.canvas;
  canvas.font = FontSpec{"Arial", 15, false};
  canvas.fontColour = {255, 255, 255};
  canvas.brushStyle = BrushStyle::Clear;
  const auto rows = barRows(screen.game.bonus, screen.game.turn.interactionMode);
  for (int slot = 0; slot < bar_row::kCount; ++slot) {
    const BarRow& row = rows[static_cast<std::size_t>(slot)];
    // A reference, so clearing it at the end of the loop settles this row's debt in the screen
    // itself.
    std::uint8_t& owed = screen.bar.redraw[static_cast<std::size_t>(slot)];
    if (!owed) continue;
    const Rect r = bonusBarRowRect(slot);
    if (row.value > 0) {
      drawPattern(screen.Obr, obr::kBonusy, screen.surface, r.left, r.top, row.picture);
      // The colour bonus has no count; its picture alone tells which colour it clears.
      if (slot != bar_row::kClearColour) {
        std::string text = "X";
        text += paddedDecimal(row.shown, 0);
        canvas.textOut(kCountRight - canvas.textWidth(text), r.top + kCountDrop, text);
      }
    } else if (screen.Obr.count() > obr::kTlo) {
      // A row no longer held is erased by copying its own part of the background back over it.
      screen.Obr[obr::kTlo].copyTo(screen.surface, r, r.left, r.top);
    }
    canvas.release();
    owed = 0;
  }
}

}  // namespace tavo

#pragma once
// A few moves of the running game, the clicks drawn from a fuzzer's input.
#include <cstddef>
#include <cstdint>

#include "shell/main_window.h"

namespace tavo::testing {

inline void playMovesFrom(TForm1& form, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < 24 && form.gameMode == GameMode::Playing; ++i) {
    const std::uint8_t b = i < size ? data[i] : static_cast<std::uint8_t>(i * 37);
    form.DXDrawMouseMove(form.view.boardLeft + (b & 15) * 44 + 20, form.view.boardTop + (b >> 4) * 44 + 20);
    if ((b & 1) == 0) form.DXDrawMouseDown(MouseButton::Left);
    if ((b & 6) == 6) form.DXDrawMouseDown(MouseButton::Right);
    form.DXTimer1Timer();
    if (i % 5 == 4) form.zegarTimer();
    if (form.game.turn.gameOver) break;
  }
}

}  // namespace tavo::testing

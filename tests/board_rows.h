#pragma once
// A board written from rows of text and read back as rows, for any fixture that holds a game:
// '.' empty, '1'..'9' and 'A' colours 1..10, 'J' joker, 'B' bomb.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_state.h"
#include "rules/new_game.h"
#include "rules/play_area.h"

namespace tavo::testing {

// The board helpers of a fixture `Game`, which gives its game's state as `state()` and the play
// area of the active rules as `area()`.
template <typename Game>
class BoardRows {
 public:
  // Rows of text, top row first; what the rows leave out is empty. The balls are counted again.
  template <typename Rows>
  void setBoard(const Rows& rows) {
    Board& board = self().state().board;
    board.planes.cells.fill(0);
    int y = 0;
    for (std::string_view row : rows) {
      for (int x = 0; x < static_cast<int>(row.size()) && x < kBoardSide; ++x)
        board.planes.cells[squareIndex(x, y)] = codeOf(row[static_cast<std::size_t>(x)]);
      if (++y == kBoardSide) break;
    }
    recountBalls(board, self().area());
  }
  void setBoard(std::initializer_list<std::string_view> rows) { setBoard<std::initializer_list<std::string_view>>(rows); }

  static std::uint8_t codeOf(char c) {
    if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c == 'A') return 10;
    if (c == 'J') return cell::kJoker;
    if (c == 'B') return cell::kBomb;
    return 0;
  }
  static char charOf(std::uint8_t code) {
    if (code == 0) return '.';
    if (code <= 9) return static_cast<char>('0' + code);
    return code == 10 ? 'A' : code == cell::kJoker ? 'J' : code == cell::kBomb ? 'B' : '?';
  }

  // The play area as rows of text.
  std::vector<std::string> boardRows() {
    const PlayArea area = self().area();
    std::vector<std::string> out;
    for (int y = 0; y < area.rows; ++y) {
      std::string row;
      for (int x = 0; x < area.columns; ++x) row += charOf(cellAt(x, y));
      out.push_back(row);
    }
    return out;
  }
  // The squares of the play area that hold `code`, and those that hold anything.
  int countCells(std::uint8_t code) {
    return countWhere([code](std::uint8_t c) { return c == code; });
  }
  int occupied() {
    return countWhere([](std::uint8_t c) { return c != 0; });
  }

 private:
  Game& self() { return static_cast<Game&>(*this); }
  std::uint8_t cellAt(int x, int y) { return self().state().board.planes.cells[squareIndex(x, y)]; }
  template <typename Test>
  int countWhere(Test test) {
    const PlayArea area = self().area();
    int n = 0;
    for (int y = 0; y < area.rows; ++y)
      for (int x = 0; x < area.columns; ++x) n += test(cellAt(x, y));
    return n;
  }
};

}  // namespace tavo::testing

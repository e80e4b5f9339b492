#include "rules/line_detection.h"

#include "rules/play_area.h"

namespace tavo {

namespace {

// Codes that take part in lines and groups: the colours and the joker. Bombs (and any code
// above) never do.
constexpr bool isBallOrJoker(std::uint8_t code) { return code >= 1 && code <= cell::kJoker; }
constexpr bool isColour(std::uint8_t code) { return code >= 1 && code < cell::kJoker; }

// The windows of `need` squares that start at (x, y) and run right, down, down-right and
// down-left. A window takes the colour of its first coloured ball; jokers match every colour.
bool markLinesFrom(const BoardPlanes& planes, PlayArea area, int x, int y, int need, RemovalMarks& marks) {
  constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  const auto& cells = planes.cells;
  const int start = squareIndex(x, y);
  bool jokerOnly = false;
  for (const auto& d : kDirections) {
    std::uint8_t c = cells[start];
    if (!isBallOrJoker(c)) continue;
    // The squares of a window lie on a line: it stays on the board when its last square does.
    if (need > 0 && !area.contains(x + (need - 1) * d[0], y + (need - 1) * d[1])) continue;
    const int stride = squareIndex(d[0], d[1]);
    bool valid = true;
    for (int i = 0, s = start; i < need; ++i, s += stride) {
      const std::uint8_t code = cells[s];
      if (c == cell::kJoker && isColour(code)) c = code;
      if (code != c && code != cell::kJoker) {
        valid = false;
        break;
      }
    }
    if (!valid) continue;
    if (c == cell::kJoker) jokerOnly = true;
    for (int i = 0, s = start; i < need; ++i, s += stride) marks[s] = kRemovalMark;
  }
  return jokerOnly;
}

// Groups: the squares connected through edges that hold colour c or a joker (a group started on
// a joker holds only jokers). Every ball of colour c in one group sees the same group, so each
// group is flooded once, from its first square in scan order; the marks are those of flooding
// from every occupied square.
bool markGroups(const BoardPlanes& planes, PlayArea area, int need, RemovalMarks& marks) {
  const auto& cells = planes.cells;
  std::array<std::uint8_t, kSquares> doneAsStart{};  // square already covered by a flood of its own code
  std::array<std::uint8_t, kSquares> visitStamp{};
  std::uint8_t stamp = 0;
  std::uint8_t stack[kSquares], members[kSquares];
  bool jokerOnly = false;

  for (int y = 0; y < area.rows; ++y) {
    for (int x = 0; x < area.columns; ++x) {
      const int start = squareIndex(x, y);
      const std::uint8_t c = cells[start];
      if (!isBallOrJoker(c) || doneAsStart[start]) continue;

      ++stamp;  // at most one flood per square: never wraps
      int top = 0, count = 0;
      stack[top++] = static_cast<std::uint8_t>(start);
      visitStamp[start] = stamp;
      while (top > 0) {
        const int s = stack[--top];
        members[count++] = static_cast<std::uint8_t>(s);
        if (cells[s] == c) doneAsStart[s] = 1;
        const int sx = s % kBoardSide, sy = s / kBoardSide;
        const int around[4][2] = {{sx + 1, sy}, {sx, sy + 1}, {sx - 1, sy}, {sx, sy - 1}};
        for (const auto& n : around) {
          if (!area.contains(n[0], n[1])) continue;
          const int ns = squareIndex(n[0], n[1]);
          if (visitStamp[ns] == stamp) continue;
          const std::uint8_t code = cells[ns];
          if (code != c && code != cell::kJoker) continue;
          visitStamp[ns] = stamp;
          stack[top++] = static_cast<std::uint8_t>(ns);
        }
      }
      if (count < need) continue;
      if (c == cell::kJoker) jokerOnly = true;
      for (int i = 0; i < count; ++i) marks[members[i]] = kRemovalMark;
    }
  }
  return jokerOnly;
}

}  // namespace

bool markRemovals(const BoardPlanes& planes, const RuleProfile& rules, int gameType, int need,
                  RemovalMarks& marks) {
  marks = planes.cells;
  const PlayArea area = playArea(rules);
  if (gameType != 0) return markGroups(planes, area, need, marks);
  bool jokerOnly = false;
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x)
      if (planes.cells[squareIndex(x, y)] != cell::kEmpty && markLinesFrom(planes, area, x, y, need, marks))
        jokerOnly = true;
  return jokerOnly;
}

}  // namespace tavo

#pragma once
// The commentary line's queue of messages, head (the one on the screen) first, and how the head
// moves: the rules fill it through the presentation, the score panel shows it, and a kept game
// keeps it.
#include <array>
#include <cstdint>
#include <string>

namespace tavo {

constexpr int kCommentCapacity = 10;

struct CommentQueue {
  std::array<std::string, kCommentCapacity> commentTexts;
  std::array<std::int32_t, kCommentCapacity> commentStyles{};
  std::int32_t commentCount = 0;
  std::int32_t commentTimer = 0;
  std::int32_t commentX = 0;
  std::uint8_t commentParked = 0;
};

}  // namespace tavo

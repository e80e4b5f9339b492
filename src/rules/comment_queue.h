#pragma once
// The commentary line's queue of messages, head (the one on the screen) first, and how the head
// moves: the rules fill it through the presentation, the score panel shows it, and a kept game
// keeps it.
#include <array>
#include <cstdint>
#include <string>

#include "platform/enum_number.h"

namespace tavo {

// The look of a commentary message while it is parked. A kept game holds the style's number.
enum class CommentStyle : std::int32_t {
  Normal = 0,
  Joker = 1,
  Warning = 2,
};
constexpr CommentStyle kLastCommentStyle = CommentStyle::Warning;

constexpr int kCommentCapacity = 10;

struct CommentQueue {
  std::array<std::string, kCommentCapacity> commentTexts;
  std::array<CommentStyle, kCommentCapacity> commentStyles{};
  std::int32_t commentCount = 0;
  std::int32_t commentTimer = 0;
  std::int32_t commentX = 0;
  std::uint8_t commentParked = 0;
};

}  // namespace tavo

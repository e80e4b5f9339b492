#pragma once
// The commentary line: a queue of messages that scroll in, park in the centre and scroll out.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/rule_presentation.h"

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

// Queues a message of a comment_style; an empty text, or one beyond the tenth, is dropped.
void queueComment(CommentQueue& q, std::string_view text, std::int32_t style);

}  // namespace tavo

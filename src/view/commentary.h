#pragma once
// The commentary line: a queue of messages that scroll in, park in the centre and scroll out.
#include <array>
#include <cstdint>
#include <string>

namespace tavo {

constexpr int kCommentCapacity = 10;

// CommentStyle values.
namespace comment_style {
constexpr std::int32_t kNormal = 0;
constexpr std::int32_t kJoker = 1;
constexpr std::int32_t kWarning = 2;
}  // namespace comment_style

struct CommentQueue {
  std::array<std::string, kCommentCapacity> commentTexts;
  std::array<std::int32_t, kCommentCapacity> commentStyles{};
  std::int32_t commentCount = 0;
  std::int32_t commentTimer = 0;
  std::int32_t commentX = 0;
  std::uint8_t commentParked = 0;
};

}  // namespace tavo

#include "view/commentary.h"

#include "platform/surface.h"

namespace tavo {

void queueComment(CommentQueue& q, std::string_view text, CommentStyle style) {
  if (text.empty() || q.commentCount >= kCommentCapacity) return;
  if (q.commentCount == 0) {
    q.commentX = kSurfaceWidth;
    q.commentParked = 0;
  }
  q.commentTexts[static_cast<std::size_t>(q.commentCount)] = std::string(text);
  q.commentStyles[static_cast<std::size_t>(q.commentCount)] = style;
  ++q.commentCount;
  // A parked message makes room for the newcomer within 30 frames, unless it is a warning.
  if (q.commentTimer > 30 &&
      (q.commentStyles[0] == CommentStyle::Normal || q.commentStyles[0] == CommentStyle::Joker))
    q.commentTimer = 30;
}

}  // namespace tavo

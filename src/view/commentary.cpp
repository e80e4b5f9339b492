// The commentary queue.
#include "shell/main_window.h"

namespace tavo {

void TForm1::koment(std::string_view text, std::int32_t style) {
  CommentQueue& q = comments;
  if (!text.empty() && commentObserver) commentObserver(text, style);
  if (text.empty() || q.commentCount >= kCommentCapacity) return;
  if (q.commentCount == 0) {
    q.commentX = kSurfaceWidth;
    q.commentParked = 0;
  }
  q.commentTexts[static_cast<std::size_t>(q.commentCount)] = std::string(text);
  q.commentStyles[static_cast<std::size_t>(q.commentCount)] = style;
  ++q.commentCount;
  if (q.commentTimer > 30 && (q.commentStyles[0] == comment_style::kNormal || q.commentStyles[0] == comment_style::kJoker))
    q.commentTimer = 30;
}

}  // namespace tavo

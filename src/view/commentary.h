#pragma once
// The commentary line: a queue of messages that scroll in, park in the centre and scroll out.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/comment_queue.h"
#include "rules/rule_presentation.h"

namespace tavo {

// Queues a message of a style; an empty text, or one beyond the tenth, is dropped.
void queueComment(CommentQueue& q, std::string_view text, CommentStyle style);

}  // namespace tavo

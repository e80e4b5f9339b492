#include "platform/widgets/text_fitting.h"

#include "platform/utf8.h"

namespace tavo {

namespace {

// Byte offsets of the starts of the text's code points, and its size last.
std::vector<std::size_t> codePointStarts(std::string_view utf8) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < utf8.size(); utf8::next(utf8, pos)) starts.push_back(pos);
  starts.push_back(utf8.size());
  return starts;
}

// The largest n in [0, most] for which `fits(n)` holds, where it holds for every smaller n
// once it holds for one; 0 when it holds for none.
std::size_t largestFitting(std::size_t most, const std::function<bool(std::size_t)>& fits) {
  std::size_t low = 0, high = most;
  while (low < high) {
    const std::size_t middle = low + (high - low + 1) / 2;
    if (fits(middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

// The lines laid out so far, up to a limit: a line past it marks the text as cut.
class Lines {
 public:
  explicit Lines(std::size_t limit) : limit_(limit < 1 ? 1 : limit) {}
  void push(std::string line) {
    if (lines_.size() < limit_)
      lines_.push_back(std::move(line));
    else
      cut_ = true;
  }
  bool cut() const { return cut_; }
  std::vector<std::string>& lines() { return lines_; }

 private:
  std::size_t limit_;
  std::vector<std::string> lines_;
  bool cut_ = false;
};

// A word wider than a line, character by character: what fills a line is pushed, the rest stays
// in `line`.
void breakWord(std::string_view word, const FitsTest& fits, std::string& line, Lines& lines) {
  for (std::size_t at = 0; at < word.size() && !lines.cut();) {
    std::size_t next = at;
    utf8::next(word, next);
    std::string longer = line + std::string(word.substr(at, next - at));
    if (!line.empty() && !fits(longer)) {
      lines.push(std::move(line));
      line.clear();
      continue;
    }
    line = std::move(longer);
    at = next;
  }
}

// Greedy filling: words while they fit; a word wider than a line goes by characters.
void wrapParagraph(std::string_view paragraph, const FitsTest& fits, Lines& lines) {
  std::string line;
  for (std::size_t pos = 0; pos < paragraph.size() && !lines.cut();) {
    std::size_t wordEnd = paragraph.find(' ', pos);
    if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
    const std::string_view word = paragraph.substr(pos, wordEnd - pos);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (fits(candidate)) {
      line = std::move(candidate);
    } else if (!line.empty() && fits(word)) {
      lines.push(std::move(line));
      line = std::string(word);
    } else {
      if (!line.empty()) {
        lines.push(std::move(line));
        line.clear();
      }
      breakWord(word, fits, line, lines);
    }
    pos = wordEnd + 1;
  }
  lines.push(std::move(line));
}

}  // namespace

std::vector<std::string> wrapText(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width,
                                  std::size_t maxLines) {
  const FitsTest fits = [&](std::string_view s) { return text.measure(font, s).width <= width; };
  Lines lines(maxLines);
  for (std::size_t start = 0; !lines.cut();) {
    const std::size_t end = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    wrapParagraph(paragraph, fits, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<std::string>& shown = lines.lines();
  if (lines.cut()) shown.back() = endedWithEllipsis(text, font, shown.back(), width);
  return std::move(shown);
}

std::string cutInMiddle(std::string_view utf8, const FitsTest& fits) {
  if (fits(utf8)) return std::string(utf8);
  const std::vector<std::size_t> starts = codePointStarts(utf8);
  const std::size_t count = starts.size() - 1;
  const auto shortened = [&](std::size_t kept) {
    const std::size_t head = kept / 2, tail = kept - head;
    return std::string(utf8.substr(0, starts[head])) + std::string(kEllipsis) +
           std::string(utf8.substr(starts[count - tail]));
  };
  const std::size_t kept = largestFitting(count - 1, [&](std::size_t n) { return fits(shortened(n)); });
  return shortened(kept);
}

std::string endedWithEllipsis(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width) {
  const std::vector<std::size_t> starts = codePointStarts(utf8);
  const auto ended = [&](std::size_t kept) {
    std::string_view head = utf8.substr(0, starts[kept]);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    return std::string(head) + std::string(kEllipsis);
  };
  const std::size_t kept =
      largestFitting(starts.size() - 1, [&](std::size_t n) { return text.measure(font, ended(n)).width <= width; });
  return ended(kept);
}

std::string fittedWithEllipsis(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width) {
  return text.measure(font, utf8).width <= width ? std::string(utf8) : endedWithEllipsis(text, font, utf8, width);
}

}  // namespace tavo

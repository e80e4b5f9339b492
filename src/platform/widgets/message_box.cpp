/*
 * Lays out a modal question box from its content and turns the button chosen into an index. The
 * constructor first measures the wrapped text, the icon, the button captions and the title to
 * settle the client size, then adds the controls at positions derived from those measurements.
 * Each button's modal result is its index plus one, so an answer below zero means that no button
 * was pressed. The helpers at the end run the box modally and map that case to the cancel button.
 */
#include "platform/widgets/message_box.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tavo {

namespace {

constexpr int kButtonHeight = 23;
constexpr int kButtonWidth = 75;
constexpr int kButtonGap = 6;
constexpr int kIconGap = 12;
constexpr int kTextToButtons = 16;
const FontSpec kFont{"Tahoma", 13, false};

// The icon drawn with its black pixels left out.
class IconView : public Control {
 public:
  IconView(Rect bounds, Picture icon) : Control(bounds), icon_(std::move(icon)) { tabStop = false; }

 protected:
  void paint(Painter& p) override { p.picture(icon_, 0, 0, true); }

 private:
  Picture icon_;
};

}  // namespace

// The result holds at least one line, because each paragraph pushes its last line even when that
// is empty: "" gives one empty line, and "ab\n" gives "ab" and an empty line.
std::vector<std::string> wrapText(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width) {
  std::vector<std::string> lines;
  const auto fits = [&](std::string_view s) { return text.measure(font, s).width <= width; };
  std::size_t start = 0;
  while (true) {
    std::size_t end = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // Greedy filling: words while they fit; a word wider than a line goes by characters.
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', pos);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      const std::string_view word = paragraph.substr(pos, wordEnd - pos);
      // Two spaces in a row yield an empty word, so the extra space is kept inside a line while it
      // fits; spaces at the start of a paragraph vanish because the line is still empty.
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (fits(candidate)) {
        line = candidate;
      } else if (!line.empty() && fits(word)) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        if (!line.empty()) {
          lines.push_back(line);
          line.clear();
        }
        for (std::size_t at = 0; at < word.size();) {
          std::size_t next = at;
          utf8::next(word, next);
          const std::string longer = line + std::string(word.substr(at, next - at));
          // An empty line takes a character even when it is wider than the limit; without that
          // test a very narrow width would loop for ever. After a full line is pushed, the same
          // character is tried again.
          if (!line.empty() && !fits(longer)) {
            lines.push_back(line);
            line.clear();
            continue;
          }
          line = longer;
          at = next;
        }
      }
      pos = wordEnd + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

MessageBox::MessageBox(TextRenderer& text, const MessageBoxContent& content) : Dialog(text, content.caption, 100, 100) {
  font = kFont;
  lines_ = wrapText(text, font, content.text, kWrapWidth);
  const int lineHeight = text.measure(font, "Ag").height;
  int textWidth = 0;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, text.measure(font, line).width);
  const int textHeight = static_cast<int>(lines_.size()) * lineHeight;

  const bool hasIcon = !content.icon.empty();
  const int iconWidth = hasIcon ? std::min(content.icon.width(), 64) : 0;
  const int iconHeight = hasIcon ? std::min(content.icon.height(), 64) : 0;
  const int textLeft = kMargin + (hasIcon ? iconWidth + kIconGap : 0);
  // A short text sits level with the middle of the icon.
  const int textTop = kMargin + std::max(0, (iconHeight - textHeight) / 2);
  const int contentBottom = std::max(kMargin + iconHeight, textTop + textHeight);

  std::vector<std::string> captions = content.buttons;
  if (captions.empty()) captions.push_back("OK");
  std::vector<int> widths;
  int rowWidth = 0;
  for (const std::string& caption : captions) {
    // Measured without the access-letter mark, with 20 pixels of room added; a short caption still
    // gets the full 75.
    const int w = std::max(kButtonWidth, text.measure(font, classic::parseMnemonic(caption).text).width + 20);
    widths.push_back(w);
    rowWidth += w;
  }
  rowWidth += kButtonGap * (static_cast<int>(captions.size()) - 1);

  const int captionWidth = text.measure(captionFont, content.caption).width + 3 * kMargin;
  // Two buttons of the least width make a row of 75 + 6 + 75 = 156, which asks for 156 + 24 = 180
  // pixels. The cap holds even if a long title or button row asks for more.
  const int clientWidth =
      std::min(std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth}), kSurfaceWidth - 8);
  const int buttonsTop = contentBottom + kTextToButtons;
  setClientSize(clientWidth, buttonsTop + kButtonHeight + kMargin);

  if (hasIcon) add<IconView>(Rect{kMargin, kMargin, kMargin + iconWidth, kMargin + iconHeight}, content.icon);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int y = textTop + static_cast<int>(i) * lineHeight;
    add<Label>(Rect{textLeft, y, clientWidth - kMargin / 2, y + lineHeight}, lines_[i]);
  }
  int x = (clientWidth - rowWidth) / 2;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    Button& b = add<Button>(Rect{x, buttonsTop, x + widths[i], buttonsTop + kButtonHeight}, captions[i]);
    b.modalResult = static_cast<int>(i) + 1;
    buttons_.push_back(&b);
    x += widths[i] + kButtonGap;
  }
  const int last = static_cast<int>(buttons_.size()) - 1;
  const int byDefault = std::clamp(content.defaultButton, 0, last);
  // Unlike the default button, which is clamped, an index out of range on either side picks the
  // last button.
  const int cancel = content.cancelButton < 0 || content.cancelButton > last ? last : content.cancelButton;
  setDefaultButton(buttons_[static_cast<std::size_t>(byDefault)]);
  setCancelButton(buttons_[static_cast<std::size_t>(cancel)]);
  setFocus(buttons_[static_cast<std::size_t>(byDefault)]);
}

int showMessageBox(Host& host, EventSink& game, const MessageBoxContent& content) {
  MessageBox box(host.text(), content);
  runModal(host, box, game);
  const int answer = box.answer();
  // A negative answer means that no button set the result; the fallback below must pick the same
  // cancel button as the constructor.
  if (answer >= 0) return answer;
  // Closed without a button (the program is quitting): the cancel answer.
  return content.cancelButton < 0 || content.cancelButton >= box.buttonCount() ? box.buttonCount() - 1 : content.cancelButton;
}

bool askYesNo(Host& host, EventSink& game, std::string_view text, const Picture& icon) {
  MessageBoxContent content;
  content.text = std::string(text);
  content.icon = icon;
  // Index 0 is the first default caption, "&Tak". The cancel button stays at -1, the last one, so
  // closing the window gives 1 and thus false.
  return showMessageBox(host, game, content) == 0;
}

}  // namespace tavo

/*
 * Builds a dialog sized to its message and turns the way it closes into a button index. The
 * constructor shortens long paths, wraps the text, measures the icon, text, caption and buttons,
 * and only then sets the client size and adds the controls at positions derived from it.
 * showMessageBox() runs the box modally and askYesNo() reduces its answer to a bool.
 */
#include "platform/widgets/message_box.h"

#include <algorithm>
#include <numeric>

namespace tavo {

namespace {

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

// The sum starts from the gaps, one fewer than the buttons: three of 75 give 2 * 6 + 225 = 237.
int rowWidthOf(const std::vector<int>& widths) {
  return std::accumulate(widths.begin(), widths.end(), kButtonGap * (static_cast<int>(widths.size()) - 1));
}

// Widths of the buttons for their captions, narrowed alike where the row would not fit in the box.
std::vector<int> buttonWidths(TextRenderer& text, const FontSpec& font, const std::vector<std::string>& captions) {
  std::vector<int> widths;
  for (const std::string& caption : captions)
    widths.push_back(std::max(kButtonWidth, text.measure(font, classic::parseMnemonic(caption).text).width + 20));
  const int room = MessageBox::kMaxClientWidth - 2 * MessageBox::kMargin;
  if (rowWidthOf(widths) > room) {
    const int count = static_cast<int>(widths.size());
    // All buttons get the same width here, even those that were narrow enough. With room for 600
    // pixels, ten buttons get (600 - 54) / 10 = 54 each; rounding down keeps the row within the
    // room.
    std::fill(widths.begin(), widths.end(), std::max(1, (room - kButtonGap * (count - 1)) / count));
  }
  return widths;
}

}  // namespace

// Searches forward only, from the end of the last path found. An empty path or one not found is
// skipped without moving on, and a path listed twice matches two successive places. For "A then B"
// with the paths given as B, A, the search for A starts after B, so A stays uncut.
std::string withPathsShortened(std::string_view utf8, const std::vector<std::string>& paths, const FitsTest& fits) {
  std::string shown;
  std::size_t from = 0;
  for (const std::string& path : paths) {
    const std::size_t at = path.empty() ? std::string_view::npos : utf8.find(path, from);
    if (at == std::string_view::npos) continue;
    shown.append(utf8.substr(from, at - from));
    shown += cutInMiddle(path, fits);
    from = at + path.size();
  }
  shown.append(utf8.substr(from));
  return shown;
}

MessageBox::MessageBox(TextRenderer& text, const MessageBoxContent& content) : Dialog(text, content.caption, 100, 100) {
  font = kFont;
  // At least 1, as the height is a divisor below.
  const int lineHeight = std::max(1, text.measure(font, "Ag").height);
  // The lines that leave room above the buttons in the largest box.
  const int textRoom = kMaxClientHeight - 2 * kMargin - kTextToButtons - kButtonHeight;
  const auto maxLines = static_cast<std::size_t>(std::max(1, textRoom / lineHeight));
  // A path is measured wrapped alone: one longer than a line starts a line of its own, as any
  // word that long.
  const auto pathFits = [&](std::string_view path) {
    // One line more than allowed is asked for, because wrapText() stops at its limit: with a limit
    // of 2 a path of any length would seem to fit.
    return wrapText(text, font, path, kWrapWidth, kPathLines + 1).size() <= kPathLines;
  };
  lines_ = wrapText(text, font, withPathsShortened(content.text, content.paths, pathFits), kWrapWidth, maxLines);
  int textWidth = 0;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, text.measure(font, line).width);
  const int textHeight = static_cast<int>(lines_.size()) * lineHeight;

  const bool hasIcon = !content.icon.empty();
  const int iconWidth = hasIcon ? std::min(content.icon.width(), 64) : 0;
  const int iconHeight = hasIcon ? std::min(content.icon.height(), 64) : 0;
  const int textLeft = kMargin + (hasIcon ? iconWidth + kIconGap : 0);
  // A short text sits level with the middle of the icon.
  const int textTop = kMargin + std::max(0, (iconHeight - textHeight) / 2);
  // The lower end of icon or text decides where the buttons go. An icon 48 high beside one line of
  // 16 puts the text at 12 + 16 = 28 and the bottom at 60.
  const int contentBottom = std::max(kMargin + iconHeight, textTop + textHeight);

  std::vector<std::string> captions = content.buttons;
  if (captions.empty()) captions.push_back(tr("OK"));
  const std::vector<int> widths = buttonWidths(text, font, captions);
  const int rowWidth = rowWidthOf(widths);

  const int captionWidth = text.measure(captionFont, content.caption).width + 3 * kMargin;
  // The widest of text, button row and caption wins, up to the largest box. A 32-pixel icon and
  // text 200 wide need 56 + 200 + 12 = 268, more than the 180 of two standard buttons.
  const int clientWidth =
      std::min(std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth}), kMaxClientWidth);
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
    // Results count from 1 and answer() takes the 1 off again, so a result of 0 reads as -1, no
    // button chosen.
    b.modalResult = static_cast<int>(i) + 1;
    buttons_.push_back(&b);
    x += widths[i] + kButtonGap;
  }
  const int last = static_cast<int>(buttons_.size()) - 1;
  // An index out of range is treated differently for the two roles: the default goes to the
  // nearest end, so -1 means the first button, while the cancel button becomes the last. There is
  // at least one button, so last is never negative.
  const int byDefault = std::clamp(content.defaultButton, 0, last);
  const int cancel = content.cancelButton < 0 || content.cancelButton > last ? last : content.cancelButton;
  setDefaultButton(buttons_[static_cast<std::size_t>(byDefault)]);
  setCancelButton(buttons_[static_cast<std::size_t>(cancel)]);
  setFocus(buttons_[static_cast<std::size_t>(byDefault)]);
}

int showMessageBox(Host& host, EventSink& game, const MessageBoxContent& content) {
  MessageBox box(host.text(), content);
  runModal(host, box, game);
  const int answer = box.answer();
  // The count is taken from the box and not from content.buttons, which may be empty while the box
  // still has its OK button.
  if (answer >= 0) return answer;
  // Closed without a button (the program is quitting): the cancel answer.
  return content.cancelButton < 0 || content.cancelButton >= box.buttonCount() ? box.buttonCount() - 1 : content.cancelButton;
}

// Relies on the default buttons of MessageBoxContent, where index 0 is Tak and the last, Nie, is
// the cancel answer; closing the box without a choice thus gives false.
bool askYesNo(Host& host, EventSink& game, std::string_view text, const Picture& icon) {
  MessageBoxContent content;
  content.text = std::string(text);
  content.icon = icon;
  return showMessageBox(host, game, content) == 0;
}

}  // namespace tavo

#pragma once
// The question box: a caption ("Uwaga!"), an icon, the text (wrapped to several lines when
// long) and a row of buttons, sized to its content and shown modally over the game. Whatever the
// text, the box and its buttons fit in the drawing area.
#include <string>
#include <vector>

#include "platform/translation.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/text_fitting.h"

namespace tavo {

struct MessageBoxContent {
  std::string caption = tr("Uwaga!");
  std::string text;
  // The files and folders the text names, in the order it names them: a path that would take
  // more than MessageBox::kPathLines lines is shown cut in its middle with "…".
  std::vector<std::string> paths;
  Picture icon;  // exactly-black pixels are transparent; an empty picture shows no icon
  // Captions with their access letters; at least one button is always there.
  std::vector<std::string> buttons{tr("&Tak"), tr("&Nie")};
  int defaultButton = 0;  // Enter
  int cancelButton = -1;  // Escape and the window's close request; -1: the last button
};

class MessageBox : public Dialog {
 public:
  static constexpr int kMargin = 12;
  static constexpr int kWrapWidth = 380;  // longest line of the text, in pixels
  static constexpr std::size_t kPathLines = 2;
  static constexpr int kButtonHeight = 23;
  // The largest client area: with its frame and caption bar the box fills the drawing area (the
  // width leaves a pixel of the picture on either side).
  static constexpr int kMaxClientWidth = kSurfaceWidth - 2 * kFrame - 2;
  static constexpr int kMaxClientHeight = kSurfaceHeight - kClientTop - kFrame;

  MessageBox(TextRenderer& text, const MessageBoxContent& content);

  // The chosen button's index once closed.
  int answer() const { return result() - 1; }
  Button& button(int index) { return *buttons_.at(static_cast<std::size_t>(index)); }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  // The text as it is shown, line by line: paths shortened, and cut with "…" after the last line
  // that leaves room for the buttons.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<Button*> buttons_;
  std::vector<std::string> lines_;
};

// The text with each path it names (in its order) cut in its middle where it does not `fit`.
std::string withPathsShortened(std::string_view utf8, const std::vector<std::string>& paths, const FitsTest& fits);

// Shows a message box modally; returns the index of the button chosen.
int showMessageBox(Host& host, EventSink& game, const MessageBoxContent& content);
// "Uwaga!" with Tak and Nie: true for Tak. Enter or T answers Tak; Escape, N or closing the
// window answers Nie.
bool askYesNo(Host& host, EventSink& game, std::string_view text, const Picture& icon);

}  // namespace tavo

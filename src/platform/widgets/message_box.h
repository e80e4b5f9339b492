#pragma once
// The question box: a caption ("Uwaga!"), an icon, the text (wrapped to several lines when
// long) and a row of buttons, sized to its content and shown modally over the game.
#include <string>
#include <vector>

#include "platform/widgets/controls.h"

namespace tavo {

struct MessageBoxContent {
  std::string caption = "Uwaga!";
  std::string text;
  Picture icon;  // exactly-black pixels are transparent; an empty picture shows no icon
  // Captions with their access letters; at least one button is always there.
  std::vector<std::string> buttons{"&Tak", "&Nie"};
  int defaultButton = 0;  // Enter
  int cancelButton = -1;  // Escape and the window's close request; -1: the last button
};

class MessageBox : public Dialog {
 public:
  static constexpr int kMargin = 12;
  static constexpr int kWrapWidth = 380;  // longest line of the text, in pixels

  MessageBox(TextRenderer& text, const MessageBoxContent& content);

  // The chosen button's index once closed.
  int answer() const { return result() - 1; }
  Button& button(int index) { return *buttons_.at(static_cast<std::size_t>(index)); }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<Button*> buttons_;
  std::vector<std::string> lines_;
};

// The text broken into lines no wider than `width` at spaces (a word longer than a line is
// broken inside); line breaks in the text are kept.
std::vector<std::string> wrapText(TextRenderer& text, const FontSpec& font, std::string_view utf8, int width);

// Shows a message box modally; returns the index of the button chosen.
int showMessageBox(Host& host, EventSink& game, const MessageBoxContent& content);
// "Uwaga!" with Tak and Nie: true for Tak. Enter or T answers Tak; Escape, N or closing the
// window answers Nie.
bool askYesNo(Host& host, EventSink& game, std::string_view text, const Picture& icon);

}  // namespace tavo

#pragma once
// The single-line edit box: text typed through the keyboard layout and the input method,
// a caret and a selection (keys and mouse), the clipboard, a maximum length in characters and
// a filter of the characters it may hold. The text is always valid UTF-8 and is never cut
// inside a character.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/dialog.h"

namespace tavo {

class EditBox : public Control {
 public:
  // Longest text of any edit box, in characters.
  static constexpr std::size_t kLongest = 4096;

  explicit EditBox(Rect bounds, std::string_view text = {});

  const std::string& text() const { return text_; }
  // Code sets the text as typing would: malformed bytes, line breaks, control characters and
  // characters the filter refuses are left out, and it is cut to the maximum length. The caret
  // goes to the end. Runs onChange when the text changes.
  void setText(std::string_view utf8);
  // At most this many characters (0: kLongest); a shorter limit cuts the text.
  void setMaxLength(std::size_t characters);
  std::size_t maxLength() const { return maxLength_; }
  // Characters it may hold; unset, every printable character.
  void setFilter(std::function<bool(char32_t)> accepts);
  std::function<void()> onChange;

  // Caret and selection as byte offsets into the text; the anchor is the selection's fixed end.
  std::size_t caret() const { return caret_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }
  void selectAll();
  // Offsets are brought onto character boundaries within the text.
  void select(std::size_t anchor, std::size_t caret);
  // Replaces the selection as typing does.
  void insert(std::string_view utf8);
  // How far the text is scrolled to keep the caret in view, in pixels.
  int scroll() const { return scroll_; }

 protected:
  void paint(Painter& p) override;
  bool acceptsFocus() const override { return true; }
  bool takesTyping() const override { return true; }
  void mouseDown(MouseButton button, int x, int y) override;
  void mouseMove(int x, int y) override;
  void mouseUp(MouseButton button, int x, int y) override;
  bool keyDown(int key, KeyModifiers mods) override;
  void textInput(std::string_view utf8) override;
  void focusChanged(bool gained, FocusReason reason) override;
  void attached() override { layoutText(); }
  void fontChanged() override {
    layoutText();
    keepCaretVisible();
  }

 private:
  std::size_t limit() const { return maxLength_ == 0 || maxLength_ > kLongest ? kLongest : maxLength_; }
  // What of the input may go in, taking up to `room` characters.
  std::string admissible(std::string_view utf8, std::size_t room) const;
  void replaceSelection(const std::string& with);
  void moveCaret(std::size_t to, bool extend);
  std::size_t wordLeft(std::size_t from) const;
  std::size_t wordRight(std::size_t from) const;
  void copy();
  void cut();
  void paste();
  void changed();
  void layoutText();
  void keepCaretVisible();
  int caretX() const;  // in text pixels, from the text's start
  std::size_t offsetAt(int x) const;  // nearest boundary to a control pixel
  Rect textArea() const;

  std::string text_;
  std::size_t maxLength_ = 0;
  std::function<bool(char32_t)> accepts_;
  std::size_t caret_ = 0, anchor_ = 0;
  int scroll_ = 0;
  bool selecting_ = false;  // the left button is held after a press in the box
  // Pixel position of every character boundary, and the byte offset of each.
  std::vector<int> boundaryX_;
  std::vector<std::size_t> boundaryOffset_;
};

}  // namespace tavo

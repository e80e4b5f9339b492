/*
 * Keeps one line of editable UTF-8 text with a caret and an anchor, both byte offsets on character
 * boundaries. Typing, pasting and code all pass through one filter, admissible(), before they
 * reach the text. Each edit then re-measures the boundary tables, which turn offsets into pixels
 * for painting and pixels into offsets for the mouse. Edits by the user end in replaceSelection(),
 * which updates text, caret, tables and scroll before onChange runs, so a handler sees a
 * consistent box.
 */
#include "platform/widgets/edit_box.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tavo {

namespace {

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// Besides the ASCII controls this covers DEL, the C1 range and the Unicode line and paragraph
// separators. These are skipped one by one, whereas a newline ends the input.
bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

// Punctuation is not a space, so Ctrl+arrow treats "a,b" as one word.
bool isSpace(char32_t cp) { return cp == ' ' || cp == 0xA0 || cp == '\t'; }

constexpr int kMargin = 1;  // between the bevel and the text

}  // namespace

// No limit or filter is set yet, so up to kLongest characters go in. Nothing is measured until
// attached() runs, as the text renderer comes from the dialog.
EditBox::EditBox(Rect bounds, std::string_view text) : Control(bounds) { text_ = admissible(text, limit()); caret_ = anchor_ = text_.size(); }

// Room is counted in characters kept, not in bytes, and a skipped character uses none of it. With
// room 5, "a\tb\nc" gives "ab": the tab is dropped and the newline ends the scan.
std::string EditBox::admissible(std::string_view utf8, std::size_t room) const {
  std::string out;
  std::size_t taken = 0;
  for (std::size_t pos = 0; pos < utf8.size() && taken < room;) {
    if (isLineBreak(utf8[pos])) break;  // a single line: what follows a line break stays out
    const char32_t cp = utf8::next(utf8, pos);
    if (cp == utf8::kReplacement || isControl(cp)) continue;
    if (accepts_ && !accepts_(cp)) continue;
    utf8::append(out, cp);
    ++taken;
  }
  return out;
}

// The comparison has to come before the move, which empties next.
void EditBox::setText(std::string_view utf8) {
  std::string next = admissible(utf8, limit());
  const bool differs = next != text_;
  text_ = std::move(next);
  caret_ = anchor_ = text_.size();
  layoutText();
  if (differs) changed();
  invalidate();
}

void EditBox::setMaxLength(std::size_t characters) {
  maxLength_ = characters;
  // Text that already fits is left alone, so its caret and selection survive a new limit.
  if (utf8::count(text_) > limit()) setText(text_);
}

void EditBox::setFilter(std::function<bool(char32_t)> accepts) {
  accepts_ = std::move(accepts);
  // The filter is tried on the present text first; the caret jumps to the end only if something
  // has to go.
  if (admissible(text_, limit()) != text_) setText(text_);
}

void EditBox::selectAll() { select(0, text_.size()); }

void EditBox::select(std::size_t anchor, std::size_t caret) {
  // Onto boundaries: an offset inside a character moves to its start.
  const auto snap = [&](std::size_t offset) {
    // Clamping comes first because the loop reads the byte at the offset. UTF-8 continuation bytes
    // have the form 10xxxxxx: in "aé" (three bytes) offset 2 steps back to 1, the start of "é".
    offset = std::min(offset, text_.size());
    while (offset > 0 && offset < text_.size() && (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) --offset;
    return offset;
  };
  anchor_ = snap(anchor);
  caret_ = snap(caret);
  keepCaretVisible();
  invalidate();
}

void EditBox::insert(std::string_view utf8) {
  // The selected characters are about to go, so they count as free room. With a limit of 5 and
  // "ell" selected in "hello", 2 are kept and 3 may come in.
  const std::size_t kept = utf8::count(text_) - utf8::count(selectedText());
  const std::size_t room = limit() > kept ? limit() - kept : 0;
  const std::string piece = admissible(utf8, room);
  if (piece.empty()) return;  // nothing fits or nothing is allowed: the selection stays
  replaceSelection(piece);
}

// The text passed in must already have been through admissible(); an empty string deletes the
// selection. The start is saved first because it is computed from the caret and anchor that are
// reset below.
void EditBox::replaceSelection(const std::string& with) {
  const std::size_t from = selectionStart();
  text_.replace(from, selectionEnd() - from, with);
  caret_ = anchor_ = from + with.size();
  layoutText();
  keepCaretVisible();
  invalidate();
  changed();
}

void EditBox::changed() {
  // A copy is called, so the handler may replace or clear onChange while it runs.
  if (const std::function<void()> handler = onChange) handler();
}

// Callers pass character boundaries; this clamps to the end but does not snap. With extend the
// anchor stays, and the selection grows or shrinks from it.
void EditBox::moveCaret(std::size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
  keepCaretVisible();
  invalidate();
}

// From the end of "one two " (8) this goes back over the space to 7, then over "two" to 4. The
// copy named at is needed because utf8::next advances the position it is given.
std::size_t EditBox::wordLeft(std::size_t from) const {
  std::size_t pos = from;
  // Back over spaces, then over the word before them.
  while (pos > 0) {
    const std::size_t before = utf8::previous(text_, pos);
    std::size_t at = before;
    if (!isSpace(utf8::next(text_, at))) break;
    pos = before;
  }
  while (pos > 0) {
    const std::size_t before = utf8::previous(text_, pos);
    std::size_t at = before;
    if (isSpace(utf8::next(text_, at))) break;
    pos = before;
  }
  return pos;
}

// From 0 in "one  two" the first loop stops at 3 and the second at 5.
std::size_t EditBox::wordRight(std::size_t from) const {
  std::size_t pos = from;
  // Over the word, then over the spaces after it: the caret lands at the next word's start.
  while (pos < text_.size()) {
    std::size_t at = pos;
    if (isSpace(utf8::next(text_, at))) break;
    pos = at;
  }
  while (pos < text_.size()) {
    std::size_t at = pos;
    if (!isSpace(utf8::next(text_, at))) break;
    pos = at;
  }
  return pos;
}

void EditBox::copy() {
  if (caret_ == anchor_) return;
  if (Host* host = dialog() ? dialog()->host() : nullptr) host->setClipboardText(selectedText());
}

void EditBox::cut() {
  if (caret_ == anchor_) return;
  copy();
  replaceSelection({});
}

void EditBox::paste() {
  // Going through insert() gives clipboard text the same filter and limit as typing, so of several
  // lines only the first goes in.
  if (Host* host = dialog() ? dialog()->host() : nullptr) insert(host->clipboardText());
}

bool EditBox::keyDown(int key, KeyModifiers mods) {
  // Alt combinations are reported as unused.
  if (mods.alt) return false;
  const bool extend = mods.shift;
  const bool hasSelection = caret_ != anchor_;
  switch (key) {
    case vk::kLeft:
      // Without Shift, a plain arrow collapses a selection to its edge on that side instead of
      // stepping from the caret.
      if (mods.ctrl)
        moveCaret(wordLeft(caret_), extend);
      else if (hasSelection && !extend)
        moveCaret(selectionStart(), false);
      else
        moveCaret(utf8::previous(text_, caret_), extend);
      return true;
    case vk::kRight:
      if (mods.ctrl) {
        moveCaret(wordRight(caret_), extend);
      } else if (hasSelection && !extend) {
        moveCaret(selectionEnd(), false);
      } else {
        std::size_t next = caret_;
        if (next < text_.size()) utf8::next(text_, next);
        moveCaret(next, extend);
      }
      return true;
    case vk::kHome: moveCaret(0, extend); return true;
    case vk::kEnd: moveCaret(text_.size(), extend); return true;
    case vk::kBackspace:
      // With nothing selected, the anchor is moved to span the character or word to delete, and
      // the shared replacement code removes it.
      if (!hasSelection) {
        // At the start the key still counts as used, but returning here keeps onChange from
        // running for no change.
        if (caret_ == 0) return true;
        anchor_ = mods.ctrl ? wordLeft(caret_) : utf8::previous(text_, caret_);
      }
      replaceSelection({});
      return true;
    case vk::kDelete:
      if (mods.shift) {
        cut();
        return true;
      }
      if (!hasSelection) {
        if (caret_ == text_.size()) return true;
        std::size_t next = caret_;
        if (mods.ctrl)
          next = wordRight(caret_);
        else
          utf8::next(text_, next);
        anchor_ = next;
      }
      replaceSelection({});
      return true;
    case vk::kInsert:
      if (mods.ctrl) copy();
      if (mods.shift) paste();
      return mods.ctrl || mods.shift;
    default: break;
  }
  // Plain letters are not used as keys here; their characters arrive through textInput().
  if (!mods.ctrl) return false;
  switch (key) {
    case 'A': selectAll(); return true;
    case 'C': copy(); return true;
    case 'X': cut(); return true;
    case 'V': paste(); return true;
    default: return false;
  }
}

void EditBox::textInput(std::string_view utf8) { insert(utf8); }

void EditBox::focusChanged(bool gained, FocusReason reason) {
  // Any drag ends with a focus change, so later moves cannot extend the selection without a new
  // press.
  selecting_ = false;
  if (gained && reason != FocusReason::Mouse) selectAll();
  invalidate();
}

// A box of 100 by 20 gives {3, 2, 97, 18}: two pixels of bevel all round plus the margin at the
// sides.
Rect EditBox::textArea() const { return {2 + kMargin, 2, width() - 2 - kMargin, height() - 2}; }

// The two tables run in parallel and start with the boundary at 0. Every prefix is measured whole,
// so the positions include any spacing between characters. Without a dialog just the first entry
// exists.
void EditBox::layoutText() {
  boundaryX_.clear();
  boundaryOffset_.clear();
  boundaryX_.push_back(0);
  boundaryOffset_.push_back(0);
  if (!dialog()) return;
  TextRenderer& renderer = textRenderer();
  for (std::size_t pos = 0; pos < text_.size();) {
    utf8::next(text_, pos);
    boundaryOffset_.push_back(pos);
    boundaryX_.push_back(renderer.measure(font(), std::string_view(text_).substr(0, pos)).width);
  }
}

int EditBox::caretX() const {
  // Offsets ascend, so a binary search works. In "aé" they are 0, 1, 3, and a caret at 3 finds
  // index 2.
  const auto it = std::lower_bound(boundaryOffset_.begin(), boundaryOffset_.end(), caret_);
  if (it == boundaryOffset_.end()) return boundaryX_.empty() ? 0 : boundaryX_.back();
  return boundaryX_[static_cast<std::size_t>(it - boundaryOffset_.begin())];
}

std::size_t EditBox::offsetAt(int x) const {
  const int along = x - textArea().left + scroll_;
  std::size_t best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < boundaryX_.size(); ++i) {
    const int d = std::abs(boundaryX_[i] - along);
    // The strict comparison gives ties to the left boundary: with boundaries at 0 and 6, pixel 3
    // yields the first. Positions beyond either end yield that end.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = boundaryOffset_[i];
    }
  }
  return best;
}

void EditBox::keepCaretVisible() {
  // There is one boundary more than there are characters; another count means the tables are
  // stale.
  if (boundaryX_.size() != utf8::count(text_) + 1) layoutText();
  // One pixel column is kept free for the caret line at the end of the text.
  const int room = std::max(textArea().width() - 1, 1);
  const int x = caretX();
  if (x - scroll_ > room) scroll_ = x - room;
  // With room 90, scroll 100 and the caret at 60, the scroll becomes 30.
  if (x < scroll_) scroll_ = std::max(0, x - room / 3);  // going left, a third of the box comes into view
  const int total = boundaryX_.empty() ? 0 : boundaryX_.back();
  // After a deletion this pulls the text back so no needless gap stays at the right.
  scroll_ = std::clamp(scroll_, 0, std::max(0, total - room));
  if (x - scroll_ > room) scroll_ = x - room;
}

void EditBox::mouseDown(MouseButton button, int x, int /*y*/) {
  if (button != MouseButton::Left) return;
  selecting_ = true;
  // The press sets the anchor too, and moves then extend from it. Dragging past an edge finds
  // boundaries out of view, so the text scrolls along.
  moveCaret(offsetAt(x), false);
}

void EditBox::mouseMove(int x, int /*y*/) {
  if (selecting_) moveCaret(offsetAt(x), true);
}

void EditBox::mouseUp(MouseButton button, int /*x*/, int /*y*/) {
  if (button == MouseButton::Left) selecting_ = false;
}

void EditBox::paint(Painter& p) {
  const Rect all{0, 0, width(), height()};
  p.fill({2, 2, width() - 2, height() - 2}, enabled() ? classic::kWindow : classic::kFace);
  classic::sunkenField(p, all);
  const Rect area = textArea();
  // Scrolled text starts left of the area, so clipping keeps it off the bevel.
  Painter inside = p.clippedTo(area);
  const int lineHeight = p.measure(font(), "Ag").height;
  const int ty = (height() - lineHeight) / 2;
  const int tx = area.left - scroll_;
  classic::text(inside, tx, ty, font(), text_, enabled());
  if (!focused() || !enabled()) return;
  if (caret_ != anchor_) {
    const auto xOf = [&](std::size_t offset) {
      const auto it = std::lower_bound(boundaryOffset_.begin(), boundaryOffset_.end(), offset);
      return it == boundaryOffset_.end() ? boundaryX_.back()
                                         : boundaryX_[static_cast<std::size_t>(it - boundaryOffset_.begin())];
    };
    const Rect lit{tx + xOf(selectionStart()), ty, tx + xOf(selectionEnd()), ty + lineHeight};
    inside.fill(lit, classic::kSelection);
    // The whole text is drawn again from the same origin, clipped to the lit part, so the selected
    // glyphs land exactly on the ones beneath.
    inside.clippedTo(lit).text(tx, ty, font(), classic::kSelectionText, text_);
  }
  const int cx = tx + caretX();
  // The caret is held to the last column of the area, as one further right would be clipped away.
  inside.vline(std::min(cx, area.right - 1), ty, ty + lineHeight, classic::kText);
}

}  // namespace tavo

/*
 * Draws the shared bevels, captions and small glyphs straight through a Painter and keeps no state
 * between calls. A two-pixel bevel is two nested calls of edge, the second one pixel further in,
 * and the choice of palette colours makes it look raised or sunken. Captions take two steps:
 * parseMnemonic turns markup into the shown text with byte offsets, and mnemonicText later
 * measures up to those offsets to place the underline.
 */
#include "platform/widgets/classic_look.h"

#include <cctype>

#include "platform/utf8.h"

namespace tavo::classic {

// In a rectangle one pixel wide or high both pairs of lines fall on the same pixels, and the later
// bottomRight pair wins.
void edge(Painter& p, Rect r, Rgb topLeft, Rgb bottomRight) {
  if (r.empty()) return;
  p.hline(r.left, r.right - 1, r.top, topLeft);
  p.vline(r.left, r.top, r.bottom - 1, topLeft);
  p.hline(r.left, r.right, r.bottom - 1, bottomRight);
  p.vline(r.right - 1, r.top, r.bottom, bottomRight);
}

namespace {
Rect inset(Rect r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
}  // namespace

void raisedButton(Painter& p, Rect r) {
  edge(p, r, kHighlight, kDarkShadow);
  edge(p, inset(r, 1), kLight, kShadow);
}

void pressedButton(Painter& p, Rect r) { p.frame(r, kShadow); }

void sunkenField(Painter& p, Rect r) {
  edge(p, r, kShadow, kHighlight);
  edge(p, inset(r, 1), kDarkShadow, kLight);
}

void raisedWindow(Painter& p, Rect r) {
  edge(p, r, kLight, kDarkShadow);
  edge(p, inset(r, 1), kHighlight, kShadow);
}

void etchedFrame(Painter& p, Rect r) {
  // A shadow outline with a light one one pixel to the right and below.
  p.frame({r.left + 1, r.top + 1, r.right, r.bottom}, kHighlight);
  // Drawn second, so the shadow colour wins where the two outlines cross.
  p.frame({r.left, r.top, r.right - 1, r.bottom - 1}, kShadow);
}

void focusRect(Painter& p, Rect r) { p.dottedFrame(r, kDarkShadow); }

void captionGradient(Painter& p, Rect r) {
  // The last column has t == span and so lands exactly on kCaptionEnd. A bar one pixel wide uses 1
  // to avoid dividing by zero.
  const int span = r.width() > 1 ? r.width() - 1 : 1;
  for (int x = r.left; x < r.right; ++x) {
    const int t = x - r.left;
    // Adding span / 2 rounds to the nearest value: red at t = 50 in a bar 101 wide is (16 * 50 +
    // 50) / 100 = 8. This relies on channels that rise from start to end, as all three do here.
    const auto mix = [&](int a, int b) { return static_cast<std::uint8_t>(a + ((b - a) * t + span / 2) / span); };
    p.vline(x, r.top, r.bottom,
            {mix(kCaptionStart.r, kCaptionEnd.r), mix(kCaptionStart.g, kCaptionEnd.g),
             mix(kCaptionStart.b, kCaptionEnd.b)});
  }
}

void text(Painter& p, int x, int y, const FontSpec& font, std::string_view utf8, bool enabled, Rgb colour) {
  if (enabled) {
    p.text(x, y, font, colour, utf8);
    return;
  }
  // The white copy goes first so that the grey text covers it where they overlap.
  p.text(x + 1, y + 1, font, kHighlight, utf8);
  p.text(x, y, font, kDisabledText, utf8);
}

// Offsets count bytes of the shown text, after the markers are gone: "A&&B&Cd" gives "A&BCd" with
// underline 3, underlineEnd 4 and key 'C'.
Mnemonic parseMnemonic(std::string_view markup) {
  Mnemonic m;
  m.text.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '&') {
      m.text += markup[i];
      continue;
    }
    if (i + 1 >= markup.size()) break;  // a lone '&' at the end shows nothing
    if (markup[i + 1] == '&') {
      m.text += '&';
      ++i;
      continue;
    }
    // A later marker is dropped, and the next round copies its letter as plain text.
    if (m.underline != std::string::npos) continue;  // only the first marked letter counts
    m.underline = m.text.size();
    std::size_t pos = i + 1;
    const char32_t cp = utf8::next(markup, pos);
    m.text.append(markup.substr(i + 1, pos - (i + 1)));
    m.underlineEnd = m.text.size();
    // A letter outside ASCII is still underlined over all its bytes but leaves key at 0. The range
    // test must come first, since isalnum accepts just unsigned char values and EOF.
    if (cp < 0x80 && std::isalnum(static_cast<int>(cp))) m.key = std::toupper(static_cast<int>(cp));
    i = pos - 1;
  }
  return m;
}

void mnemonicText(Painter& p, int x, int y, const FontSpec& font, const Mnemonic& caption, bool enabled, Rgb colour) {
  text(p, x, y, font, caption.text, enabled, colour);
  if (caption.underline == std::string::npos) return;
  const std::string_view shown = caption.text;
  const int from = p.measure(font, shown.substr(0, caption.underline)).width;
  const int to = p.measure(font, shown.substr(0, caption.underlineEnd)).width;
  const int height = p.measure(font, shown).height;
  // Rounded to the nearest row: a height of 13 gives (1105 + 50) / 100 = 11.
  const int row = y + (height * 85 + 50) / 100;  // just under the baseline
  if (!enabled) p.hline(x + from + 1, x + to + 1, row + 1, kHighlight);
  p.hline(x + from, x + to, row, enabled ? colour : kDisabledText);
}

void checkMark(Painter& p, int x, int y, Rgb colour) {
  static constexpr const char* kShape[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...",
                                            "..#...."};
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (kShape[row][col] == '#') p.pixel(x + col, y + row, colour);
}

void checkBox(Painter& p, int x, int y, bool checked, bool enabled, bool pressed) {
  const Rect box{x, y, x + kCheckBoxSize, y + kCheckBoxSize};
  p.fill(inset(box, 2), enabled && !pressed ? kWindow : kFace);
  sunkenField(p, box);
  // The 7-pixel mark in a 13-pixel box leaves 3 pixels on each side.
  if (checked) checkMark(p, x + 3, y + 3, enabled ? kText : kDisabledText);
}

void radioButton(Painter& p, int x, int y, bool checked, bool enabled, bool pressed) {
  // o: outer ring, i: inner ring, w: inside, d: the dot. The rings are dark above the diagonal
  // from the bottom-left to the top-right corner and light below it.
  static constexpr const char* kShape[kRadioSize] = {
      "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.", "oiwwwddwwwio", "oiwwddddwwio",
      "oiwwddddwwio", "oiwwwddwwwio", ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo...."};
  const Rgb inside = enabled && !pressed ? kWindow : kFace;
  for (int row = 0; row < kRadioSize; ++row)
    for (int col = 0; col < kRadioSize; ++col) {
      // Pixels on the diagonal itself, where col + row is 11, count as lower and so are light.
      const bool upper = col + row < kRadioSize - 1;
      Rgb c;
      switch (kShape[row][col]) {
        case 'o': c = upper ? kShadow : kHighlight; break;
        case 'i': c = upper ? kDarkShadow : kLight; break;
        case 'w': c = inside; break;
        // An unchecked dot is painted in the inside colour, so drawing over a checked button
        // clears it.
        case 'd': c = checked ? (enabled ? kText : kDisabledText) : inside; break;
        default: continue;
      }
      p.pixel(x + col, y + row, c);
    }
}

}  // namespace tavo::classic

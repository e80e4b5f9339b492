#pragma once
// The classic desktop look shared by every widget: one palette, the bevels, the focus
// rectangle, greyed text and the small glyphs of check boxes, radio buttons and menus.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/widgets/pixmap.h"

namespace tavo::classic {

inline constexpr Rgb kFace{192, 192, 192};
inline constexpr Rgb kHighlight{255, 255, 255};  // the light edge
inline constexpr Rgb kLight{223, 223, 223};      // the inner light edge
inline constexpr Rgb kShadow{128, 128, 128};
inline constexpr Rgb kDarkShadow{0, 0, 0};
inline constexpr Rgb kText{0, 0, 0};
inline constexpr Rgb kWindow{255, 255, 255};  // inside edit boxes and check boxes
inline constexpr Rgb kSelection{0, 0, 128};
inline constexpr Rgb kSelectionText{255, 255, 255};
inline constexpr Rgb kCaptionStart{0, 0, 128};
inline constexpr Rgb kCaptionEnd{16, 132, 208};
inline constexpr Rgb kCaptionText{255, 255, 255};
inline constexpr Rgb kDisabledText{128, 128, 128};
inline constexpr Rgb kInfoBackground{255, 255, 225};  // tooltips

// A one-pixel edge: the top and left lines in one colour, the bottom and right in the other
// (which owns the two far corners).
void edge(Painter& p, Rect r, Rgb topLeft, Rgb bottomRight);
void raisedButton(Painter& p, Rect r);  // the two-pixel raised bevel of a button
void pressedButton(Painter& p, Rect r);  // a button held down: a shadow frame
void sunkenField(Painter& p, Rect r);   // the two-pixel sunken bevel of an edit box or check box
void raisedWindow(Painter& p, Rect r);  // the two-pixel frame of a dialog or a drop-down menu
void etchedFrame(Painter& p, Rect r);   // the engraved line of a group frame
void focusRect(Painter& p, Rect r);
// The caption bar's colour ramp from left to right.
void captionGradient(Painter& p, Rect r);

// Text in its colour, or, disabled, in grey with a white copy one pixel right and down.
void text(Painter& p, int x, int y, const FontSpec& font, std::string_view utf8, bool enabled, Rgb colour = kText);

// A caption with an access letter: "&Gra" shows "Gra" with the G underlined; "&&" is an '&'.
struct Mnemonic {
  std::string text;                      // what is shown
  std::size_t underline = std::string::npos;  // byte offset of the underlined letter in text
  std::size_t underlineEnd = 0;
  int key = 0;  // virtual-key code of the access letter (A..Z, 0..9), 0 when there is none
};
Mnemonic parseMnemonic(std::string_view markup);
void mnemonicText(Painter& p, int x, int y, const FontSpec& font, const Mnemonic& caption, bool enabled,
                  Rgb colour = kText);

// The 7 x 7 check mark with its top-left corner at (x, y).
void checkMark(Painter& p, int x, int y, Rgb colour);
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
void checkBox(Painter& p, int x, int y, bool checked, bool enabled, bool pressed);
void radioButton(Painter& p, int x, int y, bool checked, bool enabled, bool pressed);

}  // namespace tavo::classic

/*
 * Builds an icon drawn pixel by pixel and two dialogs whose constructors fill them with controls.
 * Each dialog struct owns its Dialog and keeps references to controls that add() returned, so a
 * test can read and set them directly. In the settings dialog the sliders drive the rest: a change
 * rewrites the number beside the slider, and for three of the four it also repaints a picture,
 * which reads the slider positions afresh at each paint.
 */
#pragma once
// Dialogs laid out like the game's, for looking at the widgets in a real window: the game
// settings dialog (406 x 406), the name entry and a warning icon for the message box.
#include <cmath>
#include <memory>
#include <string>

#include "platform/widgets/controls.h"
#include "platform/widgets/edit_box.h"
#include "platform/widgets/message_box.h"

namespace tavo::demo {

// A 32 x 32 warning sign: a yellow triangle with a dark edge and mark; the corners are black,
// so they are transparent.
inline Picture warningIcon() {
  Picture icon(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Runs from 0 at y = 1 to 15.5 at y = 30. Pixel centres lie at x + 0.5, so columns 15 and 16
      // are 0.5 from the axis; the extra 0.5 in the test below keeps these two as the tip.
      const double half = (y - 1) * 15.5 / 29.0;  // the triangle widens downward
      const double dx = std::abs(x + 0.5 - 16.0);
      if (y < 1 || y > 30 || dx > half + 0.5) continue;
      // The edge is two pixels wide on each side, from half - 1.5 to half + 0.5, and rows 29 and
      // 30 close the bottom.
      const bool rim = dx > half - 1.5 || y >= 29;
      icon.setPixel(x, y, rim ? Rgb{40, 40, 40} : Rgb{255, 220, 0});
    }
  // The mark is two columns astride the axis; leaving out rows 22 and 23 parts the bar (9 to 21)
  // from the dot (24 to 26).
  for (int y = 9; y <= 26; ++y)
    for (int x = 15; x <= 16; ++x)
      if (y <= 21 || y >= 24) icon.setPixel(x, y, Rgb{20, 20, 20});
  return icon;
}

// The change and paint callbacks capture this, so the object must stay at the address where it was
// built while the dialog is in use.
struct SettingsDialog {
  // Must be declared before the references: members are initialised in declaration order, and the
  // references are bound to what dialog.add returns. The order of the adds matters too: the window
  // test goes from poz to wx with four Tabs, past the three check boxes.
  Dialog dialog;
  RadioGroup& typ;
  RadioGroup& poz;
  CheckBox& bon;
  CheckBox& bom;
  CheckBox& rospoz;
  TrackBar& wx;
  StaticText& pwx;
  TrackBar& wy;
  StaticText& pwy;
  PaintBox& board;
  TrackBar& ilpoj;
  StaticText& pilpoj;
  TrackBar& ilkol;
  StaticText& pilkol;
  PaintBox& colours;
  Button& ok;

  explicit SettingsDialog(TextRenderer& text)
      : dialog(text, "Ustawienia gry", 406, 406),
        typ(dialog.add<RadioGroup>(Rect{0, 0, 169, 49}, "Typ gry",
                                   std::vector<std::string>{"Układanie linii", "Układanie grup"})),
        poz(dialog.add<RadioGroup>(Rect{0, 56, 169, 153}, "Poziom trudności",
                                   std::vector<std::string>{"Prosty", "Łatwy", "Średni", "Trudny", "Dowolny"})),
        bon(dialog.add<CheckBox>(Rect{8, 160, 73, 177}, "Bonusy", true)),
        bom(dialog.add<CheckBox>(Rect{96, 160, 169, 177}, "Bomby")),
        rospoz(dialog.add<CheckBox>(Rect{8, 176, 169, 193}, "Rosnący poziom trudności")),
        wx(dialog.add<TrackBar>(Rect{240, 24, 393, 49})),
        pwx(dialog.add<StaticText>(Rect{224, 24, 241, 41}, "9")),
        wy(dialog.add<TrackBar>(Rect{208, 56, 233, 209}, Orientation::Vertical)),
        pwy(dialog.add<StaticText>(Rect{208, 40, 225, 57}, "9")),
        board(dialog.add<PaintBox>(Rect{240, 56, 391, 207})),
        ilpoj(dialog.add<TrackBar>(Rect{32, 224, 312, 249})),
        pilpoj(dialog.add<StaticText>(Rect{320, 224, 361, 244}, "3")),
        ilkol(dialog.add<TrackBar>(Rect{32, 304, 312, 329})),
        pilkol(dialog.add<StaticText>(Rect{320, 304, 361, 324}, "7")),
        colours(dialog.add<PaintBox>(Rect{3, 330, 403, 370})),
        ok(dialog.add<Button>(Rect{8, 377, 83, 402}, "OK")) {
    // These four labels get an empty rectangle, which gives only the point where the text goes.
    dialog.add<Label>(Rect{216, 2, 216, 2}, "Wymiary planszy");
    dialog.add<Label>(Rect{40, 208, 40, 208}, "Ilość pojawiających się kulek");
    dialog.add<Label>(Rect{40, 288, 40, 288}, "Ilość kolorów");
    dialog.add<Label>(Rect{40, 248, 40, 248}, "Ilość potrzebnych do ułożenia (wyłączone)").setEnabled(false);
    // Ten is also the most the preview can hold: 10 squares of 15 pixels and the closing edge make
    // its 151.
    for (TrackBar* bar : {&wx, &wy}) {
      bar->setRange(3, 10);
      bar->setPageSize(5);
    }
    ilpoj.setRange(3, 5);
    ilkol.setRange(3, 10);
    wx.onChange = [this] {
      pwx.setText(std::to_string(wx.position()));
      board.repaint();
    };
    wy.onChange = [this] {
      pwy.setText(std::to_string(wy.position()));
      board.repaint();
    };
    // No repaint here, as neither picture depends on this slider.
    ilpoj.onChange = [this] { pilpoj.setText(std::to_string(ilpoj.position())); };
    ilkol.onChange = [this] {
      pilkol.setText(std::to_string(ilkol.position()));
      colours.repaint();
    };
    // The same values as the texts given to pwx, pwy and pilkol above, so sliders and numbers
    // agree from the start.
    wx.setPosition(9);
    wy.setPosition(9);
    ilkol.setPosition(7);
    typ.setItemIndex(0);
    poz.setItemIndex(4);
    board.onPaint = [this](Painter& p) {
      p.fill({0, 0, 151, 151}, {0, 0, 0});
      const int c = wx.position(), r = wy.position();
      // Centres the grid: 9 columns give 75 - 67 = 8, so the squares span 8 to 144; 10 columns
      // give 0 and span 0 to 151. Squares are 16 wide but 15 apart, so neighbours share one edge
      // line.
      const int left = 151 / 2 - static_cast<int>(c * 7.5), top = 151 / 2 - static_cast<int>(r * 7.5);
      for (int j = 0; j < r; ++j)
        for (int i = 0; i < c; ++i)
          p.rectangle({left + 15 * i, top + 15 * j, left + 15 * i + 16, top + 15 * j + 16}, {96, 96, 96},
                      {160, 160, 160});
    };
    colours.onPaint = [this](Painter& p) {
      static const Rgb kBalls[10] = {{220, 30, 30}, {30, 160, 40}, {40, 70, 220}, {230, 200, 20}, {160, 40, 190},
                                     {20, 190, 200}, {240, 130, 20}, {240, 240, 240}, {120, 70, 30}, {250, 120, 190}};
      // Ten cells of 40 x 40 fill the 400 x 40 box. With ilkol at 7, balls 0 to 6 are large and 7
      // to 9 small.
      for (int i = 0; i < 10; ++i) {
        const bool inPlay = i < ilkol.position();
        // Measured from pixel centres to the cell's centre at 20, radius 17 covers columns 3 to 36
        // and radius 8 columns 12 to 27.
        const double radius = inPlay ? 17.0 : 8.0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x)
            if (std::hypot(x + 0.5 - 20.0, y + 0.5 - 20.0) < radius) p.pixel(40 * i + x, y, kBalls[i]);
      }
    };
    // What runModal returns when OK closes the dialog; the window test expects 1.
    ok.modalResult = 1;
    dialog.setDefaultButton(&ok);
  }
};

struct NameDialog {
  Dialog dialog;
  Label& headline;
  Label& score;
  EditBox& name;
  Button& ok;

  explicit NameDialog(TextRenderer& text)
      : dialog(text, "Nowy rekord!", 378, 160),
        headline(dialog.add<Label>(Rect{0, 8, 377, 27}, "Pierwsze miejsce na liście najlepszych!", Align::Centre)),
        score(dialog.add<Label>(Rect{1, 32, 378, 51}, "Twój wynik: 00001234", Align::Centre)),
        name(dialog.add<EditBox>(Rect{56, 88, 321, 112}, "Gość")),
        ok(dialog.add<Button>(Rect{152, 128, 227, 153}, "OK")) {
    headline.setFont({"Tahoma", 16, true});
    score.setFont({"Tahoma", 13, false});
    // No member keeps this label, so its font is set at once through the reference add() returns.
    dialog.add<Label>(Rect{0, 64, 377, 83}, "Podaj swoje imię", Align::Centre).setFont({"Tahoma", 13, true});
    name.setFont({"Tahoma", 13, true});
    name.setMaxLength(40);
    ok.modalResult = 1;
    dialog.setDefaultButton(&ok);
    dialog.setFocus(&name);
  }
};

}  // namespace tavo::demo

/*
 * Edits the rules of both game types, directly in the stored profiles. Each handler writes its
 * control's value into the profile of the current type at once, so switching the type loses
 * nothing; odswiez goes the other way and fills the controls from the profile. Setting a control
 * can run its handler, so the two directions call each other, and the order of steps in odswiez,
 * typClick and pozClick keeps that from looping or storing a value of the wrong type. On closing,
 * ekrandokfg reads all the controls once more before the game screen is redrawn and the settings
 * are reported as changed.
 */
#include "shell/settings_dialog.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/translation.h"
#include "platform/widgets/pixmap.h"
#include "rules/options.h"
#include "shell/main_window.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {

// The index of the last item in the difficulty group; the items before it, 0 to 3, are presets.
constexpr int kFreeChoice = 4;  // "Dowolny"
constexpr int kSlot = 40;       // one colour of the picker
constexpr int kSmallBallPattern = 2;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSquareBrush{160, 160, 160};
constexpr Rgb kSquarePen{96, 96, 96};

// Takes a position and a size and gives the edges: at(240, 24, 153, 25) is the rectangle from 240,
// 24 to 393, 49.
Rect at(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

std::string decimal(int n) { return paddedDecimal(n, 0); }

}  // namespace

TFormOpcje::TFormOpcje(TForm1& form)
    : form_(form),
      dialog_(form.host.text(), tr("Ustawienia gry"), 406, 406),
      typ(dialog_.add<RadioGroup>(at(0, 0, 169, 49), tr("Typ gry"),
                                  std::vector<std::string>{tr("Układanie linii"), tr("Układanie grup")})),
      poz(dialog_.add<RadioGroup>(at(0, 56, 169, 97), tr("Poziom trudności"),
                                  std::vector<std::string>{tr("Prosty"), tr("Łatwy"), tr("Średni"), tr("Trudny"), tr("Dowolny")})),
      bon(dialog_.add<CheckBox>(at(8, 160, 65, 17), tr("Bonusy"))),
      bom(dialog_.add<CheckBox>(at(96, 160, 73, 17), tr("Bomby"))),
      rospoz(dialog_.add<CheckBox>(at(8, 176, 161, 17), tr("Rosnący poziom trudności"))),
      Label1(dialog_.add<Label>(at(216, 2, 0, 0), tr("Wymiary planszy"))),
      wx(dialog_.add<TrackBar>(at(240, 24, 153, 25))),
      pwx(dialog_.add<StaticText>(at(224, 24, 17, 17), "3")),
      wy(dialog_.add<TrackBar>(at(208, 56, 25, 153), Orientation::Vertical)),
      pwy(dialog_.add<StaticText>(at(208, 40, 17, 17), "3")),
      PaintBox1(dialog_.add<PaintBox>(at(240, 56, 151, 151))),
      Label2(dialog_.add<Label>(at(40, 208, 0, 0), tr("Ilość pojawiających się kulek"))),
      ilpoj(dialog_.add<TrackBar>(at(32, 224, 280, 25))),
      pilpoj(dialog_.add<StaticText>(at(320, 224, 41, 20), "3")),
      Label3(dialog_.add<Label>(at(40, 248, 0, 0), tr("Ilość potrzebnych do ułożenia"))),
      ilpotrz(dialog_.add<TrackBar>(at(32, 264, 280, 25))),
      pilpotrz(dialog_.add<StaticText>(at(320, 264, 41, 20), "3")),
      Label4(dialog_.add<Label>(at(40, 288, 0, 0), tr("Ilość kolorów"))),
      ilkol(dialog_.add<TrackBar>(at(32, 304, 280, 25))),
      pilkol(dialog_.add<StaticText>(at(320, 304, 41, 20), "3")),
      PaintBox2(dialog_.add<PaintBox>(at(3, 330, 400, 40))),
      Button1(dialog_.add<Button>(at(8, 377, 75, 25), tr("OK"))) {
  dialog_.font = FontSpec{"Tahoma", 11, false};
  for (StaticText* small : {&pwx, &pwy}) small->setFont(FontSpec{"Tahoma", 11, false});
  for (StaticText* large : {&pilpoj, &pilpotrz, &pilkol}) large->setFont(FontSpec{"Tahoma", 13, false});

  // The state at creation, set before any handler is hooked: item 0 in both groups, every
  // slider at 3, and the six free-choice controls disabled since "Prosty" is selected.
  typ.setItemIndex(0);
  poz.setItemIndex(0);
  for (TrackBar* board : {&wx, &wy}) {
    // The sliders count squares while the profile keeps the last index, hence the 1 added here and
    // taken off again in wxChange and wyChange: 9 columns are stored as 8.
    board->setRange(kMinLastIndex + 1, kMaxLastIndex + 1);
    board->setPageSize(5);
  }
  ilpoj.setRange(kMinNewBalls, kMaxNewBalls);
  ilpotrz.setRange(neededFloor(0), neededCeiling(0));
  ilkol.setRange(kMinColours, kMaxColours);
  for (TrackBar* slider : {&wx, &wy, &ilpoj, &ilpotrz, &ilkol}) slider->setPosition(3);
  enableFreeChoice(false);

  // Hooked only after the starting positions are set; otherwise the 3 given to every slider would
  // be written into the stored profile.
  typ.onClick = [this] { typClick(); };
  poz.onClick = [this] { pozClick(); };
  bon.onClick = [this] { bonClick(); };
  bom.onClick = [this] { bomClick(); };
  rospoz.onClick = [this] { rospozClick(); };
  wx.onChange = [this] { wxChange(); };
  wy.onChange = [this] { wyChange(); };
  ilpoj.onChange = [this] { ilpojChange(); };
  ilpotrz.onChange = [this] { ilpotrzChange(); };
  ilkol.onChange = [this] { ilkolChange(); };
  PaintBox1.onPaint = [this](Painter& p) { PaintBox1Paint(p); };
  PaintBox2.onPaint = [this](Painter& p) { PaintBox2Paint(p); };
  PaintBox2.onMouseDown = [this](MouseButton, int x, int y) { PaintBox2MouseDown(x, y); };

  // No cancel: OK, Enter, Escape and the window's close request all close it the same way.
  Button1.modalResult = 1;
  dialog_.setDefaultButton(&Button1);
  dialog_.setCancelButton(&Button1);
  dialog_.onShow = [this] { FormShow(); };
  dialog_.onClose = [this] { FormHide(); };
}

// Fetched anew by each handler and not kept as a member, because the profile it gives depends on
// the game type, which typClick changes while the dialog is open.
RuleProfile& TFormOpcje::profile() { return form_.stored(); }

void TFormOpcje::FormShow() { odswiez(); }

// The controls are read back first, so that the redraw and settingsChanged both find the final
// values.
void TFormOpcje::FormHide() {
  ekrandokfg();
  form_.odswiezekran();
  form_.settingsChanged();
}

// Fills the controls from the current profile. The change handlers are also called by hand after
// setPosition, since a slider already at that position reports no change and its number beside it
// could stay that of the other game type. The difficulty comes late because it may run pozClick,
// which calls this method again after applying a preset.
void TFormOpcje::odswiez() {
  const int type = form_.options.gameType & 1;
  // A new range can push the slider's position to its limit and run ilpotrzChange. Without the
  // flag that position, left from the other game type, would overwrite neededToScore before it is
  // read below.
  rangeChanging_ = true;
  ilpotrz.setRange(neededFloor(type), neededCeiling(type));
  rangeChanging_ = false;
  typ.setItemIndex(form_.options.gameType);
  bon.setChecked(profile().bonusesOn != 0);
  bom.setChecked(profile().bombsOn != 0);
  wx.setPosition(profile().lastColumn + 1);
  wxChange();
  wy.setPosition(profile().lastRow + 1);
  wyChange();
  ilpoj.setPosition(profile().newBallsPerTurn);
  ilpojChange();
  ilpotrz.setPosition(profile().neededToScore);
  ilpotrzChange();
  ilkol.setPosition(profile().colourCount);
  ilkolChange();
  // A stored difficulty other than the one shown runs pozClick, which applies its preset.
  poz.setItemIndex(profile().difficulty);
  rospoz.setChecked(form_.options.risingDifficulty != 0);
}

void TFormOpcje::ekrandokfg() {
  // The game type goes first, since profile() depends on it; the values below would otherwise land
  // in the other type's profile. A group with nothing chosen gives a negative index, stored as 0.
  form_.options.gameType = static_cast<std::uint8_t>(std::max(typ.itemIndex(), 0));
  RuleProfile& p = profile();
  p.difficulty = static_cast<std::uint8_t>(std::max(poz.itemIndex(), 0));
  p.bonusesOn = bon.checked() ? 1 : 0;
  p.bombsOn = bom.checked() ? 1 : 0;
  p.lastColumn = static_cast<std::uint8_t>(wx.position() - 1);
  p.lastRow = static_cast<std::uint8_t>(wy.position() - 1);
  p.newBallsPerTurn = static_cast<std::uint8_t>(ilpoj.position());
  p.neededToScore = static_cast<std::uint8_t>(ilpotrz.position());
  p.colourCount = static_cast<std::uint8_t>(ilkol.position());
  form_.options.risingDifficulty = rospoz.checked() ? 1 : 0;
}

// The type is stored before odswiez, which then loads the other profile and finds the group
// already at its index, so this handler is not run again.
void TFormOpcje::typClick() {
  form_.options.gameType = static_cast<std::uint8_t>(std::max(typ.itemIndex(), 0));
  odswiez();
}

// Items 0 to 3 overwrite the profile with a preset, while item 4 keeps the values as they are and
// unlocks the sliders. The difficulty is stored before odswiez so that the index set there is the
// one already shown, which ends the recursion. On a first showing with a stored 4, the group moves
// from 0 to 4, this runs, and the sliders become usable.
void TFormOpcje::pozClick() {
  const int d = std::clamp(poz.itemIndex(), 0, kFreeChoice);
  profile().difficulty = static_cast<std::uint8_t>(d);
  if (d != kFreeChoice) applyPreset(profile(), form_.options.gameType & 1, d);
  odswiez();
  enableFreeChoice(d == kFreeChoice);
}

// Covers the five sliders and the colour picker; the check boxes stay usable at every difficulty.
void TFormOpcje::enableFreeChoice(bool enabled) {
  for (Control* c : std::initializer_list<Control*>{&wx, &wy, &ilpoj, &ilpotrz, &ilkol, &PaintBox2})
    c->setEnabled(enabled);
}

void TFormOpcje::bonClick() { profile().bonusesOn = bon.checked() ? 1 : 0; }
void TFormOpcje::bomClick() { profile().bombsOn = bom.checked() ? 1 : 0; }
void TFormOpcje::rospozClick() { form_.options.risingDifficulty = rospoz.checked() ? 1 : 0; }

void TFormOpcje::wxChange() {
  pwx.setText(decimal(wx.position()));
  profile().lastColumn = static_cast<std::uint8_t>(wx.position() - 1);
  PaintBox1.repaint();
}

void TFormOpcje::wyChange() {
  pwy.setText(decimal(wy.position()));
  profile().lastRow = static_cast<std::uint8_t>(wy.position() - 1);
  PaintBox1.repaint();
}

void TFormOpcje::ilpojChange() {
  pilpoj.setText(decimal(ilpoj.position()));
  profile().newBallsPerTurn = static_cast<std::uint8_t>(ilpoj.position());
}

void TFormOpcje::ilpotrzChange() {
  if (rangeChanging_) return;  // the position shown is set again from the profile right after
  pilpotrz.setText(decimal(ilpotrz.position()));
  profile().neededToScore = static_cast<std::uint8_t>(ilpotrz.position());
}

// The new count must be in the profile before ustal_kulkisa works on it, and the picker is
// repainted last because it draws from the profile's colour flags.
void TFormOpcje::ilkolChange() {
  pilkol.setText(decimal(ilkol.position()));
  profile().colourCount = static_cast<std::uint8_t>(ilkol.position());
  ustal_kulkisa(profile());
  PaintBox2.repaint();
}

// The board as grey squares of 16 pixels on a 15-pixel pitch, centred on black.
void TFormOpcje::PaintBox1Paint(Painter& p) {
  const int w = PaintBox1.width(), h = PaintBox1.height();
  p.fill({0, 0, w, h}, kBlack);
  const int columns = wx.position(), rows = wy.position();
  // Half the board's width is taken from the middle of the box: 10 columns in 151 pixels give 75 -
  // 75 = 0, and the last square ends exactly at 151. With 9 columns the 67.5 is cut to 67, so the
  // board starts at 8.
  const int left = w / 2 - static_cast<int>(columns * 7.5);
  const int top = h / 2 - static_cast<int>(rows * 7.5);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      // Squares of 16 on a pitch of 15 overlap by one pixel, so neighbours share a border line.
      const int x = left + 15 * i, y = top + 15 * j;
      p.rectangle({x, y, x + 16, y + 16}, kSquarePen, kSquareBrush);
    }
}

// Each colour as its ball without a face when in play, else as a small ball, on the sheet's
// black; with the colour symbols on, each ball carries its symbol.
void TFormOpcje::PaintBox2Paint(Painter& p) {
  p.fill({0, 0, PaintBox2.width(), PaintBox2.height()}, kBlack);
  // With no ball sheet loaded the picker stays black.
  if (form_.Obrkul.count() == 0) return;
  const bool symbols = colourSymbolsOn(form_.options);
  const RuleProfile& rules = profile();
  Pixmap slot;
  for (int i = 0; i < kColourCount; ++i) {
    slot.resize(kSlot, kSlot, 0);
    const int pattern = rules.colourEnabled[static_cast<std::size_t>(i)] ? kFacelessPattern : kSmallBallPattern;
    drawPatternInto(form_.Obrkul, i, slot.view(), 0, 0, pattern);
    if (symbols) drawPatternInto(form_.Obr, obr::kSymbole, slot.view(), kSymbolOffset, kSymbolOffset, i);
    p.pixels(slot.row(0), kSlot, kSlot, kSlot, kSlot * i, 0);
  }
}

// Switches one colour on or off: a click at x = 85 falls in slot 2, and clicks beyond the last
// colour do nothing. With three colours in play, a click on one of them leaves it on.
void TFormOpcje::PaintBox2MouseDown(int x, int /*y*/) {
  if (x < 0) return;
  const int i = x / kSlot;
  if (i >= kColourCount) return;
  RuleProfile& p = profile();
  std::uint8_t& flag = p.colourEnabled[static_cast<std::size_t>(i)];
  if (!flag)
    flag = 1;
  else if (p.colourCount >= 4)
    flag = 0;  // at least three colours stay in play
  // The flags are counted afresh and passed to the slider, whose ilkolChange stores the number as
  // colourCount. Switching off one of five colours moves the slider to 4, and the next click is
  // checked against that 4.
  const auto count = std::count_if(p.colourEnabled.begin(), p.colourEnabled.end(), [](std::uint8_t f) { return f != 0; });
  ilkol.setPosition(static_cast<int>(count));
  PaintBox2.repaint();
}

}  // namespace tavo

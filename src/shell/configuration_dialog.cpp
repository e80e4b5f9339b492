/*
 * Builds the options dialog and converts between the stored GameOptions numbers and the positions
 * its controls can show. The constructor creates the controls and wires the callbacks; showing
 * runs FormShow, which loads the options, and closing runs FormHide, which converts them back and
 * then refreshes the main window. The two conversions mirror each other, so a change to one needs
 * the matching change in the other. A stored value between two steps is rounded merely by opening
 * and closing the dialog.
 */
#include "shell/configuration_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/translation.h"
#include "rules/options.h"
#include "shell/main_window.h"

namespace tavo {

namespace {

constexpr int kVolumeStep = 100;   // hundredths of a decibel per slider position
constexpr int kQuietestPosition = -40;
constexpr int kDelayStep = 4;      // animDelay per item of szybani
constexpr int kSlowestBall = 4;    // ballSpeed of the first item of szyb

// Turns a corner and a size into edges: at(208, 47, 209, 80) gives {208, 47, 417, 127}.
Rect at(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// A stored value out of the group's items selects the nearest item.
void selectClamped(RadioGroup& group, long long item) {
  // The group needs at least one item, as std::clamp requires an upper bound no lower than the
  // lower one. Clamping in long long before narrowing keeps a huge stored value from wrapping into
  // a valid index.
  group.setItemIndex(static_cast<int>(std::clamp<long long>(item, 0, group.count() - 1)));
}

// A negative index, with nothing selected, counts as the first item, so the unsigned casts in
// FormHide cannot wrap.
int selected(const RadioGroup& group) { return std::max(group.itemIndex(), 0); }

std::uint8_t flag(const CheckBox& box) { return box.checked() ? 1 : 0; }

}  // namespace

// Integer division truncates toward zero: -3 gives -15 / 2 = -7 and so 93, while -40 gives 0.
int volumePercent(int position) { return 100 - std::abs(position * 5 / 2); }

// The control members are references to what dialog_ creates, so dialog_ must stay declared before
// them. The callbacks capture this, so the form must keep one address while it lives.
TFormKFG::TFormKFG(TForm1& form)
    : form_(form),
      dialog_(form.host.text(), tr("Konfiguracja gry"), 418, 322),
      krat(dialog_.add<CheckBox>(at(0, 8, 201, 17), tr("Podświetlanie kratki pod myszą"), true)),
      kur(dialog_.add<CheckBox>(at(0, 24, 201, 17), tr("Duży kursor myszy"))),
      bezg(dialog_.add<CheckBox>(at(208, 8, 169, 17), tr("Bez gąb"))),
      ilani(dialog_.add<RadioGroup>(at(0, 47, 201, 98), tr("Ilość animacji dodatkowych"),
                                    std::vector<std::string>{tr("Brak"), tr("Mało"), tr("Średnio"), tr("Dużo"), tr("Bardzo dużo")})),
      szybani(dialog_.add<RadioGroup>(at(208, 47, 209, 80), tr("Szybkość animacji"),
                                      std::vector<std::string>{tr("Ultra!"), tr("Szybko"), tr("Średnio"), tr("Wolno")})),
      szyb(dialog_.add<RadioGroup>(
          at(208, 128, 209, 97), tr("Szybkość poruszania się kulek"),
          std::vector<std::string>{tr("Powoli"), tr("Średnio"), tr("Szybko"), tr("Co kratkę"), tr("Z miejsca na miejsce")})),
      ildz(dialog_.add<RadioGroup>(at(0, 145, 201, 80), tr("Dźwięki animacji dodatkowych"),
                                   std::vector<std::string>{tr("Brak"), tr("Mało"), tr("Średnio"), tr("Dużo")})),
      dzwprop(dialog_.add<CheckBox>(at(0, 227, 201, 17), tr("Dźwięki proporcjonalne do ilości kulek"), true)),
      Label2(dialog_.add<Label>(at(0, 248, 0, 0), tr("Głośność dźwięków animacji dodatkowych"))),
      glan(dialog_.add<TrackBar>(at(0, 264, 152, 25))),
      pglan(dialog_.add<StaticText>(at(152, 264, 41, 20), "100")),
      Label1(dialog_.add<Label>(at(232, 248, 0, 0), tr("Głośność pozostałych dźwięków"))),
      gldz(dialog_.add<TrackBar>(at(224, 264, 152, 25))),
      pgldz(dialog_.add<StaticText>(at(376, 264, 41, 20), "100")),
      Button1(dialog_.add<Button>(at(8, 296, 75, 25), tr("OK"))) {
  dialog_.font = FontSpec{"Tahoma", 11, false};
  for (RadioGroup* group : {&ilani, &szybani, &szyb, &ildz}) group->setItemIndex(0);
  for (TrackBar* volume : {&glan, &gldz}) {
    volume->setRange(kQuietestPosition, 0);
    volume->setPosition(0);
    volume->setPageSize(10);
    volume->setTickMarks(TickMarks::BothEnds);
  }
  for (StaticText* percent : {&pglan, &pgldz}) percent->setFont(FontSpec{"Tahoma", 13, false});
  glan.onChange = [this] { glanChange(); };
  gldz.onChange = [this] { gldzChange(); };

  // No cancel: OK, Enter, Escape and the window's close request all apply the values.
  Button1.modalResult = 1;
  dialog_.setDefaultButton(&Button1);
  dialog_.setCancelButton(&Button1);
  dialog_.onShow = [this] { FormShow(); };
  dialog_.onClose = [this] { FormHide(); };
}

void TFormKFG::FormShow() {
  const GameOptions& o = form_.options;
  krat.setChecked(o.highlightSquare != 0);
  selectClamped(ilani, o.extraAnimations);
  // The scale is reversed: a stored 4 selects item 0 and a stored 0 selects item 4. A stored 9
  // gives -5, which is clamped to item 0 and written back as 4.
  selectClamped(szyb, kSlowestBall - o.ballSpeed);
  // The remainder is dropped: 7 selects item 1, written back as 4; 100 gives 25, clamped to item 3
  // and written back as 12.
  selectClamped(szybani, o.animDelay / kDelayStep);
  bezg.setChecked(o.noFaces != 0);
  kur.setChecked(o.bigCursor != 0);
  selectClamped(ildz, o.extraAnimSounds);
  dzwprop.setChecked(o.proportionalSounds != 0);
  // Whole decibels only: -1250 becomes position -12 and is written back as -1200.
  gldz.setPosition(o.otherVolume / kVolumeStep);
  // Called directly so that the label matches the slider even if setting the position did not run
  // onChange.
  gldzChange();
  glan.setPosition(o.animVolume / kVolumeStep);
  glanChange();
}

void TFormKFG::FormHide() {
  GameOptions& o = form_.options;
  o.highlightSquare = flag(krat);
  o.extraAnimations = static_cast<std::uint8_t>(selected(ilani));
  o.ballSpeed = static_cast<std::uint8_t>(kSlowestBall - selected(szyb));
  o.animDelay = selected(szybani) * kDelayStep;
  o.noFaces = flag(bezg);
  o.bigCursor = flag(kur);
  o.extraAnimSounds = selected(ildz);
  o.proportionalSounds = flag(dzwprop);
  o.otherVolume = gldz.position() * kVolumeStep;
  o.animVolume = glan.position() * kVolumeStep;
  // The refreshes come after the last option is stored; odswiezkursor, for one, reads bigCursor to
  // show or hide the system pointer.
  form_.odswiezekran();
  form_.odswiezkursor();
  form_.settingsChanged();
}

void TFormKFG::glanChange() { pglan.setText(paddedDecimal(volumePercent(glan.position()), 0)); }

void TFormKFG::gldzChange() { pgldz.setText(paddedDecimal(volumePercent(gldz.position()), 0)); }

}  // namespace tavo

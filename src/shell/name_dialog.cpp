/*
 * Asks for the player's name after a record score and files the result when the window closes. The
 * constructor lays out the controls and hooks FormShow and FormClose, which both work on the main
 * form's options. FormClose alone reads the box, so the entry reaches the list, the settings and
 * the title screen in one fixed order.
 */
#include "shell/name_dialog.h"

#include "platform/translation.h"
#include "rules/best_scores.h"
#include "rules/cp1250.h"
#include "shell/main_window.h"

namespace tavo {

namespace {
constexpr int kMaxNameCharacters = 40;
}

TFormwpis::TFormwpis(TForm1& form)
    : form_(form),
      dialog_(form.host.text(), tr("Nowy rekord!"), 378, 160),
      nagl(dialog_.add<Label>(Rect{0, 8, 377, 27}, "", Align::Centre)),
      wyn(dialog_.add<Label>(Rect{1, 32, 378, 51}, "", Align::Centre)),
      Label1(dialog_.add<Label>(Rect{0, 64, 377, 83}, tr("Podaj swoje imię"), Align::Centre)),
      imie(dialog_.add<EditBox>(Rect{56, 88, 321, 112})),
      Button1(dialog_.add<Button>(Rect{152, 128, 227, 153}, tr("OK"))) {
  nagl.setFont(FontSpec{"Tahoma", 16, true});
  wyn.setFont(FontSpec{"Tahoma", 13, false});
  Label1.setFont(FontSpec{"Tahoma", 13, true});
  imie.setFont(FontSpec{"Tahoma", 13, true});
  imie.setMaxLength(kMaxNameCharacters);
  imie.setFilter(cp1250Holds);  // the list keeps names in code page 1250
  Button1.modalResult = 1;
  // There is no cancel: Enter, Escape and closing the window all store the entry.
  dialog_.setDefaultButton(&Button1);
  dialog_.setCancelButton(&Button1);
  dialog_.onShow = [this] { FormShow(); };
  dialog_.onClose = [this] { FormClose(); };
}

void TFormwpis::FormShow() {
  imie.setText(form_.options.playerName.utf8());
  dialog_.setFocus(&imie, FocusReason::Keyboard);
}

void TFormwpis::FormClose() {
  GameOptions& options = form_.options;
  options.playerName.assign(utf8ToCp1250(imie.text()));
  // The entry must be in the list before the next line reads it back. The place counts from 1, so
  // place 3 is element 2; lastRecord keeps a copy of it with the game type, by which the window of
  // best scores finds the line to mark.
  const int place = enterBestScore(form_.stored(), options.playerName, form_.game.scoring.score);
  form_.lastRecord = TForm1::LastRecord{form_.options.gameType & 1, form_.stored().bestScores[static_cast<std::size_t>(place - 1)]};
  if (form_.recordObserver) form_.recordObserver(place, form_.game.scoring.score, options.playerName.utf8());
  form_.settingsChanged();
  form_.winietastart();
  form_.gameMode = GameMode::Title;
}

}  // namespace tavo

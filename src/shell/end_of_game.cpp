// The end of a game: the board frozen in a final pose, a qualifying score entered into the
// best-score list through the name dialog, and the title screen.
#include "platform/translation.h"
#include "rules/best_scores.h"
#include "shell/main_window.h"
#include "shell/name_dialog.h"
#include "view/ball_animations.h"
#include "view/score_panel.h"
#include "view/screen.h"

namespace tavo {

void TForm1::zakonczenie_gry() {
  if (gameEndObserver) gameEndObserver();
  forgetKeptGame();
  undo.forget();
  // The ticking of the timed bonuses stops with the game.
  stopTimerSound();
  graj(SoundCue::Explosion);
  const int style = game.rng.random(4);
  freezeFinalPose(game.board.planes, playArea(active()), style, game.rng);
  view.hoverHighlight = 0;
  game.turn.gameOver = 0;
  odswiezekran();
  // The frames that would paint the panel do not run behind the name dialog.
  Screen s = screen();
  paintSettledScorePanel(s);
  flip();
  gameMode = GameMode::NameEntry;

  const std::int32_t score = game.scoring.score;
  if (entersBestScores(active(), score)) {
    TFormwpis& dialog = Formwpis();
    dialog.nagl.setText(beatsTheBest(active(), score) ? tr("Pierwsze miejsce na liście najlepszych!")
                                                     : tr("Jesteś na liście najlepszych!"));
    dialog.wyn.setText(trFormat("Twój wynik: {1}", {paddedDecimal(score, 8)}));
    showModal(dialog.dialog());  // its closing writes the entry and starts the title screen
  } else {
    winietastart();
    gameMode = GameMode::Title;
  }

  settingsCommandEnabled = true;
  abortCommandEnabled = false;
  host.setWindowTimerEnabled(false);
  stopTimerSound();  // a countdown behind the name dialog may have started it again
  updateMenu();
  lastScoreShown = 1;
  lastScore = score;
}

}  // namespace tavo

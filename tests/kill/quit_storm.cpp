// tavo-quit-storm DIR: a game in DIR that goes on with the game kept there (or starts one),
// selects a ball other than the one selected, says "ready" on standard output once that is
// kept, and plays on (animations and timers) until SIGTERM, which quits it as a signal quits the
// game: the game in progress and the settings are written, and the program ends.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/headless/headless_host.h"
#include "shell/main_window.h"

namespace {

volatile sig_atomic_t toldToEnd = 0;
void onSignal(int) { toldToEnd = 1; }

void click(tavo::TForm1& form, int x, int y) {
  form.DXDrawMouseMove(form.view.boardLeft + 44 * x + 22, form.view.boardTop + 44 * y + 22);
  form.DXDrawMouseDown(tavo::MouseButton::Left);
  form.DXTimer1Timer();
}

// The first ball of the board that is not the selected one.
bool selectAnotherBall(tavo::TForm1& form) {
  const tavo::PlayArea area = tavo::playArea(form.active());
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) {
      const bool selected = form.game.turn.ballSelected && form.game.turn.selectedX == x && form.game.turn.selectedY == y;
      if (tavo::cell::isPiece(form.game.board.planes.cells[tavo::squareIndex(x, y)]) && !selected) {
        click(form, x, y);
        return true;
      }
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavo-quit-storm DIR\n");
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;
  ::sigaction(SIGTERM, &action, nullptr);
  tavo::HeadlessHost host;
  tavo::TForm1 form(host, argv[1]);
  form.answerDialogsAtOnce();  // Tak: go on with the kept game
  form.start();
  form.ActionNowagraExecute();
  if (!selectAnotherBall(form) || !form.waitForFiles(std::chrono::seconds(20))) return 1;
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (int frame = 0; !toldToEnd; ++frame) {
    form.DXTimer1Timer();
    if (frame % 5 == 0) form.zegarTimer();
    ::usleep(1000);
  }
  form.onTerminate();
  form.finishTermination();
  return 0;
}

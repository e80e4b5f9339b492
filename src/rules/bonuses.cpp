// Stand-in until the bonuses, bombs and the bonus bar land.
#include "shell/main_window.h"

namespace tavo {

void TForm1::pokaz_bonusy() {}
void TForm1::zegarTimer() {}
void TForm1::wysadz_bombe(int, int) {}
void TForm1::usun_kulke(int, int) {}
void TForm1::usun_kolor(int) {}
void TForm1::zamien_kulki(int, int, int, int) {}

}  // namespace tavo

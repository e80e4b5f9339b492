// Stand-in until the path search lands.
#include "shell/main_window.h"

namespace tavo {

void findPath(BallMove& move, BoardPlanes&, const RuleProfile&) { move.stepsLeft = 0; }
void stepAlongPath(BallMove&, const BoardPlanes&, const RuleProfile&) {}
bool TForm1::rusz_kulka() { return false; }

}  // namespace tavo

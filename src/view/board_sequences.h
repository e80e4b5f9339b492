#pragma once
// The frames of the sequences that play inside a tick: a ball rolling from square to square,
// lines and groups vanishing, a bomb exploding, a piece or a colour removed, two pieces swapped.
// Each draws one frame onto the back surface; the rules pause and flip between them.
#include "rules/line_detection.h"
#include "rules/rule_presentation.h"

namespace tavo {

struct Screen;

void drawTravelFrame(Screen& screen, const TravelFrame& frame);
void drawTravelArrived(Screen& screen, int fromX, int fromY);
void drawVanishFrame(Screen& screen, const RemovalMarks& marks, int frame);
void drawExplosionFrame(Screen& screen, int x, int y, int frame);
void drawRemovalFrame(Screen& screen, int x, int y, int frame);
void drawColourRemovalFrame(Screen& screen, int colour, int frame);
void drawSwapFrame(Screen& screen, int x1, int y1, int x2, int y2, SwapHalf half, int frame);

}  // namespace tavo

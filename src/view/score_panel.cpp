/*
 * Paints the score, the preview, the streak meter and the commentary as small steps, one per call
 * of paintScorePanel(), so the rate of calls sets the speed of the rolling and scrolling. The
 * score and the meter compare the value last shown, kept in ScorePanel, with the game's and return
 * early when they agree; the preview waits for a flag on the board. The comment queue instead
 * moves on at each paint while it holds a message. resetScorePanel() has to run first, as it
 * measures the box that paintScore() erases.
 */
#include "view/score_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "view/screen.h"
#include "view/sprite_sheets.h"

namespace tavo {

namespace {

constexpr Rgb kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0};
constexpr int kChannelLeft = 593, kChannelTop = 263, kChannelWidth = 33, kChannelHeight = 196;
constexpr int kCommentTop = 462, kCommentBottom = 479;  // the strip y 462..478

// Takes the largest step that still ends below the target, so a rise never overshoots: from -1 to
// 2500 it shows 999, 1999, 2099 and on by hundreds to 2499, then 2500. A fall goes by ones.
// Callers must rule out equal values, which would step one too far.
int rollStep(int shown, int target) {
  if (shown > target) return shown - 1;
  if (shown < target - 1000) return shown + 1000;
  if (shown < target - 100) return shown + 100;
  if (shown < target - 10) return shown + 10;
  return shown + 1;
}

}  // namespace

// A streak of 3 gives 58 and one of 10 gives 196, exactly kChannelHeight; a larger result would
// make the source rectangle in paintStreakBar() start above the picture.
int streakBarTarget(int streak) { return static_cast<int>(std::floor(streak * 19.6)); }

void resetScorePanel(ScorePanel& panel, Canvas& canvas) {
  panel.scoreCentreX = 64;
  panel.scoreTop = 50;
  panel.previewLeft = 587;
  panel.previewTop = 19;
  canvas.font = FontSpec{"Arial", 25, false};
  // Measured after the font is set, with as many digits as paintScore() pads to.
  panel.scoreBoxWidth = canvas.textWidth("0000000");
  panel.scoreBoxHeight = canvas.textHeight("0000000");
  canvas.release();
  // -1 differs from a score or a meter height of 0, so even a zero is drawn on the first paint.
  panel.displayedScore = -1;
  panel.displayedBar = -1;
}

namespace {

void paintScore(Screen& screen) {
  ScorePanel& sp = screen.panel;
  const std::int32_t score = screen.game.scoring.score;
  if (sp.displayedScore == score) return;
  Canvas& canvas = screen.canvas;
  sp.displayedScore = rollStep(sp.displayedScore, score);
  // The solid fill wipes the old digits; the brush is then cleared so that the new text brings no
  // background of its own.
  canvas.brushStyle = BrushStyle::Solid;
  canvas.brushColour = {0, 0, 0};
  canvas.fillRect({sp.scoreCentreX - sp.scoreBoxWidth / 2 - 6, sp.scoreTop, sp.scoreCentreX + sp.scoreBoxWidth / 2 + 6,
                   sp.scoreTop + sp.scoreBoxHeight});
  canvas.brushStyle = BrushStyle::Clear;
  canvas.font = FontSpec{"Arial", 25, false};
  canvas.fontColour = kWhite;
  canvas.textOut(sp.scoreCentreX - sp.scoreBoxWidth / 2, sp.scoreTop, paddedDecimal(sp.displayedScore, 7));
  canvas.release();
}

void paintPreview(Screen& screen) {
  Board& board = screen.game.board;
  if (!board.nextBallsChanged) return;
  const ScorePanel& sp = screen.panel;
  Surface& surface = screen.surface;
  for (int i = 0; i < kPreviewSlots; ++i) {
    const int top = sp.previewTop + kSquarePixels * i;
    drawPattern(screen.Obr, obr::kKratki, surface, sp.previewLeft, top, 0);
    const int px = sp.previewLeft + kPieceInset, py = top + kPieceInset;
    const std::uint8_t code = board.nextBalls[static_cast<std::size_t>(i)];
    if (i < screen.rules().newBallsPerTurn) {
      // Piece codes start at 1 and the sheets at 0, so code 1 uses sheet 0. A code that is neither
      // piece nor bomb leaves the bare square.
      if (cell::isPiece(code)) {
        const int pattern = screen.options.noFaces ? kFacelessPattern : kRestingPattern;
        drawPattern(screen.Obrkul, code - 1, surface, px, py, pattern);
        drawColourSymbol(screen.Obr, surface, screen.options, code, pattern, px, py);
      } else if (code == cell::kBomb) {
        drawPattern(screen.Obr, obr::kBomby, surface, px, py, kBombRestingPattern);
      }
    } else {
      drawPattern(screen.Obr, obr::kMysz, surface, px, py, kUnusedSlotPattern);
    }
  }
  // Cleared only after all slots are drawn; the column then stays untouched until the flag is set
  // again.
  board.nextBallsChanged = 0;
}

void paintStreakBar(Screen& screen) {
  ScorePanel& sp = screen.panel;
  const int target = streakBarTarget(screen.game.scoring.streak);
  if (sp.displayedBar == target) return;
  if (sp.displayedBar > target) {
    // Falls by 3 but climbs by 1, so it may dip under the target and climb back: from 60 to 58 it
    // shows 57, then 58. The clamp keeps it from going below 0.
    sp.displayedBar = std::max(sp.displayedBar - 3, 0);
  } else {
    sp.displayedBar += 1;
  }
  const int d = sp.displayedBar;
  ImageList& obr = screen.Obr;
  const bool loaded = obr.count() > obr::kPasek;
  if (loaded && d < kChannelHeight)
    obr[obr::kTlo].copyTo(screen.surface,
                          {kChannelLeft, kChannelTop, kChannelLeft + kChannelWidth, kChannelTop + kChannelHeight - d},
                          kChannelLeft, kChannelTop);
  // The meter is anchored at the bottom: at d = 98 the background fills y 263..360 and the lower
  // half of the lit picture y 361..458.
  if (loaded && d > 0)
    obr[obr::kPasek].copyTo(screen.surface, {0, kChannelHeight - d, kChannelWidth, kChannelHeight}, kChannelLeft,
                            kChannelTop + kChannelHeight - d);
}

// The colour of the head message: white while it moves, blinking by its style while parked.
Rgb commentColour(const CommentQueue& q) {
  // A timer of 0 means the message is moving; otherwise its countdown drives the blinking, three
  // frames per colour for a joker and five for a warning.
  if (q.commentTimer == 0) return kWhite;
  switch (q.commentStyles[0]) {
    case CommentStyle::Joker: return q.commentTimer % 6 <= 2 ? kYellow : kWhite;
    case CommentStyle::Warning: return q.commentTimer % 10 <= 4 ? kYellow : kRed;
    case CommentStyle::Normal: break;
  }
  return kYellow;
}

// The head message has left the screen: the next one comes from the right edge.
void dropHeadComment(CommentQueue& q) {
  // Lowered before the loop, so i + 1 still names an old entry: of three messages, 1 moves to 0
  // and 2 to 1.
  --q.commentCount;
  for (int i = 0; i < q.commentCount; ++i) {
    q.commentTexts[static_cast<std::size_t>(i)] = std::move(q.commentTexts[static_cast<std::size_t>(i + 1)]);
    q.commentStyles[static_cast<std::size_t>(i)] = q.commentStyles[static_cast<std::size_t>(i + 1)];
  }
  q.commentX = kSurfaceWidth;
  q.commentParked = 0;
}

void clearCommentStrip(Screen& screen) {
  if (screen.Obr.count() > obr::kTlo)
    screen.Obr[obr::kTlo].copyTo(screen.surface, {0, kCommentTop, kSurfaceWidth, kCommentBottom}, 0, kCommentTop);
}

void paintCommentary(Screen& screen) {
  CommentQueue& q = screen.game.comments;
  if (q.commentCount <= 0) return;
  Canvas& canvas = screen.canvas;
  clearCommentStrip(screen);
  const CommentStyle style = q.commentStyles[0];
  const bool moving = q.commentTimer == 0;
  canvas.brushStyle = BrushStyle::Clear;
  canvas.font = FontSpec{"Arial", 15, !moving};
  canvas.fontColour = commentColour(q);
  if (moving) {
    // A message scrolls faster when others wait behind it.
    q.commentX -= q.commentCount > 1 ? 50 : 30;
  } else {
    --q.commentTimer;
  }
  const int width = canvas.textWidth(q.commentTexts[0]);
  const int centred = kSurfaceWidth / 2 - width / 2;
  // commentParked stays set after the timer runs out, so the message scrolls on to the left
  // instead of parking again. Setting commentX to the centre removes the overshoot of the last
  // step.
  if (centred >= q.commentX && !q.commentParked) {
    q.commentTimer = (q.commentCount <= 1 || style == CommentStyle::Warning) ? 200 : 30;
    q.commentParked = 1;
    q.commentX = centred;
  }
  // Also resets commentX to the right edge. With no message left, the strip cleared above simply
  // stays empty.
  if (q.commentX < -width) dropHeadComment(q);
  // Once the head has left, the next message (if any) is drawn from the right edge.
  if (q.commentCount > 0) canvas.textOut(q.commentX, kCommentTop, q.commentTexts[0]);
  canvas.font.bold = false;
  canvas.release();
}

}  // namespace

void paintSettledScorePanel(Screen& screen) {
  ScorePanel& sp = screen.panel;
  // One step below a value reaches it in one paint.
  sp.displayedScore = screen.game.scoring.score - 1;
  sp.displayedBar = streakBarTarget(screen.game.scoring.streak) - 1;
  // Together with the two values above, this defeats the early returns, which would otherwise skip
  // a section already up to date.
  screen.game.board.nextBallsChanged = 1;
  paintScore(screen);
  paintPreview(screen);
  paintStreakBar(screen);
}

void paintCommentaryAsItStands(Screen& screen) {
  const CommentQueue& q = screen.game.comments;
  if (q.commentCount <= 0) return;
  Canvas& canvas = screen.canvas;
  clearCommentStrip(screen);
  canvas.brushStyle = BrushStyle::Clear;
  // Bold exactly while parked, the same test as in paintCommentary(), but without touching the
  // timer or commentX.
  canvas.font = FontSpec{"Arial", 15, q.commentTimer != 0};
  canvas.fontColour = commentColour(q);
  canvas.textOut(q.commentX, kCommentTop, q.commentTexts[0]);
  canvas.font.bold = false;
  canvas.release();
}

void paintScorePanel(Screen& screen) {
  paintScore(screen);
  paintPreview(screen);
  paintStreakBar(screen);
  paintCommentary(screen);
}

}  // namespace tavo

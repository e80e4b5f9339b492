// The score box, the preview column, the streak meter and the commentary line, each painted
// only when its shown value differs from the game's.
#include <cmath>

#include "shell/main_window.h"

namespace tavo {

namespace {

constexpr Rgb kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0};
constexpr int kChannelLeft = 593, kChannelTop = 263, kChannelWidth = 33, kChannelHeight = 196;
constexpr int kCommentTop = 462, kCommentBottom = 479;  // the strip y 462..478

int rollStep(int shown, int target) {
  if (shown > target) return shown - 1;
  if (shown < target - 1000) return shown + 1000;
  if (shown < target - 100) return shown + 100;
  if (shown < target - 10) return shown + 10;
  return shown + 1;
}

}  // namespace

int streakBarTarget(int streak) { return static_cast<int>(std::floor(streak * 19.6)); }

void TForm1::pokaz_punkty() {
  ScorePanel& sp = panel;
  Surface& surface = host.surface();

  if (sp.displayedScore != scoring.score) {
    sp.displayedScore = rollStep(sp.displayedScore, scoring.score);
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

  if (board.nextBallsChanged) {
    const RuleProfile& rules = active();
    for (int i = 0; i < kPreviewSlots; ++i) {
      const int top = sp.previewTop + kSquarePixels * i;
      drawPattern(Obr, obr::kKratki, sp.previewLeft, top, 0);
      const int px = sp.previewLeft + kPieceInset, py = top + kPieceInset;
      const std::uint8_t code = board.nextBalls[static_cast<std::size_t>(i)];
      if (i < rules.newBallsPerTurn) {
        if (cell::isPiece(code)) {
          drawPattern(Obrkul, code - 1, px, py, options.noFaces ? 72 : 88);
        } else if (code == cell::kBomb) {
          drawPattern(Obr, obr::kBomby, px, py, 22);
        }
      } else {
        drawPattern(Obr, obr::kMysz, px, py, 1);
      }
    }
    board.nextBallsChanged = 0;
  }

  const int target = streakBarTarget(scoring.streak);
  if (sp.displayedBar != target) {
    if (sp.displayedBar > target) {
      sp.displayedBar = std::max(sp.displayedBar - 3, 0);
    } else {
      sp.displayedBar += 1;
    }
    const int d = sp.displayedBar;
    const bool loaded = Obr.count() > obr::kPasek;
    if (loaded && d < kChannelHeight)
      Obr[obr::kTlo].copyTo(surface,
                            {kChannelLeft, kChannelTop, kChannelLeft + kChannelWidth, kChannelTop + kChannelHeight - d},
                            kChannelLeft, kChannelTop);
    if (loaded && d > 0)
      Obr[obr::kPasek].copyTo(surface, {0, kChannelHeight - d, kChannelWidth, kChannelHeight}, kChannelLeft,
                              kChannelTop + kChannelHeight - d);
  }

  CommentQueue& q = comments;
  if (q.commentCount > 0) {
    if (Obr.count() > obr::kTlo)
      Obr[obr::kTlo].copyTo(surface, {0, kCommentTop, kSurfaceWidth, kCommentBottom}, 0, kCommentTop);
    const std::int32_t style = q.commentStyles[0];
    const bool moving = q.commentTimer == 0;
    Rgb colour = kWhite;
    if (!moving) {
      if (style == comment_style::kJoker) {
        colour = q.commentTimer % 6 <= 2 ? kYellow : kWhite;
      } else if (style == comment_style::kWarning) {
        colour = q.commentTimer % 10 <= 4 ? kYellow : kRed;
      } else {
        colour = kYellow;
      }
    }
    canvas.brushStyle = BrushStyle::Clear;
    canvas.font = FontSpec{"Arial", 15, !moving};
    canvas.fontColour = colour;
    if (moving) {
      q.commentX -= q.commentCount > 1 ? 50 : 30;
    } else {
      --q.commentTimer;
    }
    const std::string& head = q.commentTexts[0];
    const int width = canvas.textWidth(head);
    const int centred = kSurfaceWidth / 2 - width / 2;
    if (centred >= q.commentX && !q.commentParked) {
      q.commentTimer = (q.commentCount <= 1 || style == comment_style::kWarning) ? 200 : 30;
      q.commentParked = 1;
      q.commentX = centred;
    }
    if (q.commentX < -width) {
      --q.commentCount;
      for (int i = 0; i < q.commentCount; ++i) {
        q.commentTexts[static_cast<std::size_t>(i)] = std::move(q.commentTexts[static_cast<std::size_t>(i + 1)]);
        q.commentStyles[static_cast<std::size_t>(i)] = q.commentStyles[static_cast<std::size_t>(i + 1)];
      }
      q.commentX = kSurfaceWidth;
      q.commentParked = 0;
    }
    // Once the head has left, the next message (if any) is drawn from the right edge.
    if (q.commentCount > 0) canvas.textOut(q.commentX, kCommentTop, q.commentTexts[0]);
    canvas.font.bold = false;
    canvas.release();
  }
}

}  // namespace tavo

/*
 * Advances the animations kept in the board planes and paints the squares whose picture changes. A
 * full step first keeps the selected ball's excitement looping and may start one idle animation,
 * sometimes with a voice; every step then counts animFrames down on the occupied squares and ends
 * with the hover repaint. animShown remembers that a finished animation still owes its square a
 * painting at rest. The pose after a game is written into the same planes.
 */
#include "view/ball_animations.h"

#include <array>
#include <optional>

#include "rules/animation_kind.h"
#include "view/screen.h"

namespace tavo {

namespace {

struct IdleAnimation {
  AnimationKind kind;
  std::uint8_t period;
};

// One of the 20 entries is drawn evenly, so repeats act as weights: Blink has 10 and comes up half
// the time, Spin has 1. startIdleAnimation draws with a literal 20, which has to match the table's
// size.
constexpr std::array<IdleAnimation, 20> idleAnimationTable = {{
    {AnimationKind::Blink, 0},        {AnimationKind::Blink, 0},     {AnimationKind::Blink, 0},
    {AnimationKind::Blink, 0},        {AnimationKind::Blink, 0},     {AnimationKind::Blink, 0},
    {AnimationKind::Blink, 2},        {AnimationKind::Blink, 2},     {AnimationKind::Blink, 2},
    {AnimationKind::Blink, 2},        {AnimationKind::Spin, 0},      {AnimationKind::RollOver, 0},
    {AnimationKind::TurnSideways, 0}, {AnimationKind::Yawn, 5},      {AnimationKind::Yawn, 4},
    {AnimationKind::Mouth, 3},        {AnimationKind::Mouth, 2},     {AnimationKind::LookRound, 4},
    {AnimationKind::LookRound, 2},    {AnimationKind::LookRound, 0},
}};

// The voice of an idle animation: one of `voices` (two are chosen between at random), at
// base + random(spread) − periodStep × the animation's period hertz.
struct FaceSound {
  AnimationKind kind;
  std::array<FaceVoice, 2> voices;
  int choices;
  int base, spread, periodStep;
};

// Mouth has no entry, so playFaceSound finds no match and it stays silent.
constexpr std::array<FaceSound, 6> kFaceSounds = {{
    {AnimationKind::Spin, {FaceVoice::Wee, FaceVoice::Hop}, 2, 20000, 4000, 0},
    {AnimationKind::RollOver, {FaceVoice::Wee, FaceVoice::Hop}, 2, 20000, 4000, 0},
    {AnimationKind::TurnSideways, {FaceVoice::Wee, FaceVoice::Hop}, 2, 20000, 4000, 0},
    {AnimationKind::Yawn, {FaceVoice::Ziew, FaceVoice::Ziew}, 1, 15000, 10000, 0},
    {AnimationKind::Blink, {FaceVoice::Mrug, FaceVoice::Mrug}, 1, 21000, 2000, 0},
    {AnimationKind::LookRound, {FaceVoice::Hmm, FaceVoice::Hmm}, 1, 21000, 2000, 1000},
}};

bool idleAttempt(int extraAnimations, Random& rng) {
  switch (extraAnimations) {
    case 4: return true;
    case 3: return rng.random(5) == 0;
    case 2: return rng.random(20) == 0;
    case 1: return rng.random(50) == 0;
    default: return false;
  }
}

void playFaceSound(const IdleAnimation& e, Random& rng, VoiceOutput& voices) {
  for (const FaceSound& f : kFaceSounds) {
    if (f.kind != e.kind) continue;
    const FaceVoice voice = f.choices > 1 ? f.voices[static_cast<std::size_t>(rng.random(f.choices))] : f.voices[0];
    // A LookRound of period 4 plays at 21000 + random(2000) - 4000, so from 17000 hertz up; one of
    // period 0 starts at 21000.
    voices.playVoice(voice, f.base + rng.random(f.spread) - f.periodStep * e.period);
    return;
  }
}

// The selected ball shakes: its excited animation loops while it stays selected.
void exciteSelected(Screen& screen) {
  BoardPlanes& p = screen.game.board.planes;
  const int s = squareIndex(screen.game.turn.selectedX, screen.game.turn.selectedY);
  // Set before the kind is looked at, so another animation still running on this square finishes
  // at one frame a step, and the excitement starts once it reaches 0.
  p.animSpeed[s] = 0;
  if (p.animKind[s] == kindByte(AnimationKind::Excited)) {
    // Jumping from 12 back to 34 repeats the 22 frames 34 to 13 for as long as the ball is
    // selected. Once it is deselected nothing resets the count, and it runs on through 12 down to
    // rest.
    if (p.animFrames[s] == 12) {
      p.animFrames[s] = 34;
    } else if (p.animFrames[s] == 0) {
      p.animFrames[s] = 44;
    }
  } else if (p.animFrames[s] == 0) {
    startAnimation(p, s, AnimationKind::Excited, 44, 0);
  }
}

void startIdleAnimation(Screen& screen, Random& rng, VoiceOutput& voices) {
  const GameOptions& o = screen.options;
  BoardPlanes& p = screen.game.board.planes;
  const PlayArea area = screen.area();
  const int x = rng.random(area.columns);
  const int y = rng.random(area.rows);
  const int s = squareIndex(x, y);
  // Only one square is tried, so the emptier the board, the fewer idle animations start.
  if (!cell::isPiece(p.cells[s]) || p.animFrames[s] != 0) return;
  const IdleAnimation& e = idleAnimationTable[static_cast<std::size_t>(rng.random(20))];
  startAnimation(p, s, e.kind, 22, e.period);
  const int proportional = o.proportionalSounds ? 1 : 0;
  // The bound is 15, 8 or 1 for settings 1, 2 and 3, so 3 sounds every time. With proportional
  // sounds the ball count is added: setting 2 with 30 balls gives 1 chance in 38.
  if (o.extraAnimSounds >= 1 && rng.random(22 - 7 * o.extraAnimSounds + proportional * screen.game.board.ballCount) == 0)
    playFaceSound(e, rng, voices);
}

}  // namespace

void stepBoardAnimations(Screen& screen, bool full, Random& rng, VoiceOutput& voices) {
  BoardPlanes& p = screen.game.board.planes;
  // Runs before the loop over the squares, so a restarted count is painted in this same step.
  if (full && screen.game.turn.ballSelected) exciteSelected(screen);
  if (full && !screen.options.noFaces && idleAttempt(screen.options.extraAnimations, rng))
    startIdleAnimation(screen, rng, voices);

  const PlayArea area = screen.area();
  for (int x = 0; x < area.columns; ++x) {
    for (int y = 0; y < area.rows; ++y) {
      const int s = squareIndex(x, y);
      if (p.cells[s] == cell::kEmpty) continue;
      if (p.animFrames[s] > 0) {
        p.animShown[s] = p.animFrames[s];
        ++p.animTick[s];
        // The tick is raised before the test, so speeds 0 and 1 both paint on every step and speed
        // 5 on every fifth.
        if (p.animTick[s] >= p.animSpeed[s]) {
          // paintSquare reads animFrames, so it has to run before the count goes down.
          paintSquare(screen, x, y);
          --p.animFrames[s];
          p.animTick[s] = 0;
        }
      } else if (p.animShown[s] > 0) {
        // The last frame was painted with a count of 1; this one extra painting, now at 0, brings
        // back the resting picture.
        paintSquare(screen, x, y);
        p.animShown[s] = 0;
      }
    }
  }

  hoverUpdate(screen);
}

namespace {
// Square column or row of a pointer coordinate: truncated toward zero, one lower left of or
// above the board's origin.
int squareOf(int coordinate, int origin) {
  const int d = coordinate - origin;
  // Without the 1 taken off, the 43 pixels before the edge would share index 0 with the first
  // square, and crossing the edge would go unnoticed.
  return d / kSquarePixels - (d < 0 ? 1 : 0);
}
}  // namespace

void hoverUpdate(Screen& screen) {
  const MouseState& mouse = screen.mouse;
  BoardView& view = screen.view;
  const int column = squareOf(mouse.mouseX, view.boardLeft), row = squareOf(mouse.mouseY, view.boardTop);
  const int prevColumn = squareOf(mouse.prevMouseX, view.boardLeft);
  const int prevRow = squareOf(mouse.prevMouseY, view.boardTop);
  if (column == prevColumn && row == prevRow && view.hoverHighlight == view.hoverHighlightShown) return;
  const BoardPlanes& p = screen.game.board.planes;
  const Rect board = boardRect(view, screen.area());
  auto repaintIfResting = [&](bool inBoard, int x, int y) {
    if (!inBoard) return;
    const int s = squareIndex(x, y);
    // A moving piece is left out: its next animation frame repaints the tile as well.
    if (p.cells[s] == cell::kEmpty || p.animFrames[s] == 0) paintSquare(screen, x, y);
  };
  repaintIfResting(pointerIn(mouse, board), column, row);
  repaintIfResting(prevPointerIn(mouse, board), prevColumn, prevRow);
  view.hoverHighlightShown = view.hoverHighlight;
}

void freezeFinalPose(BoardPlanes& planes, PlayArea area, int style, Random& rng) {
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) {
      const int s = squareIndex(x, y);
      std::uint8_t& kind = planes.animKind[s];
      std::uint8_t& frames = planes.animFrames[s];
      // Bombs are put at rest. Empty squares fall through and get a pose too, which paintSquare
      // does not read.
      if (planes.cells[s] > cell::kJoker) {
        kind = frames = 0;
        continue;
      }
      switch (style) {
        case 0:
          kind = kindByte(AnimationKind::Excited);
          frames = static_cast<std::uint8_t>(13 + rng.random(20));
          break;
        case 1:
          kind = kindByte(AnimationKind::Blink);
          frames = 11;
          break;
        case 2:
          // Takes Spin or one of the two kinds numbered after it, so the order of the enumeration
          // matters here.
          kind = static_cast<std::uint8_t>(kindByte(AnimationKind::Spin) + rng.random(3));
          frames = static_cast<std::uint8_t>(1 + rng.random(21));
          break;
        default:
          kind = kindByte(AnimationKind::RollOver);
          frames = 10;
          break;
      }
    }
}

}  // namespace tavo

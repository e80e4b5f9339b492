/*
 * Turns a kept game into bytes and back. The bytes are a header (magic, version, record length),
 * the record and a checksum over both. writeRecord and readRecord walk the same fields in the same
 * order, so a change to one needs the same change in the other. parseKeptGame checks the envelope
 * first, then reads the record into a fresh game and holds its values to their ranges; a game
 * comes back only when all of that passes. settleKeptGame mends small contradictions which those
 * checks let through, and copyRules copies a profile's rules without its scores.
 */
#include "rules/kept_game.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/hash.h"
#include "platform/little_endian.h"
#include "platform/utf8.h"
#include "rules/play_area.h"

namespace tavo {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'T', 'A', 'V', 'O', 'G', 'R', 'A', 0x1A};
// 16 bytes; with the 8 of the checksum, no file under 24 bytes can be whole.
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 4;  // magic, version, record length
constexpr std::size_t kChecksumBytes = 8;
// The rule bytes of a profile: everything before its best-score list.
constexpr std::size_t kRuleBytes = offsetof(RuleProfile, bestScores);
// The longest record: its fixed fields (723 bytes, with room to spare) and every comment at its
// longest.
constexpr std::size_t kMaxRecordBytes = 1024 + kCommentCapacity * (4 + 1 + kMaxKeptCommentBytes);

// Animations start with at most 44 frames and wait at most that many ticks per frame.
constexpr int kMaxAnimationFrames = 44;
// The number of AnimationKind::Excited, the highest kind.
constexpr int kMaxAnimationKind = 10;
constexpr int kMaxCommentTimer = 200;
constexpr std::int32_t kLeftmostComment = -8192;  // a message of the longest text past the left edge
constexpr std::int32_t kCommentEntry = 640;       // where a message enters
constexpr std::int32_t kMostShownScore = 9'999'999;  // what the score box's seven digits show

// Hashes byte by byte, so the result does not depend on how the machine orders the bytes of a
// number.
std::uint64_t checksumOf(std::span<const std::uint8_t> bytes) {
  Fnv1a hash;
  for (const std::uint8_t b : bytes) hash.feed(b);
  return hash.value();
}

// Appends to a growing byte vector, numbers with their low byte first. keptGameBytes uses one for
// the record and another for the whole file, because the header needs the record's length.
class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void u8(std::uint8_t v) { bytes.push_back(v); }
  void i32(std::int32_t v) { le::putU32(bytes, static_cast<std::uint32_t>(v)); }
  void u64(std::uint64_t v) {
    le::putU32(bytes, static_cast<std::uint32_t>(v));
    le::putU32(bytes, static_cast<std::uint32_t>(v >> 32));
  }
  // Copies memory as it lies, without ordering any bytes, so it suits byte arrays and text;
  // anything wider should go through i32 or u64.
  void raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
};

// Reads in order; once it has run past the end every further read gives 0 and ok() stays false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }

  // take() has already moved the position past the value, so each read looks back from at_ by its
  // own size.
  std::uint8_t u8() { return take(1) ? bytes_[at_ - 1] : 0; }
  std::int32_t i32() { return take(4) ? static_cast<std::int32_t>(le::readU32(bytes_, at_ - 4)) : 0; }
  std::uint64_t u64() {
    if (!take(8)) return 0;
    return le::readU32(bytes_, at_ - 8) | (static_cast<std::uint64_t>(le::readU32(bytes_, at_ - 4)) << 32);
  }
  // After a failed take the destination keeps what it held, unlike the number reads, which give 0.
  void raw(void* into, std::size_t size) {
    if (take(size)) std::memcpy(into, bytes_.data() + at_ - size, size);
  }

 private:
  bool take(std::size_t n) {
    // Compares with what is left instead of adding n to the position, so a large n cannot wrap
    // around. With 12 bytes and the position at 10, take(4) sees 2 left, fails and leaves the
    // position at 10.
    if (!ok_ || bytes_.size() - at_ < n) return ok_ = false;
    at_ += n;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The planes kept, in their order in the record.
constexpr std::array<BoardPlanes::Plane BoardPlanes::*, 6> kKeptPlanes = {
    &BoardPlanes::cells,     &BoardPlanes::animFrames, &BoardPlanes::animShown,
    &BoardPlanes::animKind,  &BoardPlanes::animSpeed,  &BoardPlanes::animTick,
};

// The order of these calls is the file format. Left out are the path marks, which are scratch, the
// nextBallsChanged flag and the best scores; a game read back has their defaults.
void writeRecord(Writer& w, const KeptGame& g) {
  w.u64(g.gameId);
  w.u8(g.gameType);
  w.u8(g.risingDifficulty);
  // The rules go out as their bytes in memory, so adding, moving or resizing a field before
  // bestScores in RuleProfile changes the format as well.
  w.raw(&g.rules(), kRuleBytes);
  for (const auto plane : kKeptPlanes) w.raw((g.state.board.planes.*plane).data(), kSquares);
  w.raw(g.state.board.nextBalls.data(), kPreviewSlots);
  w.i32(g.state.board.ballCount);
  w.i32(g.state.board.riseThreshold);
  w.i32(g.state.scoring.score);
  w.i32(g.state.scoring.streak);
  const BonusState& b = g.state.bonus;
  for (const std::int32_t v : {b.removeBallCount, b.rerollCount, b.jokerCount, b.clearColour, b.skipSpawnCount,
                               b.swapCount, b.shortLineTicks, b.triplePointsTicks, b.swapFirstX, b.swapFirstY})
    w.i32(v);
  const TurnState& t = g.state.turn;
  for (const std::uint8_t v : {numberOf(t.interactionMode), t.ballSelected, t.selectedX, t.selectedY}) w.u8(v);
  const BallMove& m = g.state.ballMove;
  for (const std::uint8_t v : {m.prevX, m.prevY, m.curX, m.curY, m.targetX, m.targetY, m.stepsLeft}) w.u8(v);
  // With the generator's state restored, the continued game draws the same random numbers it would
  // have drawn without the break.
  w.u64(g.state.rng.state());
  const CommentQueue& c = g.state.comments;
  w.i32(c.commentCount);
  w.i32(c.commentTimer);
  w.i32(c.commentX);
  w.u8(c.commentParked);
  // The clamp keeps the index inside the arrays whatever the count says.
  for (int i = 0; i < std::clamp(c.commentCount, 0, kCommentCapacity); ++i) {
    // When the limit falls between the two bytes of a letter such as C4 85, text[length] is the
    // 85, a continuation byte; the loop steps back once and the cut comes before the C4, dropping
    // the whole letter.
    const std::string& text = c.commentTexts[static_cast<std::size_t>(i)];
    // A longer message is cut where a character begins, so that it stays UTF-8.
    std::size_t length = std::min(text.size(), kMaxKeptCommentBytes);
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    w.i32(numberOf(c.commentStyles[static_cast<std::size_t>(i)]));
    // The length has a single byte, so kMaxKeptCommentBytes must not go above 255.
    w.u8(static_cast<std::uint8_t>(length));
    w.raw(text.data(), length);
  }
}

// False when a value names none of its kind (a mode past the last, a comment style outside the
// styles), which refuses the game as a value out of its range does.
bool readRecord(Reader& r, KeptGame& g) {
  // No read is checked here: past the end the reader hands out zeros, and parseKeptGame asks ok()
  // once after the whole record.
  g.gameId = r.u64();
  g.gameType = r.u8();
  g.risingDifficulty = r.u8();
  r.raw(&g.rules(), kRuleBytes);
  for (const auto plane : kKeptPlanes) r.raw((g.state.board.planes.*plane).data(), kSquares);
  r.raw(g.state.board.nextBalls.data(), kPreviewSlots);
  g.state.board.ballCount = r.i32();
  g.state.board.riseThreshold = r.i32();
  g.state.scoring.score = r.i32();
  g.state.scoring.streak = r.i32();
  BonusState& b = g.state.bonus;
  for (std::int32_t* v : {&b.removeBallCount, &b.rerollCount, &b.jokerCount, &b.clearColour, &b.skipSpawnCount,
                          &b.swapCount, &b.shortLineTicks, &b.triplePointsTicks, &b.swapFirstX, &b.swapFirstY})
    *v = r.i32();
  TurnState& t = g.state.turn;
  // An unknown number becomes Normal for now and is remembered in `named`, so that the rest of the
  // record is still read and a record cut short can be told from a bad value.
  const std::optional<InteractionMode> mode = enumOfNumber(r.u8(), kLastInteractionMode);
  t.interactionMode = mode.value_or(InteractionMode::Normal);
  bool named = mode.has_value();
  for (std::uint8_t* v : {&t.ballSelected, &t.selectedX, &t.selectedY}) *v = r.u8();
  BallMove& m = g.state.ballMove;
  for (std::uint8_t* v : {&m.prevX, &m.prevY, &m.curX, &m.curY, &m.targetX, &m.targetY, &m.stepsLeft}) *v = r.u8();
  g.state.rng.restoreState(r.u64());
  CommentQueue& c = g.state.comments;
  c.commentCount = r.i32();
  c.commentTimer = r.i32();
  c.commentX = r.i32();
  c.commentParked = r.u8();
  // Leaving before the loop keeps a bad count from indexing past the ten slots. The messages then
  // stay unread, so the reader does not reach its end.
  if (c.commentCount < 0 || c.commentCount > kCommentCapacity) return named;  // found by the range checks
  for (int i = 0; i < c.commentCount; ++i) {
    const std::optional<CommentStyle> style = enumOfNumber(r.i32(), kLastCommentStyle);
    c.commentStyles[static_cast<std::size_t>(i)] = style.value_or(CommentStyle::Normal);
    named = named && style.has_value();
    std::string& text = c.commentTexts[static_cast<std::size_t>(i)];
    // One length byte means at most 255 characters are allocated, and none once the reader has run
    // out.
    text.resize(r.u8());
    r.raw(text.data(), text.size());
  }
  return named;
}

// Both ends belong to the range. The 64-bit parameters take the byte and 32-bit fields alike
// without loss.
bool within(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }
bool isFlag(std::uint8_t value) { return value <= 1; }

// Besides the single ranges, the number of enabled colours must equal colourCount: five flags set
// with a count of six is refused. The limits of neededToScore depend on the game type.
bool rulesInRange(const RuleProfile& p, int gameType) {
  const auto enabled = std::count(p.colourEnabled.begin(), p.colourEnabled.end(), std::uint8_t{1});
  return within(p.lastColumn, kMinLastIndex, kMaxLastIndex) && within(p.lastRow, kMinLastIndex, kMaxLastIndex) &&
         within(p.colourCount, kMinColours, kMaxColours) && within(p.newBallsPerTurn, kMinNewBalls, kMaxNewBalls) &&
         within(p.neededToScore, neededFloor(gameType), neededCeiling(gameType)) && p.difficulty <= 4 &&
         isFlag(p.bonusesOn) && isFlag(p.bombsOn) &&
         std::all_of(p.colourEnabled.begin(), p.colourEnabled.end(), isFlag) && enabled == p.colourCount;
}

// Pieces and animations inside the play area, nothing outside it.
bool planesInRange(const BoardPlanes& p, PlayArea area) {
  for (int s = 0; s < kSquares; ++s) {
    // The reverse of squareIndex: square 37 is x = 7, y = 3.
    const bool inPlay = area.contains(s % kBoardSide, s / kBoardSide);
    for (const auto plane : kKeptPlanes)
      if (!inPlay && (p.*plane)[s] != 0) return false;
    // Cell codes end with the bomb, 12; the codes below it are empty, the colours 1 .. 10 and the
    // joker.
    if (p.cells[s] > cell::kBomb || p.animKind[s] > kMaxAnimationKind) return false;
    for (const auto plane : {&BoardPlanes::animFrames, &BoardPlanes::animShown, &BoardPlanes::animSpeed,
                             &BoardPlanes::animTick})
      if ((p.*plane)[s] > kMaxAnimationFrames) return false;
  }
  return true;
}

// Counts jokers and bombs as well as balls: whatever is not empty fills a square.
int piecesOn(const BoardPlanes& p, PlayArea area) {
  int pieces = 0;
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) pieces += p.cells[squareIndex(x, y)] != cell::kEmpty;
  return pieces;
}

bool boardInRange(const Board& b, const RuleProfile& rules, PlayArea area) {
  for (int i = 0; i < kPreviewSlots; ++i) {
    const std::uint8_t code = b.nextBalls[static_cast<std::size_t>(i)];
    // The rules never preview more balls than they place in a turn.
    if (code > cell::kBomb || (i >= rules.newBallsPerTurn && code != 0)) return false;
  }
  if (!planesInRange(b.planes, area) || !within(b.ballCount, 0, area.squares()) || b.riseThreshold < 0)
    return false;
  // The count may lag behind the board between two turns (the rules count again after every
  // removal), but a game leaves no board empty, and a full board goes on only when the count
  // says so: a full board counted short would never end and allow no move.
  const int pieces = piecesOn(b.planes, area);
  // On 81 squares, 70 pieces with a count of 65 pass, since neither is full. 81 pieces counted as
  // 80 are refused, and so are 80 counted as 81.
  return pieces > 0 && (pieces == area.squares()) == (b.ballCount == area.squares());
}

bool bonusInRange(const BonusState& b, PlayArea area) {
  for (const std::int32_t count :
       {b.removeBallCount, b.rerollCount, b.jokerCount, b.skipSpawnCount, b.swapCount})
    if (!within(count, 0, kMaxBonusCount)) return false;
  // clearColour is a colour code and not a count, so it has its own range, with 0 for none held.
  // The first square of a swap must lie in the play area even when no swap is under way; its
  // default (0, 0) does.
  return within(b.clearColour, 0, kColourCount) && within(b.shortLineTicks, 0, kMaxBonusTicks) &&
         within(b.triplePointsTicks, 0, kMaxBonusTicks) && area.contains(b.swapFirstX, b.swapFirstY);
}

// A bonus waits for its square only while it is held.
bool modeHeld(InteractionMode interactionMode, const BonusState& b, const RuleProfile& rules) {
  // Bonuses must also be switched on in the rules: a count above zero alone does not allow an
  // armed mode.
  switch (interactionMode) {
    case InteractionMode::Normal: return true;
    case InteractionMode::RemoveBall: return rules.bonusesOn && b.removeBallCount > 0;
    case InteractionMode::PlaceJoker: return rules.bonusesOn && b.jokerCount > 0;
    case InteractionMode::SwapFirst:
    case InteractionMode::SwapSecond: return rules.bonusesOn && b.swapCount > 0;
  }
  return false;
}

// Coordinates need only lie within 0 .. 9, which keeps squareIndex inside the planes. The selected
// square must lie in the play area too, but only while a ball is selected; whether a piece stands
// there is left to settleKeptGame.
bool turnInRange(const TurnState& t, const BallMove& m, PlayArea area) {
  const int last = kBoardSide - 1;
  for (const std::uint8_t coordinate : {t.selectedX, t.selectedY, m.prevX, m.prevY, m.curX, m.curY, m.targetX, m.targetY})
    if (coordinate > last) return false;
  return isFlag(t.ballSelected) && (!t.ballSelected || area.contains(t.selectedX, t.selectedY)) &&
         m.stepsLeft <= kSquares;
}

bool commentaryInRange(const CommentQueue& c) {
  // The count is tested first because the loop below uses it as the bound of its index.
  if (!within(c.commentCount, 0, kCommentCapacity) || !within(c.commentTimer, 0, kMaxCommentTimer) ||
      !within(c.commentX, kLeftmostComment, kCommentEntry) || !isFlag(c.commentParked))
    return false;
  for (int i = 0; i < c.commentCount; ++i) {
    const std::string& text = c.commentTexts[static_cast<std::size_t>(i)];
    // The queue takes no empty message; the text is drawn as UTF-8.
    if (text.empty() || utf8::sanitized(text) != text) return false;
  }
  return true;
}

bool inRange(const KeptGame& g) {
  // The rules come first: the play area is worked out from them, and the checks that follow
  // measure the board, the bonuses and the turn against that area.
  if (g.gameType > 1 || !isFlag(g.risingDifficulty) || !rulesInRange(g.rules(), g.gameType)) return false;
  const PlayArea area = playArea(g.rules());
  return boardInRange(g.state.board, g.rules(), area) && within(g.state.scoring.score, 0, kMostShownScore) &&
         within(g.state.scoring.streak, 0, kMaxStreak) && bonusInRange(g.state.bonus, area) &&
         turnInRange(g.state.turn, g.state.ballMove, area) && modeHeld(g.state.turn.interactionMode, g.state.bonus, g.rules()) &&
         commentaryInRange(g.state.comments);
}

}  // namespace

// Mends in place what the range checks accept. A selection on an empty square is dropped, and a
// swap whose first piece is gone goes back to choosing the first one. The swap bonus itself stays
// held. parseKeptGame does not call this.
void settleKeptGame(KeptGame& game) {
  const PlayArea area = playArea(game.rules());
  const auto pieceAt = [&](int x, int y) {
    // The area test guards the index, so coordinates outside the play area simply count as holding
    // no piece.
    return area.contains(x, y) && game.state.board.planes.cells[squareIndex(x, y)] != cell::kEmpty;
  };
  TurnState& t = game.state.turn;
  if (t.ballSelected && !pieceAt(t.selectedX, t.selectedY)) t.ballSelected = 0;
  const BonusState& b = game.state.bonus;
  if (t.interactionMode == InteractionMode::SwapSecond && !pieceAt(b.swapFirstX, b.swapFirstY))
    t.interactionMode = InteractionMode::SwapFirst;
}

// `into` keeps its own best scores, because the copy stops where they begin. The two must be
// different profiles, as memcpy does not allow overlapping memory.
void copyRules(RuleProfile& into, const RuleProfile& from) {
  std::memcpy(static_cast<void*>(&into), &from, kRuleBytes);
}

// An upper bound for a whole file; parseKeptGame refuses a record longer than the part this allows
// for it.
std::size_t maxKeptGameBytes() { return kHeaderBytes + kMaxRecordBytes + kChecksumBytes; }

std::vector<std::uint8_t> keptGameBytes(const KeptGame& game) {
  Writer record;
  writeRecord(record, game);
  Writer file;
  file.raw(kMagic.data(), kMagic.size());
  file.i32(static_cast<std::int32_t>(kKeptGameVersion));
  file.i32(static_cast<std::int32_t>(record.bytes.size()));
  file.raw(record.bytes.data(), record.bytes.size());
  // Must come last: it covers everything written so far, header included, so a changed version or
  // length shows as well as a changed record.
  file.u64(checksumOf(file.bytes));
  // bytes is a member of a local object, so a plain return would copy it; the move hands the
  // buffer over.
  return std::move(file.bytes);
}

// The order of the checks decides which fault is reported, and each one makes the next possible:
// nothing is read from a place not yet known to exist, and no field of the record is read before
// the checksum agrees.
KeptGameParse parseKeptGame(std::span<const std::uint8_t> bytes) {
  const auto fault = [](KeptGameFault f) { return KeptGameParse{std::nullopt, f}; };
  // Fewer than eight bytes that agree with the start of the magic are a file cut off, Short; an
  // empty input counts as one too. Any other difference makes the file Foreign.
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
    return fault(bytes.size() < kMagic.size() && std::equal(bytes.begin(), bytes.end(), kMagic.begin())
                     ? KeptGameFault::Short
                     : KeptGameFault::Foreign);
  if (bytes.size() < kHeaderBytes + kChecksumBytes) return fault(KeptGameFault::Short);
  // Tested before the length and the checksum, so a file of another version is reported as that,
  // whatever follows its version number.
  if (le::readU32(bytes, kMagic.size()) != kKeptGameVersion) return fault(KeptGameFault::Version);
  const std::uint32_t length = le::readU32(bytes, kMagic.size() + 4);
  // Bounding the length here also keeps the sums below from overflowing.
  if (length > kMaxRecordBytes) return fault(KeptGameFault::Length);
  // For a record of 800 bytes the file must have exactly 824: 823 are Short, and 825 fail the next
  // test as Length.
  if (bytes.size() < kHeaderBytes + length + kChecksumBytes) return fault(KeptGameFault::Short);
  if (bytes.size() > kHeaderBytes + length + kChecksumBytes) return fault(KeptGameFault::Length);
  const std::size_t checked = kHeaderBytes + length;
  Reader checksum(bytes.subspan(checked));
  if (checksum.u64() != checksumOf(bytes.first(checked))) return fault(KeptGameFault::Checksum);

  KeptGame game;
  // Limited to the record's own bytes, so a record that is too short runs out instead of taking
  // the checksum for its last fields.
  Reader record(bytes.subspan(kHeaderBytes, length));
  const bool named = readRecord(record, game);
  // Asked before the values are judged: once the reader has run out, the remaining fields are only
  // zeros.
  if (!record.ok()) return fault(KeptGameFault::Length);
  // Comes before the atEnd test because a bad comment count leaves messages unread; the other way
  // round it would be reported as a wrong length.
  if (!named || !inRange(game)) return fault(KeptGameFault::OutOfRange);
  if (!record.atEnd()) return fault(KeptGameFault::Length);
  return {std::move(game), KeptGameFault::None};
}

}  // namespace tavo

#pragma once
// A game in progress kept from one run to the next: what the rules, the bonus bar and the score
// panel hold between two turns, so that going on with it gives exactly the game that would have
// followed; and its bytes. The bytes are little-endian: the magic "TAVOGRA" and 0x1A, the format
// version, the length of the record, the record, and the FNV-1a of everything before it. Reading
// them back checks every value against the ranges the game relies on.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/ball_move.h"
#include "rules/board.h"
#include "rules/comment_queue.h"
#include "rules/bonus_state.h"
#include "rules/options.h"
#include "rules/scoring.h"
#include "rules/turn_state.h"

namespace tavo {

constexpr std::uint32_t kKeptGameVersion = 1;
constexpr std::size_t kMaxKeptCommentBytes = 255;  // the longest message kept

struct KeptGame {
  std::uint64_t gameId = 0;  // which game it is, so that a game removes only its own file
  std::uint8_t gameType = 0;
  std::uint8_t risingDifficulty = 0;
  RuleProfile rules;  // the active rules; the best-score list is not kept
  Board board;        // pathMarks (the path search's scratch) and nextBallsChanged are not kept
  Scoring scoring;
  BonusState bonus;   // the redraw flags are not kept: the bar is drawn afresh
  TurnState turn;     // gameOver is not kept: only a game in progress is
  BallMove ballMove;
  std::uint64_t randomState = 0;
  CommentQueue commentary;  // the texts past its count are not kept
};

// Why bytes are no kept game.
enum class KeptGameFault {
  None,
  Short,       // fewer bytes than the header, the length or the checksum need
  Foreign,     // no magic: another program's file
  Version,     // a format this game does not know
  Length,      // the record's length disagrees with the file's
  Checksum,    // the bytes changed after they were written
  OutOfRange,  // a value the game would not hold
};

struct KeptGameParse {
  std::optional<KeptGame> game;
  KeptGameFault fault = KeptGameFault::None;
};

std::vector<std::uint8_t> keptGameBytes(const KeptGame& game);
KeptGameParse parseKeptGame(std::span<const std::uint8_t> bytes);

// A kept game made ready to go on: a selection or the first pick of a swap whose ball has gone
// since (a removed colour takes it) is dropped, as the next click would drop it, so that nothing
// waits on an empty square.
void settleKeptGame(KeptGame& game);

// The rules of `from`, all but its best-score list, put into `into`.
void copyRules(RuleProfile& into, const RuleProfile& from);

// The longest file a kept game can be.
std::size_t maxKeptGameBytes();

}  // namespace tavo

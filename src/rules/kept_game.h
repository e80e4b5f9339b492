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

#include "rules/game_state.h"
#include "rules/options.h"

namespace tavo {

constexpr std::uint32_t kKeptGameVersion = 1;
constexpr std::size_t kMaxKeptCommentBytes = 255;  // the longest message kept

struct KeptGame {
  std::uint64_t gameId = 0;  // which game it is, so that a game removes only its own file
  std::uint8_t gameType = 0;
  std::uint8_t risingDifficulty = 0;
  // The game itself. Not kept: of the rules all but the active profile of gameType, and its
  // best-score list; of the board the path search's scratch (pathMarks) and nextBallsChanged; of
  // the turn gameOver (only a game in progress is kept); of the commentary the texts past its count.
  GameState state;

  RuleProfile& rules() { return state.rules(gameType); }
  const RuleProfile& rules() const { return state.rules(gameType); }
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

#pragma once
// The player's options and the rule profiles with their best-score lists: fixed-layout byte
// records, byte for byte the layout of the settings file tavo.kfg.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

class Random;

// A length-prefixed string of at most 40 single-byte (code page 1250) characters.
// The bytes after the length are kept as they are.
struct ShortString40 {
  std::uint8_t length = 0;
  std::array<char, 40> chars{};

  std::string_view bytes() const { return {chars.data(), length > 40 ? 40u : length}; }
  void assign(std::string_view bytes);  // cut to 40
  std::string utf8() const;             // for display
};
static_assert(sizeof(ShortString40) == 41);

struct GameOptions {
  std::uint8_t soundOn = 0;
  std::uint8_t highlightSquare = 0;
  std::uint8_t extraAnimations = 0;
  std::uint8_t ballSpeed = 0;
  ShortString40 playerName;
  std::array<std::uint8_t, 3> padding1{};
  std::int32_t animDelay = 0;
  std::int32_t extraAnimSounds = 0;
  std::uint8_t noFaces = 0;
  std::uint8_t bigCursor = 0;
  std::uint8_t fullScreen = 0;
  std::uint8_t proportionalSounds = 0;
  std::uint8_t gameType = 0;
  std::uint8_t risingDifficulty = 0;
  std::array<std::uint8_t, 2> padding2{};
  std::int32_t otherVolume = 0;
  std::int32_t animVolume = 0;
};
static_assert(sizeof(GameOptions) == 72);

// Two additions kept in the padding the record leaves free, 0 in every file that knows nothing of
// them: byte 62, colour symbols on the balls (not 0: on); byte 63, the window's zoom (0: automatic,
// else the factor).
inline bool colourSymbolsOn(const GameOptions& o) { return o.padding2[0] != 0; }
inline void setColourSymbols(GameOptions& o, bool on) { o.padding2[0] = on ? 1 : 0; }
inline int storedZoom(const GameOptions& o) { return o.padding2[1]; }
inline void setStoredZoom(GameOptions& o, int zoom) { o.padding2[1] = static_cast<std::uint8_t>(zoom < 0 ? 0 : zoom > 255 ? 255 : zoom); }
static_assert(offsetof(GameOptions, playerName) == 4 && offsetof(GameOptions, animDelay) == 48);
static_assert(offsetof(GameOptions, noFaces) == 56 && offsetof(GameOptions, otherVolume) == 64);

struct BestScoreEntry {
  ShortString40 name;
  std::array<std::uint8_t, 3> padding1{};
  std::int32_t points = 0;
  std::uint8_t lastColumn = 0;
  std::uint8_t lastRow = 0;
  std::uint8_t colourCount = 0;
  std::uint8_t newBallsPerTurn = 0;
  std::uint8_t neededToScore = 0;
  std::uint8_t bonusesOn = 0;
  std::uint8_t bombsOn = 0;
  std::uint8_t padding2 = 0;
};
static_assert(sizeof(BestScoreEntry) == 56);
static_assert(offsetof(BestScoreEntry, points) == 44 && offsetof(BestScoreEntry, lastColumn) == 48);

constexpr int kBestScoreCount = 20;
constexpr int kColourCount = 10;

struct RuleProfile {
  std::uint8_t lastColumn = 0;
  std::uint8_t lastRow = 0;
  std::uint8_t colourCount = 0;
  std::uint8_t newBallsPerTurn = 0;
  std::uint8_t neededToScore = 0;
  std::uint8_t difficulty = 0;
  std::uint8_t bonusesOn = 0;
  std::uint8_t bombsOn = 0;
  std::array<std::uint8_t, kColourCount> colourEnabled{};
  std::array<std::uint8_t, 2> padding{};
  std::array<BestScoreEntry, kBestScoreCount> bestScores{};
};
static_assert(sizeof(RuleProfile) == 1140);
static_assert(offsetof(RuleProfile, colourEnabled) == 8 && offsetof(RuleProfile, bestScores) == 20);

using ProfilePair = std::array<RuleProfile, 2>;  // index = gameType: 0 lines, 1 groups
static_assert(sizeof(ProfilePair) == 2280);

// Ranges the rest of the program relies on.
constexpr int kMaxAnimDelay = 12;       // the slowest animation speed of the configuration dialog
constexpr int kSilentVolume = -10000;   // hundredths of a decibel; 0 is full loudness
constexpr int kMinLastIndex = 2, kMaxLastIndex = 9;
constexpr int kMinColours = 3, kMaxColours = 10;
constexpr int kMinNewBalls = 3, kMaxNewBalls = 5;
constexpr int neededFloor(int gameType) { return gameType == 0 ? 3 : 5; }
constexpr int neededCeiling(int gameType) { return gameType == 0 ? 10 : 32; }

struct DifficultyPreset {
  std::uint8_t lastIndex, coloursLines, coloursGroups, newBalls, neededLines, neededGroups;
};
// Difficulties 0..3 ("Prosty", "Łatwy", "Średni", "Trudny"); 4 "Dowolny" changes nothing.
constexpr std::array<DifficultyPreset, 4> difficultyPresets = {{
    {7, 4, 4, 3, 4, 8},
    {8, 5, 5, 3, 5, 11},
    {8, 7, 7, 3, 5, 17},
    {9, 10, 8, 3, 6, 23},
}};

// The sequences that play inside a tick, by the pause between their frames.
enum class Pace { Travel, Vanish, Bonus };
// Milliseconds between two frames of a sequence, from the animDelay option: half of it while a
// ball travels, itself while lines or groups vanish, twice it for the bomb and bonus sequences.
int framePause(const GameOptions& options, Pace pace);

// Decimal text of n, left-padded with "0" to at least `width` characters (0: no padding).
std::string paddedDecimal(std::int32_t n, std::uint8_t width);

// Makes the set of enabled colours match colourCount: colours join from 1 upwards and leave
// from 10 downwards; colourCount becomes the count.
void ustal_kulkisa(RuleProfile& profile);

// Stable bubble sort, descending by points.
void sortBestScores(RuleProfile& profile);

// Puts difficulty d's preset into the profile of game type gameType.
void applyPreset(RuleProfile& profile, int gameType, int difficulty);

// Defaults of every option (but fullScreen) and of both stored profiles, with the pre-filled
// best-score lists; random points come from the game's generator.
void setDefaults(GameOptions& options, ProfilePair& stored, Random& random);

}  // namespace tavo

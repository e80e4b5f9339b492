/*
 * Holds the working parts of the options: short names, animation pauses, number formatting, rule
 * profiles with their score lists, and the defaults for all of them. Presets and defaults write
 * into a RuleProfile, whose colour flags and colourCount must agree. ustal_kulkisa restores that
 * after the count has changed.
 */
#include "rules/options.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/random.h"
#include "rules/cp1250.h"

namespace tavo {

// Bytes that do not fit are dropped. Old characters past the new length stay in the array, so
// length alone tells where the text ends.
void ShortString40::assign(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), chars.size());
  std::copy_n(text.begin(), n, chars.begin());
  length = static_cast<std::uint8_t>(n);
}

std::string ShortString40::utf8() const { return cp1250ToUtf8(bytes()); }

// A delay of 10 gives 5 for Travel, 10 for Vanish and 20 for the rest. The sum is done in 64 bits
// so that doubling a large delay cannot overflow before the clamp, which also turns a negative
// delay into 0.
int framePause(const GameOptions& options, Pace pace) {
  const std::int64_t delay = options.animDelay;
  const std::int64_t pause = pace == Pace::Travel ? delay / 2 : pace == Pace::Vanish ? delay : 2 * delay;
  return static_cast<int>(std::clamp<std::int64_t>(pause, 0, INT32_MAX));
}

std::string paddedDecimal(std::int32_t n, std::uint8_t width) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Brings the flags in line with colourCount, adding colours from the lowest index and removing
// them from the highest. With the first five on, a count of 7 turns on the sixth and seventh, and
// a count of 3 turns off the fifth and fourth.
void ustal_kulkisa(RuleProfile& profile) {
  int count = static_cast<int>(std::count_if(profile.colourEnabled.begin(), profile.colourEnabled.end(),
                                             [](std::uint8_t f) { return f != 0; }));
  for (int i = 0; i < kColourCount && count < profile.colourCount; ++i) {
    if (!profile.colourEnabled[i]) {
      profile.colourEnabled[i] = 1;
      ++count;
    }
  }
  for (int i = kColourCount - 1; i >= 0 && count > profile.colourCount; --i) {
    if (profile.colourEnabled[i]) {
      profile.colourEnabled[i] = 0;
      --count;
    }
  }
  // Written back because a count above kColourCount cannot be met and falls to kColourCount.
  profile.colourCount = static_cast<std::uint8_t>(count);
}

// Sorts by points, highest first, passing from the bottom up until nothing moves: 100, 300, 200
// becomes 300, 100, 200 and then 300, 200, 100. Only a strictly greater score moves up, so equal
// scores keep their order and the loop ends.
void sortBestScores(RuleProfile& profile) {
  auto& list = profile.bestScores;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = kBestScoreCount - 2; i >= 0; --i) {
      if (list[i + 1].points > list[i].points) {
        std::swap(list[i], list[i + 1]);
        swapped = true;
      }
    }
  }
}

void applyPreset(RuleProfile& profile, int gameType, int difficulty) {
  profile.difficulty = static_cast<std::uint8_t>(difficulty);
  // Outside 0 to 3 there is no preset to look up, so the other rules stay as they were.
  if (difficulty < 0 || difficulty > 3) return;
  const DifficultyPreset& p = difficultyPresets[static_cast<std::size_t>(difficulty)];
  profile.lastColumn = p.lastIndex;
  profile.lastRow = p.lastIndex;
  profile.colourCount = gameType == 1 ? p.coloursGroups : p.coloursLines;
  profile.newBallsPerTurn = p.newBalls;
  profile.neededToScore = gameType == 1 ? p.neededGroups : p.neededLines;
  // The preset changes only the count, so the flags must follow; parseKeptGame refuses rules where
  // the two differ.
  ustal_kulkisa(profile);
}

namespace {

void setDefaultRules(RuleProfile& profile, std::uint8_t needed) {
  profile.lastColumn = 8;
  profile.lastRow = 8;
  profile.colourCount = 5;
  profile.newBallsPerTurn = 3;
  profile.neededToScore = needed;
  profile.difficulty = 2;
  profile.bonusesOn = 1;
  profile.bombsOn = 1;
  // Five flags set, to match colourCount above.
  profile.colourEnabled = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
}

void prefillBestScores(RuleProfile& profile, int pointsRange, std::uint8_t needed, Random& random) {
  for (BestScoreEntry& entry : profile.bestScores) {
    entry.name.assign("ROX");
    // A range of 3000 gives 100 to 3099 points. The entries come out in random order, hence the
    // sort at the end.
    entry.points = 100 + random.random(pointsRange);
    entry.lastColumn = 9;
    entry.lastRow = 9;
    entry.colourCount = 5;
    entry.newBallsPerTurn = 3;
    entry.neededToScore = needed;
    entry.bonusesOn = 1;
    entry.bombsOn = 1;
  }
  sortBestScores(profile);
}

}  // namespace

void setDefaults(GameOptions& options, ProfilePair& stored, Random& random) {
  options.soundOn = 1;
  options.highlightSquare = 1;
  options.extraAnimations = 3;
  options.ballSpeed = 3;
  options.playerName.assign("Gracz");
  options.animDelay = 10;
  options.extraAnimSounds = 1;
  options.noFaces = 0;
  options.bigCursor = 1;
  options.proportionalSounds = 1;
  options.gameType = 0;
  options.risingDifficulty = 0;
  options.otherVolume = 0;
  options.animVolume = -1000;

  setDefaultRules(stored[0], 5);
  setDefaultRules(stored[1], 9);
  prefillBestScores(stored[0], 3000, 9, random);
  prefillBestScores(stored[1], 2000, 5, random);
  options.gameType = 0;
}

}  // namespace tavo

/*
 * Compares the loaded options and the two stored profiles with fixed limits or the rules'
 * constants, and stops at the first setting that is out, so a failing test can print its name.
 * Options are looked at first, then the lines profile, then the groups profile.
 */
#pragma once
// The ranges every loaded setting must lie in, checked by the settings tests and the fuzzer.
#include <algorithm>
#include <string>

#include "rules/options.h"

namespace tavo::testing {

// The first value outside the range the game relies on, or "" when all are inside.
inline std::string settingOutOfRange(const GameOptions& o, const ProfilePair& stored) {
  if (o.gameType > 1) return "gameType";
  if (o.extraAnimations > 4) return "extraAnimations";
  if (o.ballSpeed > 4) return "ballSpeed";
  if (o.animDelay < 0 || o.animDelay > kMaxAnimDelay) return "animDelay";
  if (o.extraAnimSounds < 0 || o.extraAnimSounds > 3) return "extraAnimSounds";
  if (o.otherVolume < kSilentVolume || o.otherVolume > 0) return "otherVolume";
  if (o.animVolume < kSilentVolume || o.animVolume > 0) return "animVolume";
  if (o.playerName.length > 40) return "playerName";
  for (int type = 0; type < 2; ++type) {
    const RuleProfile& p = stored[static_cast<std::size_t>(type)];
    // Profile settings are reported with their game type: a bad row limit in the second profile
    // comes back as "groups lastRow".
    const std::string which = type == 0 ? "lines " : "groups ";
    if (p.lastColumn < kMinLastIndex || p.lastColumn > kMaxLastIndex) return which + "lastColumn";
    if (p.lastRow < kMinLastIndex || p.lastRow > kMaxLastIndex) return which + "lastRow";
    if (p.colourCount < kMinColours || p.colourCount > kMaxColours) return which + "colourCount";
    // The count and the flags must agree: colourCount 5 needs exactly five nonzero flags. Any
    // nonzero byte counts as enabled here.
    if (std::count_if(p.colourEnabled.begin(), p.colourEnabled.end(), [](auto f) { return f != 0; }) != p.colourCount)
      return which + "colourEnabled";
    if (p.newBallsPerTurn < kMinNewBalls || p.newBallsPerTurn > kMaxNewBalls) return which + "newBallsPerTurn";
    // Both limits depend on the game type, so they are asked for per profile.
    if (p.neededToScore < neededFloor(type) || p.neededToScore > neededCeiling(type)) return which + "neededToScore";
    if (p.difficulty > 4) return which + "difficulty";
    for (const BestScoreEntry& e : p.bestScores)
      if (e.name.length > 40) return which + "best-score name";
  }
  return "";
}

}  // namespace tavo::testing

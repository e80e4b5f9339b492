#pragma once
// The game in progress kept at exit in tavo.gra (game_keeping.cpp holds the main window's part).
#include <cstdint>

namespace tavo {

// A new game's name in its kept file: from the system's randomness, never from the game's
// generator, whose draws make the game.
std::uint64_t newGameId();

}  // namespace tavo

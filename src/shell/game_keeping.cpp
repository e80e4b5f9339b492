// The game in progress kept at exit in tavo.gra, offered again at the next "Nowa gra".
#include "shell/game_keeping.h"

#include <random>

#include "rules/kept_game_file.h"
#include "shell/file_messages.h"
#include "shell/main_window.h"

namespace tavo {

std::uint64_t newGameId() {
  std::random_device device;
  std::uint64_t id = 0;
  while (id == 0) id = (static_cast<std::uint64_t>(device()) << 32) | device();
  return id;
}

std::filesystem::path TForm1::keptGamePath() const { return workDir / kKeptGameFileName; }

KeptGame TForm1::keptGameNow() const {
  KeptGame kept;
  kept.gameId = gameId;
  kept.gameType = options.gameType;
  kept.risingDifficulty = options.risingDifficulty;
  copyRules(kept.rules, active());
  // Copied whole: its bytes leave out what is not kept (the path search's scratch, the redraw flags).
  kept.board = board;
  kept.scoring = scoring;
  kept.bonus = bonus;
  kept.turn = turn;
  kept.ballMove = ballMove;
  kept.randomState = rng.state();
  kept.commentary = comments;
  return kept;
}

void TForm1::continueGame(const KeptGame& kept) {
  // The game goes on under the rules it was played with.
  if (options.gameType != kept.gameType || options.risingDifficulty != kept.risingDifficulty) {
    options.gameType = kept.gameType;
    options.risingDifficulty = kept.risingDifficulty;
    settingsChanged();
  }
  activeProfiles = storedProfiles;
  copyRules(active(), kept.rules);
  const BoardPlanes::Plane pathMarks = board.planes.pathMarks;
  board = kept.board;
  board.planes.pathMarks = pathMarks;
  scoring = kept.scoring;
  bonus = kept.bonus;
  turn = kept.turn;
  ballMove = kept.ballMove;
  rng.restoreState(kept.randomState);
  comments = kept.commentary;
  beginPlaying(kept.gameId);
}

bool TForm1::offerKeptGame() {
  const std::filesystem::path file = keptGamePath();
  const KeptGameRead read = readKeptGame(file);
  if (read.found == KeptGameFound::Missing) return false;
  if (read.game) {
    // Only Nie drops the kept game: Escape, or a close that ends the program, keeps it going.
    const bool goOn = ask("Kontynuować przerwaną grę?", QuestionIcon::Question, EscapeAnswers::Yes);
    if (goOn) continueGame(*read.game);
    // It is written again at the next exit.
    dropKeptGame(file);
    return goOn;
  }
  // A file moved aside is not found again; what stays where it is is told once a session.
  const bool setAside = read.found != KeptGameFound::NotRegular && setAsideKeptGame(file);
  if (setAside || !keptGameTold) tellNotice(notContinuedNotice(read.found, file, setAside));
  if (!setAside) keptGameTold = true;
  return false;
}

void TForm1::keepGameInProgress() {
  if (gameMode != game_mode::kPlaying || gameId == 0 || turn.gameOver) return;
  const KeptGame kept = gameBeforeStep ? *gameBeforeStep : keptGameNow();
  const std::filesystem::path file = keptGamePath();
  int error = 0;
  while (!writeKeptGame(file, kept, &error)) {
    if (!retryWriteAtExit(keptGameNotWritten(file, error), "&Wyjdź bez zachowania gry")) return;
  }
}

void TForm1::forgetKeptGame() {
  if (gameId != 0) dropKeptGameOf(keptGamePath(), gameId);
  gameId = 0;
}

}  // namespace tavo

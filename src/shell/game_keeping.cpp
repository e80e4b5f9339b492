// Every game in progress kept on disk, each in its own tavo-<id>.gra, from its start to its end;
// the newest one no other running game holds offered again at "Nowa gra".
#include "shell/game_keeping.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/translation.h"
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

std::string keptGameWriteKey(const std::filesystem::path& file) { return "kept " + file.string(); }

std::filesystem::path TForm1::keptGamePath() const {
  return keeping.file.empty() ? dataFolder() / kKeptGameFileName : keeping.file;
}

bool TForm1::gameInProgress() const { return gameMode == GameMode::Playing && gameId != 0 && !game.turn.gameOver; }

KeptGame TForm1::keptGameNow() const {
  // The whole game: its bytes leave out what is not kept.
  return {gameId, options.gameType, options.risingDifficulty, game};
}

void TForm1::startKeeping(std::filesystem::path file, FileClaim claim) {
  forgetKeptGame();
  keeping = GameKeeping{};
  keeping.file = std::move(file);
  keeping.claim = std::make_shared<FileClaim>(std::move(claim));
}

void TForm1::continueGame(const KeptGame& kept, std::filesystem::path file, FileClaim claim) {
  KeptGame next = kept;
  settleKeptGame(next);
  // The game goes on under the rules it was played with; the other game type's, and the best
  // scores, are the stored ones.
  if (options.gameType != next.gameType || options.risingDifficulty != next.risingDifficulty) {
    options.gameType = next.gameType;
    options.risingDifficulty = next.risingDifficulty;
    settingsChanged();
  }
  ProfilePair rules = storedProfiles;
  copyRules(rules[static_cast<std::size_t>(next.gameType & 1)], next.rules());
  next.state.activeProfiles = rules;
  next.state.board.planes.pathMarks = game.board.planes.pathMarks;  // the path search's scratch, not the game's
  game = next.state;
  // Its file stays, held by this game, until the game ends.
  startKeeping(file.empty() ? keptGameFileOf(dataFolder(), next.gameId) : std::move(file), std::move(claim));
  beginPlaying(next.gameId);
}

bool TForm1::offerKeptGame() {
  deliverFileWrites();
  for (const std::filesystem::path& file : keptGameFiles(dataFolder())) {
    FileClaim claim;
    const KeptGameRead read = claimKeptGame(file, claim);
    if (read.found == KeptGameFound::Missing || read.found == KeptGameFound::Taken) continue;
    if (read.game) {
      // Only Nie drops the kept game: Escape, or a close that ends the program, keeps it going.
      // While the question is open the game is held, so no other window offers it meanwhile.
      const bool goOn = ask(tr("Kontynuować przerwaną grę?"), QuestionIcon::Question, EscapeAnswers::Yes);
      if (goOn) {
        continueGame(*read.game, file, std::move(claim));
      } else {
        dropEndedGame({file, read.game->gameId, std::make_shared<FileClaim>(std::move(claim))});
      }
      return goOn;
    }
    // A file moved aside is not found again; what stays where it is is told once a session.
    const bool setAside = read.found != KeptGameFound::NotRegular && setAsideKeptGame(file);
    if (setAside || !keptGameTold) tellNotice(notContinuedNotice(read.found, file, setAside));
    if (!setAside) keptGameTold = true;
  }
  return false;
}

void TForm1::keepGame(const KeptGame& kept) {
  keeping.posted = keptGameBytes(kept);
  keeping.waitingCopy.clear();
  const std::filesystem::path file = keeping.file;
  files().post(keptGameWriteKey(file), [this, file, claim = keeping.claim, bytes = keeping.posted](int lockError) {
    int error = lockError;
    if (error == 0 && !writeKeptGame(file, bytes, claim.get(), &error) && error == 0) error = EIO;
    return FolderWriter::Completion([this, file, error] {
      if (file != keeping.file) return;  // a game that has ended since
      keeping.error = error;
      if (error == 0) keeping.failureTold = false;
    });
  });
}

void TForm1::keepGameAfterMove() {
  // A program that is ending (the display lost inside the step) has kept the game as the step
  // found it.
  if (gameInProgress() && !noWindowToAskIn()) keepGame(keptGameNow());
}

void TForm1::keepGameInProgress() {
  if (gameInProgress()) keepGame(gameBeforeStep ? *gameBeforeStep : keptGameNow());
}

void TForm1::tellKeptGameAtExit() {
  while (keeping.error != 0) {
    if (!retryWriteAtExit(keptGameNotWritten(keeping.file, keeping.error), tr("&Wyjdź bez zachowania gry"))) return;
    keepGame(gameBeforeStep ? *gameBeforeStep : keptGameNow());
    settleFilesAtExit();
  }
  if (!keeping.waitingCopy.empty()) tellAtExit(waitingCopyNotice(tr("przerwana gra"), keeping.file, keeping.waitingCopy));
}

void TForm1::tellKeepingFailure() {
  if (keeping.error == 0 || keeping.failureTold || !gameInProgress() || noWindowToAskIn()) return;
  keeping.failureTold = true;
  tellNotice(gameNotKeptDuringPlay(keeping.file, keeping.error));
}

void TForm1::dropEndedGame(EndedGame ended) {
  if (!ended.claim) ended.claim = std::make_shared<FileClaim>();
  gamesEnding.push_back(ended);
  files().post(keptGameWriteKey(ended.file), [this, ended](int lockError) {
    if (lockError == 0) dropKeptGame(ended.file, ended.gameId, *ended.claim);
    return FolderWriter::Completion([this, file = ended.file] {
      std::erase_if(gamesEnding, [&](const EndedGame& e) { return e.file == file; });
    });
  });
}

void TForm1::forgetKeptGame() {
  if (gameId != 0 && !keeping.file.empty()) dropEndedGame({keeping.file, gameId, keeping.claim});
  keeping.claim.reset();
  gameId = 0;
}

}  // namespace tavo

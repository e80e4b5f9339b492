// A game survives quitting: kept in its own file from its start to its end and at every way out,
// offered at the next "Nowa gra", and continued into exactly the game that would have followed;
// several games in one folder each keep theirs; a file that holds no game of ours is told once
// and never breaks the start of a new one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/hash.h"
#include "platform/waiting_copy.h"
#include "platform/widgets/message_box.h"
#include "rules/kept_game_file.h"
#include "rules/new_game.h"
#include "rules_fixture.h"

namespace tavo {
namespace {

using testing::FlipHookHost;
using testing::TempDir;

constexpr int kSide = 7;

// The rules every game here is played with: lines of 4 in three colours on a 7 x 7 board, bonuses,
// bombs and rising difficulty on, and best-score lists that do not depend on the clock.
void setRules(TForm1& form) {
  for (int type = 0; type < 2; ++type) {
    RuleProfile& p = form.storedProfiles[static_cast<std::size_t>(type)];
    for (int i = 0; i < kBestScoreCount; ++i) p.bestScores[static_cast<std::size_t>(i)].points = 3000 - 100 * i;
  }
  RuleProfile& r = form.stored();
  r.lastColumn = r.lastRow = kSide - 1;
  r.colourCount = 3;
  ustal_kulkisa(r);
  r.neededToScore = 4;
  r.newBallsPerTurn = 3;
  r.bonusesOn = r.bombsOn = 1;
  form.options.risingDifficulty = 1;
}

// A started game in a folder, every question answered Tak and recorded.
struct Session {
  FlipHookHost host;
  TForm1 form;
  std::vector<std::string> asked;  // the texts of the boxes shown
  std::function<int(const MessageBoxContent&)> answer = [](const MessageBoxContent&) { return 0; };

  explicit Session(const std::filesystem::path& folder) : form(host, folder) {
    form.answerDialogsAtOnce();
    form.showMessage = [this](const MessageBoxContent& box) {
      asked.push_back(box.text);
      return answer(box);
    };
    form.start();
  }
  void key(int code) { form.onKeyDown(code, false, false); }
  std::filesystem::path kept() const { return form.keptGamePath(); }
  // Every write asked for has reached the disk.
  void settle() { ASSERT_TRUE(form.waitForFiles(std::chrono::seconds(10))); }
};

// The kept game files of a folder, newest first.
std::vector<std::filesystem::path> keptFiles(const std::filesystem::path& folder) { return keptGameFiles(folder); }

// A new game of the rules above, the generator seeded, bonuses at hand.
void startSeededGame(Session& s, std::uint64_t seed) {
  setRules(s.form);
  s.form.game.rng.seedWith(seed);
  s.key(vk::kF2);
  BonusState& b = s.form.game.bonus;
  b.rerollCount = 2;
  b.skipSpawnCount = 1;
  b.jokerCount = 1;
  b.swapCount = 1;
  b.removeBallCount = 1;
  b.shortLineTicks = 400;
  b.triplePointsTicks = 150;
  b.clearColour = 2;
  s.form.odswiezekran();
}

void tick(TForm1& f) { f.DXTimer1Timer(); }

std::uint8_t cellAt(const TForm1& f, int x, int y) { return f.game.board.planes.cells[squareIndex(x, y)]; }

// The empty squares a ball on `from` can walk to.
std::vector<bool> reachable(const TForm1& f, Square from) {
  const PlayArea area = playArea(f.active());
  std::vector<bool> seen(kSquares, false);
  std::vector<Square> todo{from};
  while (!todo.empty()) {
    const Square s = todo.back();
    todo.pop_back();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
      const int x = s.x + dx, y = s.y + dy;
      if (!area.contains(x, y) || cellAt(f, x, y) != 0 || seen[static_cast<std::size_t>(squareIndex(x, y))]) continue;
      seen[static_cast<std::size_t>(squareIndex(x, y))] = true;
      todo.push_back({x, y});
    }
  }
  return seen;
}

// A player that completes a line where one square is missing, else moves its first ball that can
// move to the last square it can reach; the same board always gets the same move.
std::optional<std::pair<Square, Square>> chooseMove(const TForm1& f) {
  const PlayArea area = playArea(f.active());
  const int needed = f.active().neededToScore;
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) {
      if (cellAt(f, x, y) != 0) continue;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}})
        for (std::uint8_t c = 1; c <= kColourCount; ++c) {
          int run = 1;
          for (const int sign : {1, -1})
            for (int k = 1; area.contains(x + sign * k * dx, y + sign * k * dy) &&
                            cellAt(f, x + sign * k * dx, y + sign * k * dy) == c;
                 ++k)
              ++run;
          if (run < needed) continue;
          // A ball of that colour off the line that can walk there.
          for (int py = 0; py < area.rows; ++py)
            for (int px = 0; px < area.columns; ++px) {
              const bool onLine = (px - x) * dy == (py - y) * dx;
              if (cellAt(f, px, py) == c && !onLine && reachable(f, {px, py})[static_cast<std::size_t>(squareIndex(x, y))])
                return std::pair{Square{px, py}, Square{x, y}};
            }
        }
    }
  for (int y = 0; y < area.rows; ++y)
    for (int x = 0; x < area.columns; ++x) {
      if (!cell::isPiece(cellAt(f, x, y))) continue;
      const std::vector<bool> to = reachable(f, {x, y});
      for (int s = kSquares - 1; s >= 0; --s)
        if (to[static_cast<std::size_t>(s)]) return std::pair{Square{x, y}, Square{s % kBoardSide, s / kBoardSide}};
    }
  return std::nullopt;
}

// Plays the script: the frames, with the 100 ms timer every fifth, the clicks and the turns.
struct Player {
  TForm1& f;
  int frame = 0;

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      f.DXTimer1Timer();
      if (++frame % 5 == 0) f.zegarTimer();
    }
  }
  void click(Square s) {
    f.DXDrawMouseMove(f.view.boardLeft + 44 * s.x + 22, f.view.boardTop + 44 * s.y + 22);
    f.DXDrawMouseDown(MouseButton::Left);
    tick();
  }
  // Turn n: now and then a bonus from the bar, then a move, then the frames after it.
  void turn(int n) {
    if (n == 2) f.onKeyDown('1', false, false);  // a new preview
    if (n == 5) f.onKeyDown('2', false, false);  // the next balls cancelled
    if (n == 9) {
      f.onKeyDown('5', false, false);  // a joker, on the last empty square
      tick();
      if (const auto move = chooseMove(f)) click(move->second);
    }
    if (n == 12) {
      f.onKeyDown('4', false, false);  // a swap of the move's ball and the first square's
      tick();
      if (const auto move = chooseMove(f)) {
        click(move->first);
        click(Square{0, 0});
      }
    }
    // A bonus left armed (its square did not fit) is cancelled with a right click.
    f.onKeyDown(vk::kEscape, false, false);
    tick();
    if (const auto move = chooseMove(f)) {
      click(move->first);
      click(move->second);
    }
    tick(12);
  }
};

// Everything the game goes on from, and what the panel shows, as one line.
std::string digest(const TForm1& f) {
  Fnv1a planes;
  for (const auto& plane : {f.game.board.planes.cells, f.game.board.planes.animFrames, f.game.board.planes.animShown,
                            f.game.board.planes.animKind, f.game.board.planes.animSpeed, f.game.board.planes.animTick})
    for (const std::uint8_t b : plane) planes.feed(b);
  const BonusState& b = f.game.bonus;
  std::ostringstream o;
  o << "mode " << numberOf(f.gameMode) << " planes " << planes.value() << " score " << f.game.scoring.score << " streak "
    << f.game.scoring.streak << " balls " << f.game.board.ballCount << " rise " << f.game.board.riseThreshold << " preview";
  for (const std::uint8_t c : f.game.board.nextBalls) o << ' ' << int{c};
  o << " bonuses " << b.removeBallCount << b.rerollCount << b.jokerCount << b.clearColour << b.skipSpawnCount
    << b.swapCount << ' ' << b.shortLineTicks << ' ' << b.triplePointsTicks << " selected " << int{f.game.turn.ballSelected} << " in mode " << int{numberOf(f.game.turn.interactionMode)}
    << " colours " << int{f.active().colourCount} << " random " << f.game.rng.state() << " comments "
    << f.game.comments.commentCount;
  for (int i = 0; i < f.game.comments.commentCount; ++i) o << " | " << f.game.comments.commentTexts[static_cast<std::size_t>(i)];
  return o.str();
}

struct Played {
  std::vector<std::string> turns;  // the digest after each turn
  Surface settled;                 // the screen some turns on, the panel settled
  std::int32_t finalScore = -1;
  std::string list;  // the lines list after the end
  int turnsPlayed = 0;
};

constexpr int kQuitTurn = 7;
constexpr int kSettledTurn = kQuitTurn + 3;
constexpr int kLastTurn = 400;

// From turn `from` on, until the game ends.
void playOn(Session& s, Player& player, int from, Played& out) {
  s.form.gameEndObserver = [&] { out.finalScore = s.form.game.scoring.score; };
  for (int n = from; n < kLastTurn && s.form.gameMode == GameMode::Playing; ++n) {
    player.turn(n);
    out.turns.push_back(digest(s.form));
    out.turnsPlayed = n + 1;
    if (n == kSettledTurn) {
      player.tick(250);
      out.settled = s.host.surface();
    }
  }
  for (const BestScoreEntry& e : s.form.storedProfiles[0].bestScores)
    out.list += std::string(e.name.bytes()) + " " + std::to_string(e.points) + ";";
}

TEST(KeptGame, AContinuedGameIsTheGameThatWouldHaveFollowed) {
  constexpr std::uint64_t kSeed = 20241219;
  TempDir whole, interrupted;

  Played uninterrupted;
  {
    Session s(whole.path());
    startSeededGame(s, kSeed);
    Player player{s.form};
    for (int n = 0; n < kQuitTurn; ++n) player.turn(n);
    playOn(s, player, kQuitTurn, uninterrupted);
  }

  std::string atQuit;
  int frameAtQuit = 0;
  {
    Session s(interrupted.path());
    startSeededGame(s, kSeed);
    Player player{s.form};
    for (int n = 0; n < kQuitTurn; ++n) player.turn(n);
    frameAtQuit = player.frame;
    atQuit = digest(s.form);
    ASSERT_GT(s.form.game.scoring.score, 0) << "the script scores before the quit";
    ASSERT_GT(s.form.game.bonus.shortLineTicks, 0) << "a timed bonus runs at the quit";
    s.key(vk::kF10);  // Tak
    EXPECT_TRUE(s.host.quitRequested());
    EXPECT_EQ(kindOf(s.kept()), PathKind::Regular);
  }

  Played continued;
  Session s(interrupted.path());
  s.key(vk::kF2);  // Tak: go on with it
  EXPECT_EQ(s.asked, std::vector<std::string>{"Kontynuować przerwaną grę?"});
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  {
    SCOPED_TRACE("its file stays, held by the game that goes on with it");
    EXPECT_EQ(keptFiles(interrupted.path()), std::vector<std::filesystem::path>{s.kept()});
    Session other(interrupted.path());
    other.key(vk::kF2);
    EXPECT_EQ(other.asked, std::vector<std::string>{}) << "no other window offers it";
    // The new game it started instead ends (Tak), so that it leaves no game of its own: its
    // writer may have kept it before the window goes.
    other.key(vk::kF3);
    for (int tick = 0; tick < 1000 && other.form.gameMode != GameMode::Title; ++tick) other.form.DXTimer1Timer();
    ASSERT_EQ(other.form.gameMode, GameMode::Title);
    other.settle();
  }
  EXPECT_EQ(digest(s.form), atQuit);
  EXPECT_FALSE(s.form.settingsAvailable());
  EXPECT_TRUE(s.form.abortAvailable());
  EXPECT_TRUE(s.host.windowTimerEnabled());
  Player player{s.form, frameAtQuit};
  playOn(s, player, kQuitTurn, continued);

  ASSERT_GT(uninterrupted.turnsPlayed, kSettledTurn) << "the game lasts past the settled screen";
  EXPECT_LT(uninterrupted.turnsPlayed, kLastTurn) << "the game ends";

  EXPECT_EQ(continued.turns, uninterrupted.turns);
  EXPECT_EQ(continued.turnsPlayed, uninterrupted.turnsPlayed);
  EXPECT_EQ(continued.finalScore, uninterrupted.finalScore);
  EXPECT_EQ(continued.list, uninterrupted.list);
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differing += continued.settled.pixel(x, y) != uninterrupted.settled.pixel(x, y);
  EXPECT_EQ(differing, 0) << "the board, the panel and the bonus bar drawn as they would have been";
  s.settle();
  EXPECT_EQ(keptFiles(interrupted.path()), std::vector<std::filesystem::path>{}) << "a game that ended keeps nothing";
}


// A folder with a game of the script kept in it at turn kQuitTurn.
struct FolderWithAKeptGame {
  TempDir dir;
  std::string atQuit;
  std::vector<std::uint8_t> bytes;
  std::filesystem::path file;

  explicit FolderWithAKeptGame(std::uint64_t seed = 77) {
    Session s(dir.path());
    startSeededGame(s, seed);
    Player player{s.form};
    for (int n = 0; n < kQuitTurn; ++n) player.turn(n);
    atQuit = digest(s.form);
    s.form.FormClose();
    file = s.kept();
    bytes = readFileBytes(file, 1 << 20).value_or(std::vector<std::uint8_t>{});
  }
  const std::filesystem::path& kept() const { return file; }
};

TEST(KeptGame, NoStartsANewGameAndDropsTheKeptOne) {
  FolderWithAKeptGame folder;
  ASSERT_FALSE(folder.bytes.empty());
  Session s(folder.dir.path());
  s.answer = [](const MessageBoxContent&) { return 1; };  // Nie
  s.key(vk::kF2);
  EXPECT_EQ(s.asked, std::vector<std::string>{"Kontynuować przerwaną grę?"});
  s.settle();
  EXPECT_EQ(kindOf(folder.kept()), PathKind::Missing);
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(s.form.game.scoring.score, 0);
  EXPECT_EQ(s.form.game.comments.commentCount, 0);
  EXPECT_NE(digest(s.form), folder.atQuit);
  // The next "Nowa gra" on the title asks nothing of it.
  s.answer = [](const MessageBoxContent&) { return 0; };
  s.key(vk::kF3);
  tick(s.form);
  s.asked.clear();
  s.key(vk::kF2);
  EXPECT_EQ(s.asked, std::vector<std::string>{});
}

// Escape, or the window closed while the question is open, keeps the game: it goes on.
TEST(KeptGame, EscapeOnTheQuestionContinuesTheKeptGame) {
  FolderWithAKeptGame folder;
  Session s(folder.dir.path());
  s.answer = [](const MessageBoxContent& content) {
    return content.cancelButton < 0 ? static_cast<int>(content.buttons.size()) - 1 : content.cancelButton;
  };
  s.key(vk::kF2);
  EXPECT_EQ(s.asked, std::vector<std::string>{"Kontynuować przerwaną grę?"});
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(digest(s.form), folder.atQuit);
}

TEST(KeptGame, AGameThatEndsLeavesNothingOfItsOwnKept) {
  enum class End { Aborted, BoardFull, NewGame };
  struct Case {
    const char* name;
    End end;
  } const cases[] = {
      {"aborted (F3, Tak)", End::Aborted},
      {"ended with a full board", End::BoardFull},
      {"left for a new game (F2, Tak)", End::NewGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderWithAKeptGame folder;
    // Another game's, kept beside it, which stays.
    const std::filesystem::path another = keptGameFileOf(folder.dir.path(), 0xABCDEF);
    {
      KeptGame g = *parseKeptGame(folder.bytes).game;
      g.gameId = 0xABCDEF;
      ASSERT_TRUE(writeFileAtomically(another, keptGameBytes(g)));
      const auto older = std::filesystem::last_write_time(folder.kept()) - std::chrono::seconds(10);
      std::filesystem::last_write_time(another, older);  // offered after ours
    }
    Session s(folder.dir.path());
    s.key(vk::kF2);  // Tak
    ASSERT_EQ(s.form.gameMode, GameMode::Playing);
    ASSERT_EQ(s.kept(), folder.kept());
    int ends = 0;
    s.form.gameEndObserver = [&] { ++ends; };
    if (c.end == End::Aborted) s.key(vk::kF3);  // Tak
    if (c.end == End::BoardFull) {
      for (std::uint8_t& code : s.form.game.board.planes.cells) code = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) s.form.game.board.planes.cells[squareIndex(x, y)] = static_cast<std::uint8_t>(1 + (x + 2 * y) % 3);
      s.form.game.bonus.clearColour = 0;
      recountBalls(s.form.game.board, playArea(s.form.active()));
    }
    if (c.end == End::NewGame) s.key(vk::kF2);  // Tak
    tick(s.form);
    EXPECT_EQ(ends, c.end == End::NewGame ? 0 : 1);
    s.settle();
    std::vector<std::filesystem::path> expected{another};
    if (c.end == End::NewGame) expected.push_back(s.kept());  // the new game's
    std::vector<std::filesystem::path> left = keptFiles(folder.dir.path());
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
  }
}

// Every way out of a running game keeps it; quitting from the title keeps nothing.
TEST(KeptGame, EveryWayOutOfAGameKeepsIt) {
  struct Case {
    const char* name;
    std::function<void(Session&)> quit;
  } const cases[] = {
      {"F10 and Tak", [](Session& s) { s.key(vk::kF10); }},
      {"the window's close button", [](Session& s) { s.form.onCloseRequest(); }},
      {"a signal", [](Session& s) {
         s.form.onTerminate();
         s.form.finishTermination();
       }},
      {"the display lost", [](Session& s) { s.host.loseDisplay(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool playing : {true, false}) {
      SCOPED_TRACE(playing ? "in a game" : "on the title");
      TempDir dir;
      Session s(dir.path());
      startSeededGame(s, 5);
      Player player{s.form};
      for (int n = 0; n < 3; ++n) player.turn(n);
      if (!playing) {
        s.key(vk::kF3);
        tick(s.form);
      }
      const std::vector<std::uint8_t> now = keptGameBytes(s.form.keptGameNow());
      c.quit(s);
      s.settle();
      EXPECT_EQ(readFileBytes(s.kept(), 1 << 20), playing ? std::optional(now) : std::nullopt);
    }
  }
}

TEST(KeptGame, TheDisplayLostInsideAMoveKeepsTheGameAsTheMoveFoundIt) {
  TempDir dir;
  Session s(dir.path());
  startSeededGame(s, 9);
  Player player{s.form};
  for (int n = 0; n < 2; ++n) player.turn(n);
  const auto move = chooseMove(s.form);
  ASSERT_TRUE(move);
  player.click(move->first);
  const std::vector<std::uint8_t> beforeTheMove = keptGameBytes(s.form.keptGameNow());
  int flips = 0;
  s.host.onFlip = [&] {
    if (++flips == 3) s.host.loseDisplay();  // while the ball walks
  };
  player.click(move->second);
  ASSERT_GT(flips, 3) << "the move plays a sequence";
  EXPECT_NE(keptGameBytes(s.form.keptGameNow()), beforeTheMove) << "the move went on after the display had gone";
  EXPECT_EQ(readFileBytes(s.kept(), 1 << 20), beforeTheMove);
}

TEST(KeptGame, AGameThatCannotBeKeptIsToldAtExit) {
  TempDir dir;
  Session s(dir.path());
  startSeededGame(s, 3);
  s.settle();
  std::filesystem::remove(s.kept());
  std::filesystem::create_directory(s.kept());
  std::vector<std::vector<std::string>> buttons;
  s.answer = [&](const MessageBoxContent& box) {
    buttons.push_back(box.buttons);
    return buttons.size() <= 2 ? 0 : 1;  // Tak to leave, try again once, then leave without it
  };
  s.key(vk::kF10);
  ASSERT_EQ(s.asked.size(), 3u);
  EXPECT_EQ(s.asked[0], "Czy na pewno chcesz opuścić grę?");
  for (int i = 1; i < 3; ++i) {
    EXPECT_NE(s.asked[static_cast<std::size_t>(i)].find("Nie udało się zachować przerwanej gry"), std::string::npos);
    EXPECT_NE(s.asked[static_cast<std::size_t>(i)].find("w tym miejscu jest folder"), std::string::npos);
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)],
              (std::vector<std::string>{"&Spróbuj ponownie", "&Wyjdź bez zachowania gry"}));
  }
  EXPECT_TRUE(s.host.quitRequested());
  EXPECT_TRUE(std::filesystem::is_directory(s.kept())) << "what is there is left alone";
  EXPECT_EQ(kindOf(dir.path() / kSettingsFileName), PathKind::Regular) << "the settings are still written";
}

// A game that cannot be kept while it is played (its file's place taken, a full disk) is told on
// the screen, once until it can be kept again.
TEST(KeptGame, AGameThatCannotBeKeptDuringPlayIsToldOnTheScreen) {
  TempDir dir;
  Session s(dir.path());
  startSeededGame(s, 3);
  s.settle();
  Player player{s.form};
  const auto failuresTold = [&] {
    return std::count_if(s.asked.begin(), s.asked.end(),
                         [](const std::string& text) { return text.find("Nie udało się zachować bieżącej gry") == 0; });
  };
  std::filesystem::remove(s.kept());
  std::filesystem::create_directory(s.kept());
  for (int n = 0; n < 3; ++n) {
    player.turn(n);
    s.settle();
    tick(s.form);
  }
  EXPECT_EQ(failuresTold(), 1);
  ASSERT_FALSE(s.asked.empty());
  EXPECT_NE(s.asked.back().find("w tym miejscu jest folder"), std::string::npos) << s.asked.back();
  std::filesystem::remove(s.kept());
  player.turn(3);
  s.settle();
  tick(s.form);
  EXPECT_EQ(kindOf(s.kept()), PathKind::Regular) << "kept again";
  std::filesystem::remove(s.kept());
  std::filesystem::create_directory(s.kept());
  player.turn(4);
  s.settle();
  tick(s.form);
  EXPECT_EQ(failuresTold(), 2) << "told again once it failed after a write that succeeded";
}

// A quit while another process holds the folder's lock past the exit's wait leaves the game, as
// the quit found it, waiting beside its file, and says so; the next start puts it in its place.
TEST(KeptGame, AGameQuitWhileAnotherHoldsTheLockWaitsBesideItsFileForTheNextStart) {
  TempDir dir;
  std::string atQuit;
  std::filesystem::path file;
  {
    Session s(dir.path());
    startSeededGame(s, 21);
    Player player{s.form};
    for (int n = 0; n < 3; ++n) player.turn(n);
    s.settle();
    file = s.kept();
    const auto lastMove = readFileBytes(file, 1 << 20);
    const FolderLock held = testing::heldFolderLock(dir.path());
    player.tick(40);  // the timed bonuses count down, the balls move: not yet kept
    atQuit = digest(s.form);
    s.form.exitFileWait = std::chrono::milliseconds(200);
    s.key(vk::kF10);
    ASSERT_EQ(s.asked.size(), 3u) << "the question, then what waits for the game and for the settings";
    EXPECT_NE(s.asked[1].find("(przerwana gra)"), std::string::npos) << s.asked[1];
    EXPECT_NE(s.asked[2].find("(ustawienia i najlepsze wyniki)"), std::string::npos) << s.asked[2];
    EXPECT_EQ(readFileBytes(file, 1 << 20), lastMove) << "nothing is written while another holds the lock";
  }
  Session s(dir.path());
  s.settle();
  s.key(vk::kF2);  // Tak
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(s.kept(), file);
  EXPECT_EQ(digest(s.form), atQuit);
  EXPECT_EQ(waitingCopiesOf(file, 1 << 20).size(), 0u);
}

TEST(KeptGame, AFileThatHoldsNoGameOfOursIsToldOnceAndANewGameStarts) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* name;
    std::function<void(const FolderWithAKeptGame&)> put;  // what lies at tavo.gra
    bool regular;                                          // a file, which is set aside
  } const cases[] = {
      {"cut short", [](const FolderWithAKeptGame& f) {
         writeFileAtomically(f.kept(), Bytes(f.bytes.begin(), f.bytes.begin() + 100));
       }, true},
      {"another program's", [](const FolderWithAKeptGame& f) {
         Bytes b = f.bytes;
         b[1] = 'X';
         writeFileAtomically(f.kept(), b);
       }, true},
      {"a changed byte", [](const FolderWithAKeptGame& f) {
         Bytes b = f.bytes;
         b[b.size() / 2] ^= 4;
         writeFileAtomically(f.kept(), b);
       }, true},
      {"a value out of range", [](const FolderWithAKeptGame& f) {
         KeptGame g = *parseKeptGame(f.bytes).game;
         g.rules().lastColumn = 12;
         writeFileAtomically(f.kept(), keptGameBytes(g));
       }, true},
      {"a full board counted short, which would never end", [](const FolderWithAKeptGame& f) {
         KeptGame g = *parseKeptGame(f.bytes).game;
         for (int y = 0; y < kSide; ++y)
           for (int x = 0; x < kSide; ++x) g.state.board.planes.cells[squareIndex(x, y)] = 1;
         g.state.board.ballCount = kSide * kSide - 1;
         writeFileAtomically(f.kept(), keptGameBytes(g));
       }, true},
      {"a link to a kept game", [](const FolderWithAKeptGame& f) {
         writeFileAtomically(f.dir.path() / "elsewhere.gra", f.bytes);
         std::filesystem::create_symlink("elsewhere.gra", f.kept());
       }, false},
      {"a folder", [](const FolderWithAKeptGame& f) { std::filesystem::create_directory(f.kept()); }, false},
      {"a FIFO", [](const FolderWithAKeptGame& f) { ::mkfifo(f.kept().c_str(), 0644); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FolderWithAKeptGame folder;
    ASSERT_EQ(keptFiles(folder.dir.path()), std::vector<std::filesystem::path>{folder.kept()});
    std::filesystem::remove(folder.kept());
    c.put(folder);
    const auto kindBefore = std::filesystem::symlink_status(folder.kept()).type();
    const std::optional<Bytes> before = c.regular ? readFileBytes(folder.kept(), 1 << 20) : std::nullopt;
    Session s(folder.dir.path());
    s.key(vk::kF2);
    ASSERT_EQ(s.asked.size(), 1u) << "told, and not asked";
    EXPECT_NE(s.asked[0].find("przerwanej gry"), std::string::npos) << s.asked[0];
    EXPECT_NE(s.asked[0].find(folder.kept().filename().string()), std::string::npos) << s.asked[0];
    ASSERT_EQ(s.form.gameMode, GameMode::Playing) << "a new game";
    EXPECT_EQ(s.form.game.scoring.score, 0);
    if (c.regular) {
      EXPECT_EQ(kindOf(folder.kept()), PathKind::Missing);
      EXPECT_EQ(readFileBytes(setAsidePath(folder.kept()), 1 << 20), before) << "set aside as it was";
    } else {
      EXPECT_EQ(std::filesystem::symlink_status(folder.kept()).type(), kindBefore) << "left alone";
    }
    s.key(vk::kF3);
    tick(s.form);
    s.asked.clear();
    if (c.regular) c.put(folder);  // damaged again: another file
    s.key(vk::kF2);
    EXPECT_EQ(s.asked.size(), c.regular ? 1u : 0u) << "a file set aside is not told again; what stays is told once";
    EXPECT_EQ(s.form.gameMode, GameMode::Playing);
  }
}

TEST(KeptGame, AnEmptyFileKeepsNothing) {
  FolderWithAKeptGame folder;
  writeFileAtomically(folder.kept(), std::vector<std::uint8_t>{});
  Session s(folder.dir.path());
  s.key(vk::kF2);
  EXPECT_EQ(s.asked, std::vector<std::string>{});
  EXPECT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(s.form.game.scoring.score, 0);
}


TEST(KeptGame, AKeptGameGoesOnUnderTheRulesItWasPlayedWith) {
  FolderWithAKeptGame folder;
  Session s(folder.dir.path());
  // Between the two runs the settings dialog chose groups on a larger board.
  s.form.options.gameType = 1;
  s.form.options.risingDifficulty = 0;
  s.form.storedProfiles[0].lastColumn = s.form.storedProfiles[0].lastRow = 9;
  s.key(vk::kF2);
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(digest(s.form), folder.atQuit);
  EXPECT_EQ(s.form.options.gameType, 0);
  EXPECT_EQ(s.form.options.risingDifficulty, 1);
  EXPECT_EQ(s.form.active().lastColumn, kSide - 1);
  EXPECT_EQ(s.form.storedProfiles[0].lastColumn, 9) << "the stored rules stay as they were chosen";
  EXPECT_EQ(s.form.view.boardLeft, 334 - 22 * (kSide - 1)) << "the board laid out for its own size";
}

TEST(KeptGame, AsAnOrdinaryUser) {
  using std::filesystem::perms;
  {
    SCOPED_TRACE("a file the player may not read is told, and a new game starts");
    FolderWithAKeptGame folder;
    std::filesystem::permissions(folder.kept(), perms::none);
    std::filesystem::permissions(folder.dir.path() / kSettingsFileName, perms::all);
    std::filesystem::permissions(folder.dir.path(), perms::all);
    EXPECT_TRUE(testing::asOrdinaryUser([&] {
      Session s(folder.dir.path());
      s.key(vk::kF2);
      return s.asked.size() == 1 && s.asked[0].find("Nie udało się odczytać pliku przerwanej gry") == 0 &&
             s.form.gameMode == GameMode::Playing && kindOf(setAsidePath(folder.kept())) == PathKind::Regular;
    }));
  }
  {
    SCOPED_TRACE("in a folder that takes no change the file of a continued game that ends is emptied");
    FolderWithAKeptGame folder;
    std::filesystem::permissions(folder.kept(), perms::all);
    std::filesystem::permissions(folder.dir.path() / kSettingsFileName, perms::all);
    std::filesystem::permissions(folder.dir.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                        perms::group_exec | perms::others_read | perms::others_exec);
    EXPECT_TRUE(testing::asOrdinaryUser([&] {
      {
        Session s(folder.dir.path());
        s.key(vk::kF2);
        if (s.form.gameMode != GameMode::Playing || digest(s.form) != folder.atQuit) return false;
        if (readFileBytes(folder.kept(), 1 << 20) != folder.bytes) return false;  // the game goes on in it
        s.key(vk::kF3);
        tick(s.form);
        if (!s.form.waitForFiles(std::chrono::seconds(10)) || std::filesystem::file_size(folder.kept()) != 0)
          return false;
      }
      Session s(folder.dir.path());
      s.key(vk::kF2);
      return s.asked.empty() && s.form.gameMode == GameMode::Playing && s.form.game.scoring.score == 0;
    }));
  }
}

TEST(KeptGame, AKeptFullBoardCountedFullEndsAtTheFirstTick) {
  FolderWithAKeptGame folder;
  KeptGame g = *parseKeptGame(folder.bytes).game;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) g.state.board.planes.cells[squareIndex(x, y)] = static_cast<std::uint8_t>(1 + (x + 2 * y) % 3);
  g.state.board.ballCount = kSide * kSide;
  g.state.bonus.clearColour = 0;
  ASSERT_TRUE(writeFileAtomically(folder.kept(), keptGameBytes(g)));
  Session s(folder.dir.path());
  s.key(vk::kF2);  // Tak
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  int ends = 0;
  s.form.gameEndObserver = [&] { ++ends; };
  tick(s.form);
  EXPECT_EQ(ends, 1);
}

// Three games in progress in one folder, quit at once, are each kept: "Nowa gra" offers them one
// after the other, the newest first.
TEST(KeptGames, ThreeGamesQuitAtOnceAreOfferedOneAfterTheOther) {
  TempDir dir;
  std::vector<std::string> quitAt(3);
  {
    std::vector<std::unique_ptr<Session>> games;
    for (int i = 0; i < 3; ++i) {
      games.push_back(std::make_unique<Session>(dir.path()));
      startSeededGame(*games.back(), 100 + static_cast<std::uint64_t>(i));
      Player player{games.back()->form};
      for (int n = 0; n <= i; ++n) player.turn(n);
      quitAt[static_cast<std::size_t>(i)] = digest(games.back()->form);
    }
    std::vector<std::thread> quits;
    for (auto& game : games) quits.emplace_back([&game] { game->key(vk::kF10); });
    for (std::thread& quit : quits) quit.join();
  }
  const std::vector<std::filesystem::path> files = keptFiles(dir.path());
  ASSERT_EQ(files.size(), 3u);
  std::vector<std::string> newestFirst;
  for (const std::filesystem::path& file : files) {
    const KeptGameRead read = readKeptGame(file);
    ASSERT_TRUE(read.game);
    Session look(dir.path());
    look.form.continueGame(*read.game);  // what each file holds, seen without claiming it
    newestFirst.push_back(digest(look.form));
  }
  std::vector<std::string> sorted = newestFirst, expected = quitAt;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(sorted, expected) << "each game is kept as it was quit";

  Session s(dir.path());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    s.asked.clear();
    s.key(vk::kF2);  // Tak
    EXPECT_EQ(s.asked, std::vector<std::string>{"Kontynuować przerwaną grę?"});
    ASSERT_EQ(s.form.gameMode, GameMode::Playing);
    EXPECT_EQ(digest(s.form), newestFirst[static_cast<std::size_t>(i)]);
    s.key(vk::kF3);  // Tak: that game ends
    tick(s.form);
    s.settle();
  }
  s.asked.clear();
  s.key(vk::kF2);
  EXPECT_EQ(s.asked, std::vector<std::string>{}) << "none is left";
}

// While "Kontynuować przerwaną grę?" is open the game it offers is held: a game started meanwhile
// in the same folder is not offered it, and Nie removes only that one.
TEST(KeptGames, TheQuestionHoldsTheGameItOffersAndNieRemovesOnlyThatOne) {
  FolderWithAKeptGame folder;
  Session a(folder.dir.path());
  std::vector<std::string> askedOfB;
  std::filesystem::path keptByB;
  a.answer = [&](const MessageBoxContent&) {
    Session b(folder.dir.path());
    b.key(vk::kF2);
    askedOfB = b.asked;
    Player player{b.form};
    player.turn(0);
    b.key(vk::kF10);  // Tak: B's game is kept
    keptByB = b.kept();
    return 1;  // Nie
  };
  a.key(vk::kF2);
  EXPECT_EQ(askedOfB, std::vector<std::string>{}) << "B is not offered the game A holds";
  a.settle();
  ASSERT_FALSE(keptByB.empty());
  EXPECT_NE(keptByB, folder.kept());
  EXPECT_EQ(kindOf(folder.kept()), PathKind::Missing) << "Nie removes what was offered";
  std::vector<std::filesystem::path> left = keptFiles(folder.dir.path()), expected{keptByB, a.kept()};
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected) << "B's game and the new game A plays are kept";
}

// A game kept by the version before, in tavo.gra, is offered, goes on in that file, which is
// written after every move, and is removed when that game ends.
TEST(KeptGames, AGameKeptInTavoGraIsOfferedAndGoesOnInIt) {
  FolderWithAKeptGame folder;
  const std::filesystem::path before = folder.dir.path() / kKeptGameFileName;
  std::filesystem::rename(folder.kept(), before);
  Session s(folder.dir.path());
  s.key(vk::kF2);  // Tak
  EXPECT_EQ(s.asked, std::vector<std::string>{"Kontynuować przerwaną grę?"});
  ASSERT_EQ(s.form.gameMode, GameMode::Playing);
  EXPECT_EQ(digest(s.form), folder.atQuit);
  EXPECT_EQ(s.kept(), before);
  Player player{s.form};
  player.turn(kQuitTurn);
  s.settle();
  const KeptGameRead afterTheMove = readKeptGame(before);
  ASSERT_TRUE(afterTheMove.game);
  EXPECT_NE(afterTheMove.game->state.board.planes.cells, parseKeptGame(folder.bytes).game->state.board.planes.cells);
  EXPECT_EQ(afterTheMove.game->state.board.planes.cells, s.form.game.board.planes.cells) << "written after the move";
  EXPECT_EQ(afterTheMove.game->state.scoring.score, s.form.game.scoring.score);
  s.key(vk::kF3);
  tick(s.form);
  s.settle();
  EXPECT_EQ(keptFiles(folder.dir.path()), std::vector<std::filesystem::path>{});
}

}  // namespace
}  // namespace tavo

// tavo-scenario: malformed scenarios are refused with one line naming the line at fault, nothing
// it reads crashes it, and a scenario that runs prints the state block and its events.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "scenario/scenario_runner.h"
#include "test_support.h"

namespace tavo {
namespace {

// What one run leaves behind: its exit status and the full text of its two output streams.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs the tool's code inside the test process on string streams, so most tests need no files and
// no child process.
Outcome runScenario(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  const int status = scenario::run(in, out, err);
  return {status, out.str(), err.str()};
}

// A scenario with one fault; `line` is the number, counted from 1, that the error must name, and
// `what` becomes the test's name.
struct MalformedCase {
  const char* what;
  const char* scenario;
  int line;
};

class MalformedScenario : public ::testing::TestWithParam<MalformedCase> {};

// A refusal must leave standard output empty, so the fault has to be found before any state block
// is printed, even when it comes after an action.
TEST_P(MalformedScenario, IsRefusedWithOneLineNamingTheLine) {
  const MalformedCase& c = GetParam();
  const Outcome o = runScenario(c.scenario);
  EXPECT_EQ(o.status, scenario::kExitMalformed);
  EXPECT_EQ(o.out, "");
  const std::string prefix = "error: line " + std::to_string(c.line) + ": ";
  EXPECT_EQ(o.err.rfind(prefix, 0), 0u) << o.err;
  // Longer than the prefix and its closing newline together, so there is some text that says what
  // is wrong.
  EXPECT_GT(o.err.size(), prefix.size() + 1);
  // The first newline is also the last character, which rules out a second line and a missing line
  // end at once.
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScenario,
    ::testing::Values(
        MalformedCase{"unknown directive", "# c\n\nsize 5 5\nfrobnicate 3\n", 4},
        MalformedCase{"bad number", "seed 12x\n", 1},
        MalformedCase{"negative count", "tick -1\n", 1},
        MalformedCase{"board too wide", "size 11 5\n", 1},
        MalformedCase{"board too small", "size 5 2\n", 1},
        MalformedCase{"colour 0", "enabled 0 1 2\n", 1},
        MalformedCase{"colour twice", "enabled 1 2 2\n", 1},
        MalformedCase{"too few colours", "colours 2\n", 1},
        MalformedCase{"six new balls", "newballs 6\n", 1},
        MalformedCase{"need of groups below 5", "need 4\ntype groups\n", 1},
        MalformedCase{"need of lines above 10", "need 11\n", 1},
        MalformedCase{"flag not 0 or 1", "bombs 2\n", 1},
        MalformedCase{"unknown option", "option loudness 3\n", 1},
        MalformedCase{"option out of range", "option extraAnimations 5\n", 1},
        MalformedCase{"board row too short", "size 3 3\nboard\n...\n..\n...\n", 4},
        MalformedCase{"board row too long", "size 3 3\nboard\n...\n....\n...\n", 4},
        MalformedCase{"board cell unknown", "size 3 3\nboard\n...\n.x.\n...\n", 4},
        MalformedCase{"board too few rows", "size 3 3\nboard\n...\n...\nclick 0 0\n", 2},
        MalformedCase{"board rows run out", "size 3 3\nboard\n...\n", 2},
        MalformedCase{"board too many rows", "size 3 3\nboard\n...\n...\n...\n...\n", 6},
        MalformedCase{"size after the board", "board\n.........\n.........\n.........\n.........\n"
                                              ".........\n.........\n.........\n.........\n.........\nsize 5 5\n",
                      11},
        MalformedCase{"preview not packed", "next 1 . 2\n", 1},
        MalformedCase{"preview too long", "next 1 1 1 1 1 1\n", 1},
        MalformedCase{"unknown bonus field", "bonus jokerCount=1 luck=3\n", 1},
        MalformedCase{"bonus over its cap", "bonus swapCount=10\n", 1},
        MalformedCase{"bonus without value", "bonus swapCount\n", 1},
        MalformedCase{"select off the board", "size 4 4\nselect 4 0\n", 2},
        MalformedCase{"mode 5", "mode 5\n", 1},
        MalformedCase{"click off the board", "size 4 4\nclick 0 4\n", 2},
        MalformedCase{"click with one number", "click 3\n", 1},
        MalformedCase{"clickat off the surface", "clickat 640 10\n", 1},
        MalformedCase{"bar slot 8", "bar 8\n", 1},
        MalformedCase{"setup after an action", "tick\nscore 5\n", 2},
        MalformedCase{"state after an action", "print\nboard\n", 2}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) {
      std::string name;
      // GoogleTest takes only letters, digits and underscores in these names, so "flag not 0 or 1"
      // becomes "flag_not_0_or_1". The names must also stay unique, so two texts may not differ in
      // punctuation alone. The cast is needed because isalnum is undefined for negative char
      // values.
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Sets nearly every part of the state by directive and expects it back in the block's fixed order
// and spelling.
TEST(ScenarioTool, PrintsTheStateBlockAtEveryPrintAndAtTheEnd) {
  const Outcome o = runScenario(
      "size 4 3\nenabled 2 4 6 8\nnewballs 4\nneed 4\nseed 7\n"
      "board\n12..\nJB.A\n....\nnext 3 J\nscore 120\nstreak 2\nthreshold 5000\n"
      "bonus jokerCount=3 clearColour=6 shortLineTicks=40\nselect 1 1\nmode 2\n"
      "print\ntimer 0\n");
  ASSERT_EQ(o.status, scenario::kExitRan) << o.err;
  // Values derived from the input: the cells 1, 2, J, B and A make five balls, the four enabled
  // colours give colours=4, and the two preview pieces are padded with dots to five places. Bonus
  // fields that the scenario leaves out are printed as 0.
  const std::string block =
      "score 120\nstreak 2\nballs 5\nmode 2\nselected 1 1\ngamemode 1\nended 0\nnext 3 J . . .\n"
      "rules colours=4 newballs=4 need=4 threshold=5000\n"
      "bonus removeBallCount=0 rerollCount=0 jokerCount=3 clearColour=6 skipSpawnCount=0 swapCount=0 "
      "shortLineTicks=40 triplePointsTicks=0\n"
      "board\n12..\nJB.A\n....\n";
  // Once for the print and once for the end. The "timer 0" between them counts nothing down, so
  // shortLineTicks is still 40 in the second block.
  EXPECT_EQ(o.out, block + block);
}

TEST(ScenarioTool, SeedDecidesTheOpeningBalls) {
  auto opening = [](const char* seed) {
    // Idle animations are switched off, so that the comparison is about the opening balls.
    const Outcome o = runScenario(std::string("option extraAnimations 0\nseed ") + seed + "\n");
    return o.out;
  };
  EXPECT_EQ(opening("5"), opening("5"));
  EXPECT_NE(opening("5"), opening("6"));
  // An empty scenario is valid and opens like seed 1, which makes 1 the default seed.
  EXPECT_EQ(runScenario("").out, opening("1"));
}

// Events start with the first action: the opening balls' sound is not among them. The face
// voices of idle animations are listed by name among the sounds.
TEST(ScenarioTool, ListsTheVoicesAndSoundsOfTheActions) {
  std::string text = "option extraAnimations 4\noption extraAnimSounds 3\nboard\n";
  for (int y = 0; y < 9; ++y) {
    // Neighbours differ by 1 along a row, by 2 down a column and by 3 or 1 along the diagonals,
    // none of them a multiple of 5, so no two touching balls share a colour. Row 0 reads 123451234
    // and row 1 reads 345123451. The last row stays empty, so the board is not full.
    for (int x = 0; x < 9; ++x) text += y == 8 ? '.' : static_cast<char>('1' + (x + 2 * y) % 5);  // no line anywhere
    text += '\n';
  }
  // The same board without a tick is the control: whatever sounds the setup makes must not be
  // listed.
  const Outcome quiet = runScenario(text + "print\n");
  ASSERT_EQ(quiet.status, scenario::kExitRan) << quiet.err;
  // The leading newline ties the match to the start of a line.
  EXPECT_EQ(quiet.out.find("\nsound "), std::string::npos) << quiet.out;

  const Outcome o = runScenario(text + "tick 400\n");
  ASSERT_EQ(o.status, scenario::kExitRan) << o.err;
  // Skips the first lines of the state block and reads on from its board; the board's rows do not
  // begin with "voice " and are passed over by the loop.
  std::istringstream lines(o.out.substr(o.out.find("board\n")));
  std::string line;
  int voices = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("voice ", 0) != 0) continue;
    ++voices;
    const std::string name = line.substr(6);
    EXPECT_TRUE(name == "ziew" || name == "mrug" || name == "wee" || name == "hop" || name == "hmm") << line;
  }
  // Without this check the loop above would pass on an output that has no voice at all.
  EXPECT_GT(voices, 0) << o.out;
  EXPECT_EQ(o.out.find("\nsound "), std::string::npos) << "no cue without a click";
}

// "error: line N: what is wrong", then one newline and nothing more.
bool isErrorLine(const std::string& text) {
  // Searching backwards from position 0 can match only there, so this is a test for a beginning.
  const std::string prefix = "error: line ";
  if (text.rfind(prefix, 0) != 0 || text.empty() || text.back() != '\n') return false;
  std::size_t at = prefix.size();
  const std::size_t digits = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  // No digit was passed over, or the number is not followed by a colon and a space.
  if (at == digits || text.compare(at, 2, ": ") != 0) return false;
  const std::string what = text.substr(at + 2, text.size() - at - 3);
  return !what.empty() && what.find('\n') == std::string::npos;
}

// Random bytes and mutated scenario lines: the tool either runs (0) or refuses with its one line (2).
TEST(ScenarioTool, SurvivesRandomInput) {
  // Directives, board rows and a comment, many of them at a limit, such as the largest 64-bit seed
  // or the last pixel of the surface. Put together at random they often clash, for instance a row
  // with no board open, so both outcomes are reached.
  const std::vector<std::string> corpus = {
      "type groups", "type lines", "size 3 3", "size 10 10", "colours 10", "enabled 1 5 9", "newballs 5",
      "need 3",      "need 32",    "bonuses 0", "bombs 1",   "rising 1",   "option animDelay 0",
      "option playerName Żółw", "option soundOn 0", "seed 18446744073709551615", "board", "...", "1J3",
      "B.A",         "next J B 1", "score 1000000000", "streak 10", "threshold 0", "select 2 2", "mode 4",
      "bonus swapFirstX=2 swapFirstY=1 swapCount=9 triplePointsTicks=999", "mode 1", "click 0 0",
      "click 2 1",   "clickat 0 0", "clickat 639 479", "rclick", "bar 0", "bar 7", "tick", "tick 3",
      "timer 12",    "print",      "# comment"};
  // A fixed seed makes a failing round come back on the next run. The standard fixes the numbers
  // mt19937 yields, and the plain remainder in `pick` keeps the choices the same with any standard
  // library.
  std::mt19937 gen(20261218);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(gen() % n); };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Every tenth round is 0 to 199 random bytes with no structure; the others are 1 to 14 lines
    // from the corpus, about a third of them altered in one place.
    if (round % 10 == 0) {
      for (std::size_t i = 0, n = pick(200); i < n; ++i) text += static_cast<char>(gen() & 0xff);
    } else {
      for (std::size_t i = 0, n = 1 + pick(14); i < n; ++i) {
        std::string line = corpus[pick(corpus.size())];
        if (pick(3) == 0 && !line.empty()) {
          const std::size_t at = pick(line.size());
          switch (pick(4)) {
            case 0: line[at] = static_cast<char>(gen() & 0xff); break;
            case 1: line.erase(at, 1); break;
            // The literal has 15 characters, so pick(15) reaches each of them but not the
            // terminating zero. Keep the two in step.
            case 2: line.insert(at, 1, "0123456789 .-=#"[pick(15)]); break;
            // Doubles up to three characters from `at` on; substr stops at the end of the line, so
            // "tick" at 2 becomes "tickck".
            default: line.insert(at, line.substr(at, 3)); break;
          }
        }
        // About one line in eight ends in a carriage return and a newline, as in files written on
        // Windows.
        text += line + (pick(8) == 0 ? "\r\n" : "\n");
      }
    }
    const Outcome o = runScenario(text);
    // Prints the generated scenario with any failure below, since the round number alone does not
    // show it.
    SCOPED_TRACE(text);
    if (o.status == scenario::kExitRan) {
      EXPECT_EQ(o.err, "");
      // The state block begins with the score, so a successful run must print it before anything
      // else.
      EXPECT_EQ(o.out.rfind("score ", 0), 0u);
    } else {
      ASSERT_EQ(o.status, scenario::kExitMalformed);
      EXPECT_EQ(o.out, "");
      EXPECT_TRUE(isErrorLine(o.err)) << o.err;
    }
  }
}

// An input of endless lines, counting the bytes read from it; `failing` makes reading past the
// first line run out of memory instead.
class EndlessInput : public std::streambuf {
 public:
  // `repeated` must not be empty: underflow reads its first character and never reports an end.
  EndlessInput(std::string first, std::string repeated, bool failing)
      : first_(std::move(first)), repeated_(std::move(repeated)), failing_(failing) {}
  // Counts pieces as they are handed over, not characters consumed, so it can run ahead of the
  // reader by up to one piece.
  std::size_t handedOut() const { return handedOut_; }

 protected:
  int_type underflow() override {
    // Thrown inside the stream buffer, this does not leave the istream's read functions by
    // default: they catch it and set badbit, so the reader sees a failed stream and not an
    // exception.
    if (handedOut_ >= first_.size() && failing_) throw std::bad_alloc();
    // The count passes the length of `first_` as soon as that piece is handed out, so it is given
    // once and `repeated_` from then on.
    std::string& piece = handedOut_ < first_.size() ? first_ : repeated_;
    handedOut_ += piece.size();
    // The stream reads straight from the member string without a copy, so this object must outlive
    // the istream built on it.
    setg(piece.data(), piece.data(), piece.data() + piece.size());
    return traits_type::to_int_type(piece[0]);
  }

 private:
  std::string first_, repeated_;
  bool failing_;
  std::size_t handedOut_ = 0;
};

// The input is read a line at a time: reading stops at the first line at fault, and an input
// that cannot be read for want of memory is refused as well.
TEST(ScenarioTool, ReadingStopsAtTheFirstLineAtFault) {
  struct Case {
    const char* name;
    std::string first;
    bool failing;
    std::string error;
  } const cases[] = {
      {"an unknown directive", "frobnicate 3\n", false, "error: line 1: unknown directive 'frobnicate'\n"},
      {"a board row outside a board", "seed 1\n...\n", false, "error: line 2: board row outside a board\n"},
      {"memory running out", "seed 1\n", true, "error: line 1: scenario too large\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A 4096-byte block: one valid "tick" line, then 4091 empty lines. Nothing in it is at fault,
    // so a refusal has to come from the first piece or from the failed read.
    EndlessInput endless(c.first, std::string(4096, '\n').replace(0, 5, "tick\n"), c.failing);
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run(in, out, err), scenario::kExitMalformed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), c.error);
    // Room for the first piece and up to 15 blocks, which allows some buffering but not reading on
    // without end.
    EXPECT_LT(endless.handedOut(), 64u * 1024) << "read on past the line at fault";
  }
}

// The ticks of all actions together are capped, so that no scenario runs for hours.
TEST(ScenarioTool, TheTicksOfAllActionsAreCapped) {
  const auto repeated = [](const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
  };
  // Takes the cap from the tool's own constant, so the wording follows it; the cases below still
  // rest on a cap of 1,000,000.
  const auto tooMany = [](int line) {
    return "error: line " + std::to_string(line) + ": more than " + std::to_string(scenario::kMaxTicks) + " ticks in all\n";
  };
  struct Case {
    const char* name;
    std::string scenario;
    std::string error;
  } const cases[] = {
      {"ticks", repeated("tick 100000\n", 10) + "tick\n", tooMany(11)},
      {"timer ticks and a click", repeated("timer 100000\ntick 100000\n", 5) + "print\nclick 0 0\n", tooMany(12)},
      {"a million tick lines", repeated("tick 100000\n", 1000000), tooMany(11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.scenario);
    std::ostringstream err;
    EXPECT_EQ(scenario::check(in, err), scenario::kExitMalformed);
    EXPECT_EQ(err.str(), c.error);
  }
}

// The executable: exit status, standard input, one line on standard error.
TEST(ScenarioTool, ExecutableReportsThroughItsExitStatus) {
  testing::TempDir dir;
  auto write = [&](const char* name, const char* text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(dir.path() / name) << text;
    return (dir.path() / name).string();
  };
  auto read = [&](const char* name) {
    std::ifstream in(dir.path() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Single quotes keep the shell from splitting or expanding a path; the path itself must not
  // contain one.
  auto quoted = [](const std::string& path) {
    std::string q = "'";
    q.append(path).append("'");
    return q;
  };
  const std::string out = quoted((dir.path() / "out").string()), err = quoted((dir.path() / "err").string());
  auto run = [&](const std::string& arguments) {
    std::string command = quoted(TAVO_SCENARIO_TOOL);
    // Both files are truncated by the shell on each run, so `read` gives the output of the latest
    // run and has to be called before the next.
    command.append(" ").append(arguments).append(" >").append(out).append(" 2>").append(err);
    const int raw = std::system(command.c_str());
    // system returns a wait status, not an exit code. A command ended by a signal gives -1, which
    // equals no status expected here.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };

  const std::string good = quoted(write("good.scn", "size 3 3\nseed 4\n"));
  EXPECT_EQ(run(good), 0);
  EXPECT_EQ(read("err"), "");
  const std::string fromFile = read("out");
  EXPECT_NE(fromFile.find("board\n"), std::string::npos);
  // A dash stands for standard input, and the same scenario must print the same text from there as
  // from the file.
  EXPECT_EQ(run(std::string("- <").append(good)), 0);
  EXPECT_EQ(read("out"), fromFile);

  const std::string bad = quoted(write("bad.scn", "size 3 3\n\nboard\n...\n..\n...\n"));
  EXPECT_EQ(run(bad), 2);
  EXPECT_EQ(read("out"), "");
  EXPECT_EQ(read("err"), "error: line 5: board row has 2 cells, expected 3\n");

  EXPECT_EQ(run(quoted((dir.path() / "missing.scn").string())), 2);
  EXPECT_EQ(run(""), 2);
  // A folder is no scenario.
  EXPECT_EQ(run(quoted(dir.path().string())), 2);
  EXPECT_EQ(read("out"), "");
  // Speaks of the folder alone, as the runs for the missing file and for no argument have been
  // overwritten.
  EXPECT_EQ(read("err").rfind("error: cannot open ", 0), 0u) << read("err");
  // An endless line is refused at its first 64 KiB.
  EXPECT_EQ(run("/dev/zero"), 2);
  EXPECT_EQ(read("err"), "error: line 1: line longer than 65536 bytes\n");
}

TEST(ScenarioTool, NeededBallsAreCheckedAgainstTheRangeOfTheGameType) {
  struct Case {
    const char* scenario;
    const char* error;  // empty: it runs
  } const cases[] = {
      {"type groups\nneed 33\n", "error: line 2: needed balls 33 out of range 5..32 for groups\n"},
      {"need 33\ntype groups\n", "error: line 1: needed balls 33 out of range 5..32 for groups\n"},
      {"need 11\n", "error: line 1: needed balls 11 out of range 3..10 for lines\n"},
      {"type groups\nneed 32\n", ""},
      {"need 3\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome o = runScenario(c.scenario);
    EXPECT_EQ(o.err, c.error) << c.scenario;
    // An empty error text has the zero character first, which selects the status of a scenario
    // that ran.
    EXPECT_EQ(o.status, *c.error ? scenario::kExitMalformed : scenario::kExitRan) << c.scenario;
  }
}

}  // namespace
}  // namespace tavo

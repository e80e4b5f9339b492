/*
 * Reads a line-based scenario, checks it completely, then plays it on a headless game and prints
 * the outcome. Parser takes lines from LineSource and turns each into an Action or a deferred step
 * in Script, so no game exists while input can still be refused. Session then applies the steps in
 * a fixed order (options, rule profile, new game, state), whatever their order in the input, and
 * performs the actions. A fault in the input travels as a Malformed exception to check() or run(),
 * which report its line and return kExitMalformed.
 */
#include "scenario/scenario_runner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_host.h"
#include "rules/cp1250.h"
#include "rules/new_game.h"
#include "shell/main_window.h"

namespace tavo::scenario {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

struct Malformed {
  // Counted from 1, with blank and comment lines included, so it matches what an editor shows.
  int line;
  std::string what;
};

// Callers rely on this not returning: bonusDirective(), for one, dereferences its field pointer
// right after the call that rejects a null one.
[[noreturn]] void fail(int line, std::string what) { throw Malformed{line, std::move(what)}; }

// The position of a character is its cell code: '.' is 0, '1' to '9' are 1 to 9, 'A' is 10, 'J' is
// 11 and 'B' is 12. Both reading and printing use this string, so reordering it changes the
// meaning of scenarios and output alike.
constexpr std::string_view kCellChars = ".123456789AJB";

// Gives -1 for a character that is no cell, which callers must test before storing the code in a
// byte.
int cellCode(char c) {
  const std::size_t at = kCellChars.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The inverse of cellCode(); a code past the end of the string prints as '?' instead of reading
// beyond it.
char cellChar(std::uint8_t code) { return code < kCellChars.size() ? kCellChars[code] : '?'; }

// Looks at the characters alone, not at the length, so a row that is too long or too short still
// counts as a row and gets the more exact message about its width.
bool isCellRow(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (cellCode(c) < 0) return false;
  return true;
}

// Carriage return is among the stripped characters, so input with CRLF line ends reads the same as
// with plain newlines.
std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\v\f";
  const std::size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Splits at runs of spaces and tabs. Given trimmed, non-empty text it yields at least one word,
// which is why the directives may use words[0] without a test.
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // Trailing blanks leave i and j both at the end; the test keeps an empty word from being
    // added.
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Text shown in an error message: printable ASCII only, cut short.
std::string shown(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 24)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (s.size() > 24) out += "...";
  return out;
}

struct Line {
  int number = 0;
  std::string text;  // without its comment, trimmed; never empty
  std::vector<std::string> words;
};

// The meaning of Action's two numbers depends on the kind: column and row for kClick, surface
// pixels for kClickAt, a slot in a for kBar, a repeat count in a for kTick and kTimer. kRightClick
// and kPrint use neither.
enum class ActionKind { kClick, kClickAt, kRightClick, kBar, kTick, kTimer, kPrint };

struct Action {
  ActionKind kind;
  int a = 0, b = 0;
};

// A checked scenario, ready to run.
struct Script {
  // Run before profileSteps, because the game type set here decides which stored profile those
  // change. A "need" line written above the "type" line therefore still reaches the right profile.
  std::vector<std::function<void(GameOptions&)>> optionSteps;
  std::vector<std::function<void(RuleProfile&)>> profileSteps;  // on the stored profile of the type
  std::uint64_t seed = 1;
  // These write into the running game, so a new game started after them would undo their work.
  std::vector<std::function<void(TForm1&)>> stateSteps;  // after nowa_gra
  std::vector<Action> actions;
  std::optional<std::string> typedName;  // into the name dialog; unset: the offered name stays
};

// Settings defaults, for the board size the state directives see before any `size`.
struct Defaults {
  GameOptions options;
  ProfilePair profiles;
  Defaults() {
    // The same fixed seed as Session::setUp() gives the game before it loads its settings.
    Random random(1);
    setDefaults(options, profiles, random);
  }
};

// A line may hold at most this many bytes, a scenario at most this many lines.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr int kMaxLines = 1000000;

// The next line of the input without its newline; false at the end. A line longer than
// kMaxLineBytes is refused before more of it is read.
bool readLine(std::istream& input, std::string& line, int number) {
  line.clear();
  // Reads from the stream buffer byte by byte, since std::getline would first store the whole of
  // an overlong line. A stream without a buffer counts as ended.
  std::streambuf* buffer = input.rdbuf();
  if (!buffer) return false;
  for (;;) {
    const auto c = buffer->sbumpc();
    // A last line without a newline is still delivered; only when nothing was gathered is this the
    // end.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return true;
    // Tested before the byte is added and after the newline check, so exactly 65536 bytes plus a
    // newline pass and byte 65537 fails.
    if (line.size() == kMaxLineBytes)
      fail(number, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    line.push_back(static_cast<char>(c));
  }
}

// The directive lines of the input, read one at a time as they are asked for (a whole input is
// never held), comments and blank lines left out; one line can be looked at before it is taken.
class LineSource {
 public:
  explicit LineSource(std::istream& input) : input_(input) {}

  // The next line, without taking it; null at the end of the input.
  const Line* peek() {
    // Reads only when nothing is held, so repeated calls give the same line. The returned pointer
    // refers to peeked_ and is good only until next() is called.
    if (!peeked_) peeked_ = read();
    return peeked_ ? &*peeked_ : nullptr;
  }

  std::optional<Line> next() {
    peek();
    std::optional<Line> line = std::move(peeked_);
    // Moving out of an optional leaves it engaged with an emptied value; without the reset the
    // next peek() would hand out that husk as a line.
    peeked_.reset();
    return line;
  }

  // The number of the last line read, blank and comment lines counted.
  int lastNumber() const { return number_; }

 private:
  std::optional<Line> read() {
    std::string raw;
    // The line being read is not yet counted, hence the + 1: a line refused for its length is
    // reported under its own number.
    while (readLine(input_, raw, number_ + 1)) {
      if (++number_ > kMaxLines) fail(number_, "more than " + std::to_string(kMaxLines) + " lines");
      std::string_view text = raw;
      // A '#' starts a comment wherever it stands, even inside a name: "name A#1" gives the name
      // "A".
      if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
      text = trim(text);
      // The Line holds copies, because text is only a view into raw, which dies with this call.
      if (!text.empty()) return Line{number_, std::string(text), words(text)};
    }
    return std::nullopt;
  }

  std::istream& input_;
  int number_ = 0;
  std::optional<Line> peeked_;
};

// Checks each line against the lines before it and records what to do in script_. Values are
// verified here, so the steps can store them without testing again. An instance serves for one
// parse(), which moves the script out at the end.
class Parser {
 public:
  explicit Parser(std::istream& input) : lines_(input) {}

  // Stops at the first line at fault. Running out of memory on what the input asks for is a
  // fault of that line too.
  Script parse() {
    try {
      while (std::optional<Line> line = lines_.next()) directive(*line);
    } catch (const std::bad_alloc&) {
      // The line that was being handled is out of scope here, so the number of the last line read
      // stands in for it; within a board that is the row reached.
      fail(lines_.lastNumber(), "scenario too large");
    }
    // Only after the last line is the game type settled, on which the range of "need" depends.
    finish();
    return std::move(script_);
  }

 private:
  // --- numbers ---------------------------------------------------------------------------------
  static std::int64_t number(const Line& line, const std::string& token, std::int64_t low, std::int64_t high,
                             std::string_view what) {
    // from_chars takes neither a leading '+' nor blanks, and ptr must reach the end, so "12x" is a
    // bad number. A value too large for 64 bits is reported as bad as well, while "-5" parses and
    // then fails the range.
    std::int64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end) fail(line.number, "bad number '" + shown(token) + "' for " + std::string(what));
    if (value < low || value > high)
      fail(line.number, std::string(what) + " " + token + " out of range " + std::to_string(low) + ".." +
                            std::to_string(high));
    return value;
  }

  // The cast loses nothing, since low and high are themselves ints and the value lies between
  // them.
  static int integer(const Line& line, const std::string& token, int low, int high, std::string_view what) {
    return static_cast<int>(number(line, token, low, high, what));
  }

  // The count leaves out the directive's own word: "size 9 7" has three words and is checked with
  // 2.
  static void arity(const Line& line, std::size_t count, std::string_view usage) {
    if (line.words.size() != count + 1) fail(line.number, "expected: " + std::string(usage));
  }

  // --- board size as the state directives see it ---------------------------------------------------
  int width() const { return width_ ? width_ : defaults_.profiles[gameType_].lastColumn + 1; }
  // Zero means that no "size" line has come yet; the default profile of the current game type then
  // decides. Profiles store the last index, so the size is one more.
  int height() const { return height_ ? height_ : defaults_.profiles[gameType_].lastRow + 1; }
  // Called by directives that check positions against the current size. From then on a "size" or
  // "type" line that would change it is refused, as the positions already accepted might no longer
  // fit.
  void useBoardSize() { boardSizeUsed_ = true; }

  // Session applies all setup before the first action, so a setup line further down would take
  // effect earlier than it stands. It is refused instead.
  void setupOnly(const Line& line) {
    if (!script_.actions.empty())
      fail(line.number, "setup directive '" + line.words[0] + "' after an action");
  }

  // --- directives ------------------------------------------------------------------------------
  static bool isDirective(std::string_view name) {
    // Must name the same directives as the chain in directive(). boardDirective() uses it to tell
    // a board that ended early from a row with a bad cell; a name left out here would bring the
    // wrong message. The array size has to grow with the list.
    static constexpr std::array<std::string_view, 28> kNames = {
        "type",  "size",      "colours", "enabled", "newballs", "need",    "bonuses", "bombs", "rising",
        "option", "seed",     "name",    "list",    "board",    "next",    "score",   "streak", "threshold",
        "bonus", "select",    "mode",    "click",   "clickat",  "rclick",  "bar",     "tick",   "timer",
        "print"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
  }

  // Dispatches on the first word. Directive names are in lower case and cell letters in upper
  // case, so a board row cannot be taken for a directive.
  void directive(const Line& line) {
    const std::string& name = line.words[0];
    if (name == "type") return type(line);
    if (name == "size") return size(line);
    if (name == "colours") return colours(line);
    if (name == "enabled") return enabled(line);
    if (name == "newballs") return newBalls(line);
    if (name == "need") return need(line);
    if (name == "bonuses" || name == "bombs" || name == "rising") return flagDirective(line);
    if (name == "option") return option(line);
    if (name == "seed") return seed(line);
    if (name == "name") return nameDirective(line);
    if (name == "list") return listDirective(line);
    if (name == "board") return boardDirective(line);
    if (name == "next") return next(line);
    if (name == "score" || name == "streak" || name == "threshold") return counter(line);
    if (name == "bonus") return bonusDirective(line);
    if (name == "select") return select(line);
    if (name == "mode") return modeDirective(line);
    if (name == "click" || name == "clickat" || name == "rclick" || name == "bar" || name == "tick" ||
        name == "timer" || name == "print")
      return action(line);
    // Reached by a row with no "board" line before it, which deserves a clearer message than an
    // unknown directive.
    if (isCellRow(line.text)) fail(line.number, "board row outside a board");
    fail(line.number, "unknown directive '" + shown(name) + "'");
  }

  // Serves both "type" and "option gameType". After the board size has been used, a change of type
  // is refused only if no explicit size was given and the two types' default sizes differ;
  // otherwise the size stays as it was.
  void setGameType(const Line& line, int type) {
    if (boardSizeUsed_ && !width_ && (defaults_.profiles[type].lastColumn != defaults_.profiles[gameType_].lastColumn ||
                                      defaults_.profiles[type].lastRow != defaults_.profiles[gameType_].lastRow))
      fail(line.number, "type must come before the board");
    gameType_ = type;
    script_.optionSteps.push_back([type](GameOptions& o) { o.gameType = static_cast<std::uint8_t>(type); });
  }

  void type(const Line& line) {
    setupOnly(line);
    arity(line, 1, "type lines|groups");
    const std::string& value = line.words[1];
    if (value == "lines") return setGameType(line, 0);
    if (value == "groups") return setGameType(line, 1);
    fail(line.number, "unknown game type '" + shown(value) + "' (lines or groups)");
  }

  void size(const Line& line) {
    setupOnly(line);
    arity(line, 2, "size W H");
    // The limits are last indices, so one is added to turn them into counts; the step below takes
    // it off again. "size 9 7" stores lastColumn 8 and lastRow 6.
    const int w = integer(line, line.words[1], kMinLastIndex + 1, kMaxLastIndex + 1, "width");
    const int h = integer(line, line.words[2], kMinLastIndex + 1, kMaxLastIndex + 1, "height");
    // Repeating the size already in force is harmless and passes.
    if (boardSizeUsed_ && (w != width() || h != height())) fail(line.number, "size must come before the board");
    width_ = w;
    height_ = h;
    script_.profileSteps.push_back([w, h](RuleProfile& p) {
      p.lastColumn = static_cast<std::uint8_t>(w - 1);
      p.lastRow = static_cast<std::uint8_t>(h - 1);
    });
  }

  void colours(const Line& line) {
    setupOnly(line);
    arity(line, 1, "colours N");
    const int n = integer(line, line.words[1], kMinColours, kMaxColours, "colour count");
    // ustal_kulkisa() receives the profile with the new count already in place. As profile steps
    // run in the order of the input, a later "enabled" line replaces the count.
    script_.profileSteps.push_back([n](RuleProfile& p) {
      p.colourCount = static_cast<std::uint8_t>(n);
      ustal_kulkisa(p);
    });
  }

  // Colours are numbered from 1 in the input and from 0 in the flags: "enabled 1 3 5" sets flags
  // 0, 2 and 4 and a count of 3.
  void enabled(const Line& line) {
    setupOnly(line);
    std::array<std::uint8_t, kColourCount> flags{};
    for (std::size_t i = 1; i < line.words.size(); ++i) {
      const int c = integer(line, line.words[i], 1, kColourCount, "colour");
      // Refusing duplicates is what lets the number of words serve as the number of set flags
      // below.
      if (flags[static_cast<std::size_t>(c - 1)]) fail(line.number, "colour " + line.words[i] + " given twice");
      flags[static_cast<std::size_t>(c - 1)] = 1;
    }
    const int count = static_cast<int>(line.words.size()) - 1;
    if (count < kMinColours || count > kMaxColours)
      fail(line.number, "enabled needs " + std::to_string(kMinColours) + ".." + std::to_string(kMaxColours) +
                            " colours, got " + std::to_string(count));
    script_.profileSteps.push_back([flags, count](RuleProfile& p) {
      p.colourEnabled = flags;
      p.colourCount = static_cast<std::uint8_t>(count);
    });
  }

  void newBalls(const Line& line) {
    setupOnly(line);
    arity(line, 1, "newballs N");
    const int n = integer(line, line.words[1], kMinNewBalls, kMaxNewBalls, "new balls");
    script_.profileSteps.push_back([n](RuleProfile& p) { p.newBallsPerTurn = static_cast<std::uint8_t>(n); });
  }

  void need(const Line& line) {
    setupOnly(line);
    arity(line, 1, "need N");
    // The range depends on the game type, which may still change: checked in finish().
    const int n = integer(line, line.words[1], 0, INT32_MAX, "needed balls");
    // A later "need" line replaces both value and line number, so finish() judges the last one
    // given.
    needValue_ = n;
    needLine_ = line.number;
    // The cast could cut a large number short, but no step runs until finish() has accepted the
    // last value.
    script_.profileSteps.push_back([n](RuleProfile& p) { p.neededToScore = static_cast<std::uint8_t>(n); });
  }

  // Bonuses and bombs belong to the rule profile, rising difficulty to the options, so "rising 1"
  // does the same as "option risingDifficulty 1". The final branch stands for "rising" because
  // directive() sends only these three names here.
  void flagDirective(const Line& line) {
    setupOnly(line);
    arity(line, 1, line.words[0] + " 0|1");
    const auto v = static_cast<std::uint8_t>(integer(line, line.words[1], 0, 1, line.words[0]));
    if (line.words[0] == "bonuses")
      script_.profileSteps.push_back([v](RuleProfile& p) { p.bonusesOn = v; });
    else if (line.words[0] == "bombs")
      script_.profileSteps.push_back([v](RuleProfile& p) { p.bombsOn = v; });
    else
      script_.optionSteps.push_back([v](GameOptions& o) { o.risingDifficulty = v; });
  }

  struct OptionField {
    std::string_view name;
    std::int64_t low, high;
    std::function<void(GameOptions&, std::int64_t)> set;
  };

  // The table of plain numeric options, built once. u8 and i32 turn a pointer to a member into a
  // setter that narrows the value, so the range in each row must fit the type of its field. A
  // further numeric option needs just a row here.
  static const std::vector<OptionField>& optionFields() {
    using O = GameOptions;
    auto u8 = [](std::uint8_t O::*field) {
      return [field](O& o, std::int64_t v) { o.*field = static_cast<std::uint8_t>(v); };
    };
    auto i32 = [](std::int32_t O::*field) {
      return [field](O& o, std::int64_t v) { o.*field = static_cast<std::int32_t>(v); };
    };
    static const std::vector<OptionField> fields = {
        {"soundOn", 0, 1, u8(&O::soundOn)},
        {"highlightSquare", 0, 1, u8(&O::highlightSquare)},
        {"extraAnimations", 0, 4, u8(&O::extraAnimations)},
        {"ballSpeed", 0, 4, u8(&O::ballSpeed)},
        {"animDelay", 0, 1000, i32(&O::animDelay)},
        {"extraAnimSounds", 0, 3, i32(&O::extraAnimSounds)},
        {"noFaces", 0, 1, u8(&O::noFaces)},
        {"bigCursor", 0, 1, u8(&O::bigCursor)},
        {"fullScreen", 0, 1, u8(&O::fullScreen)},
        {"proportionalSounds", 0, 1, u8(&O::proportionalSounds)},
        {"risingDifficulty", 0, 1, u8(&O::risingDifficulty)},
        {"otherVolume", -10000, 0, i32(&O::otherVolume)},
        {"animVolume", -10000, 0, i32(&O::animVolume)},
    };
    return fields;
  }

  void option(const Line& line) {
    setupOnly(line);
    if (line.words.size() < 2) fail(line.number, "expected: option NAME VALUE");
    const std::string& name = line.words[1];
    if (name == "playerName") {
      // The rest of the line is the name, in UTF-8; it is kept in code page 1250.
      std::string_view rest = line.text;
      // The first word is "option", which does not contain "playerName", so the search finds the
      // second word. "option playerName Jan Kot" yields "Jan Kot"; blanks within the name are
      // kept, and an empty name is possible.
      rest = trim(rest.substr(rest.find("playerName") + std::string_view("playerName").size()));
      std::string bytes = utf8ToCp1250(rest);
      // Measured after the conversion, when each character is one byte; a letter that takes two
      // bytes in UTF-8 counts once.
      if (bytes.size() > 40) fail(line.number, "player name longer than 40 characters");
      script_.optionSteps.push_back([bytes](GameOptions& o) { o.playerName.assign(bytes); });
      return;
    }
    arity(line, 2, "option NAME VALUE");
    // Goes through setGameType() rather than the table, so that the check against a board size
    // already in use applies here too.
    if (name == "gameType") return setGameType(line, integer(line, line.words[2], 0, 1, name));
    for (const OptionField& field : optionFields()) {
      if (field.name != name) continue;
      const std::int64_t v = number(line, line.words[2], field.low, field.high, name);
      // Each step holds its own copy of the setter and the value, so it depends on neither the
      // line nor the loop.
      script_.optionSteps.push_back([set = field.set, v](GameOptions& o) { set(o, v); });
      return;
    }
    fail(line.number, "unknown option '" + shown(name) + "'");
  }

  void seed(const Line& line) {
    setupOnly(line);
    arity(line, 1, "seed N");
    const std::string& token = line.words[1];
    // Parsed here and not by number(), whose signed type covers only half the range of a seed. For
    // an unsigned type from_chars refuses a minus sign.
    std::uint64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end) fail(line.number, "bad number '" + shown(token) + "' for seed");
    script_.seed = value;
  }

  // The rest of the line after its first word, as typed.
  static std::string_view restOfLine(const Line& line) {
    // The result is a view into line.text, so a caller that keeps it must copy it, as
    // nameDirective() does.
    std::string_view rest = line.text;
    return trim(rest.substr(line.words[0].size()));
  }

  void nameDirective(const Line& line) {
    setupOnly(line);
    // "name" with nothing after it sets an empty typed name, which differs from giving no "name"
    // line at all.
    script_.typedName = std::string(restOfLine(line));
  }

  void listDirective(const Line& line) {
    setupOnly(line);
    if (line.words.size() < 2 || line.words.size() > kBestScoreCount + 1)
      fail(line.number, "list takes 1.." + std::to_string(kBestScoreCount) + " points");
    std::vector<std::int32_t> points;
    for (std::size_t i = 1; i < line.words.size(); ++i)
      points.push_back(integer(line, line.words[i], 0, 1000000000, "points"));
    // Fills the best-score list from the first place on. Only points are written: the names, and
    // the places beyond those given, stay as the profile has them.
    script_.profileSteps.push_back([points](RuleProfile& p) {
      for (std::size_t i = 0; i < points.size(); ++i) p.bestScores[i].points = points[i];
    });
  }

  // --- state directives ----------------------------------------------------------------------
  void boardDirective(const Line& line) {
    // Takes the rows that follow from lines_ itself, so directive() does not see them. Each row is
    // looked at first and taken only once it has passed.
    setupOnly(line);
    arity(line, 0, "board, then one line per row");
    useBoardSize();
    const int w = width(), h = height();
    // Zeroed, so squares outside a board smaller than the full array stay at code 0.
    std::array<std::uint8_t, kSquares> cells{};
    for (int y = 0; y < h; ++y) {
      // Points into lines_ and dies with the next() at the end of the loop; the row must be used
      // up before that.
      const Line* next = lines_.peek();
      if (!next) fail(line.number, "board has " + std::to_string(y) + " of " + std::to_string(h) + " rows");
      const Line& row = *next;
      // Comes before the cell check, or a directive after a short board would be reported as a bad
      // cell. The message names the "board" line, since that is where the missing rows belong.
      if (isDirective(row.words[0]))
        fail(line.number, "board has " + std::to_string(y) + " of " + std::to_string(h) + " rows");
      if (!isCellRow(row.text)) {
        // Finds something for certain: the text is never empty and has just failed isCellRow().
        const char bad = row.text[row.text.find_first_not_of(kCellChars)];
        fail(row.number, "board row: bad cell '" + shown(std::string_view(&bad, 1)) + "' (use . 1-9 A J B)");
      }
      if (row.text.size() != static_cast<std::size_t>(w))
        fail(row.number, "board row has " + std::to_string(row.text.size()) + " cells, expected " + std::to_string(w));
      for (int x = 0; x < w; ++x)
        cells[static_cast<std::size_t>(squareIndex(x, y))] = static_cast<std::uint8_t>(cellCode(row.text[static_cast<std::size_t>(x)]));
      lines_.next();
    }
    // Looks one line ahead so that a surplus row is reported as such, and not as a row outside a
    // board.
    if (const Line* after = lines_.peek(); after && isCellRow(after->text))
      fail(after->number, "board has more than " + std::to_string(h) + " rows");
    // Replaces all cells at once, then clears the animation planes and recounts, so that nothing
    // from the new game's own balls remains beside the new cells.
    script_.stateSteps.push_back([cells](TForm1& form) {
      BoardPlanes& p = form.game.board.planes;
      p.cells = cells;
      p.clearAnimationPlanes();
      recountBalls(form.game.board, playArea(form.active()));
    });
  }

  void next(const Line& line) {
    setupOnly(line);
    if (line.words.size() > kPreviewSlots + 1)
      fail(line.number, "next takes at most " + std::to_string(kPreviewSlots) + " balls");
    std::array<std::uint8_t, kPreviewSlots> slots{};
    bool gap = false;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
      const std::string& w = line.words[i];
      // A word longer than one character gets -1 like an unknown character, so "12" is refused and
      // not read as two balls.
      const int code = w.size() == 1 ? cellCode(w[0]) : -1;
      if (code < 0) fail(line.number, "bad preview ball '" + shown(w) + "' (use . 1-9 A J B)");
      // Empty slots may only follow the balls: "next 1 2 ." passes, "next . 3" fails. Slots not
      // mentioned stay empty, so "next" alone empties the preview.
      if (code == 0) {
        gap = true;
      } else if (gap) {
        fail(line.number, "preview balls must be packed from the first slot");
      }
      slots[i - 1] = static_cast<std::uint8_t>(code);
    }
    script_.stateSteps.push_back([slots](TForm1& form) {
      form.game.board.nextBalls = slots;
      form.game.board.nextBallsChanged = 1;
    });
  }

  void counter(const Line& line) {
    setupOnly(line);
    const std::string& name = line.words[0];
    arity(line, 1, name + " N");
    // The streak has its own, smaller limit; score and threshold share the one below.
    if (name == "streak") {
      const int v = integer(line, line.words[1], 0, kMaxStreak, name);
      script_.stateSteps.push_back([v](TForm1& form) { form.game.scoring.streak = v; });
      return;
    }
    // Kept far enough below the 32-bit limit that no run of passes can overflow it.
    const int v = integer(line, line.words[1], 0, 1000000000, name);
    if (name == "score")
      script_.stateSteps.push_back([v](TForm1& form) { form.game.scoring.score = v; });
    else
      script_.stateSteps.push_back([v](TForm1& form) { form.game.board.riseThreshold = v; });
  }

  void bonusDirective(const Line& line) {
    setupOnly(line);
    if (line.words.size() < 2) fail(line.number, "expected: bonus NAME=VALUE ...");
    // Needed because the limits of swapFirstX and swapFirstY come from the board size. It applies
    // to every "bonus" line, even one that names neither.
    useBoardSize();
    using B = BonusState;
    struct Field {
      std::string_view name;
      std::int32_t low, high;
      // A pointer to a member, so one step can write whichever field the table row names.
      std::int32_t B::*value;
      int barRow;  // the row of the bonus bar that shows it, or -1
    };
    const std::array<Field, 10> fields = {{
        {"removeBallCount", 0, kMaxBonusCount, &B::removeBallCount, bar_row::kRemoveBall},
        {"rerollCount", 0, kMaxBonusCount, &B::rerollCount, bar_row::kReroll},
        {"jokerCount", 0, kMaxBonusCount, &B::jokerCount, bar_row::kJoker},
        {"clearColour", 0, kColourCount, &B::clearColour, bar_row::kClearColour},
        {"skipSpawnCount", 0, kMaxBonusCount, &B::skipSpawnCount, bar_row::kSkipSpawn},
        {"swapCount", 0, kMaxBonusCount, &B::swapCount, bar_row::kSwap},
        {"shortLineTicks", 0, kMaxBonusTicks, &B::shortLineTicks, bar_row::kShortLines},
        {"triplePointsTicks", 0, kMaxBonusTicks, &B::triplePointsTicks, bar_row::kTriplePoints},
        {"swapFirstX", 0, width() - 1, &B::swapFirstX, -1},
        {"swapFirstY", 0, height() - 1, &B::swapFirstY, -1},
    }};
    for (std::size_t i = 1; i < line.words.size(); ++i) {
      const std::string& item = line.words[i];
      // Splits at the first '='. "swapCount=3" gives the name "swapCount" and the value 3; with
      // nothing after the sign the value fails as a bad number.
      const std::size_t eq = item.find('=');
      if (eq == std::string::npos) fail(line.number, "expected NAME=VALUE, got '" + shown(item) + "'");
      const std::string name = item.substr(0, eq);
      const Field* field = nullptr;
      for (const Field& f : fields)
        if (f.name == name) field = &f;
      if (!field) fail(line.number, "unknown bonus field '" + shown(name) + "'");
      const int v = integer(line, item.substr(eq + 1), field->low, field->high, name);
      // Copies the table row, because fields is local to this call and gone long before the step
      // runs.
      script_.stateSteps.push_back([f = *field, v](TForm1& form) {
        form.game.bonus.*(f.value) = v;
        markBonusRow(form.bar, f.barRow);  // the bar shows what was set
      });
    }
  }

  void select(const Line& line) {
    setupOnly(line);
    arity(line, 2, "select X Y");
    useBoardSize();
    const int x = integer(line, line.words[1], 0, width() - 1, "column");
    const int y = integer(line, line.words[2], 0, height() - 1, "row");
    // Sets the selection directly instead of clicking, so it spends no tick and goes through none
    // of the game's click handling.
    script_.stateSteps.push_back([x, y](TForm1& form) {
      form.game.turn.ballSelected = 1;
      form.game.turn.selectedX = static_cast<std::uint8_t>(x);
      form.game.turn.selectedY = static_cast<std::uint8_t>(y);
    });
  }

  void modeDirective(const Line& line) {
    setupOnly(line);
    arity(line, 1, "mode N");
    const int n = integer(line, line.words[1], numberOf(InteractionMode::Normal), numberOf(kLastInteractionMode), "mode");
    // Dereferenced without a test because integer() has already confined n to the range of the
    // modes.
    const InteractionMode m = *enumOfNumber(static_cast<std::uint8_t>(n), kLastInteractionMode);
    script_.stateSteps.push_back([m](TForm1& form) { form.game.turn.interactionMode = m; });
  }

  // --- actions -----------------------------------------------------------------------------------
  static constexpr int kMaxRepeat = 100000;

  // Every action's ticks count towards kMaxTicks: a click's one, a tick's or timer's N.
  void countTicks(const Line& line, const Action& a) {
    // The total is checked after each action, so it cannot run away: one click, "tick 50", "timer
    // 10" and "print" make 61.
    if (a.kind == ActionKind::kTick || a.kind == ActionKind::kTimer)
      ticks_ += a.a;
    else if (a.kind != ActionKind::kPrint)
      ticks_ += 1;
    if (ticks_ > kMaxTicks) fail(line.number, "more than " + std::to_string(kMaxTicks) + " ticks in all");
  }

  void action(const Line& line) {
    const std::string& name = line.words[0];
    // Starts as kPrint, which is why the last branch checks only the number of words.
    Action a{ActionKind::kPrint};
    if (name == "click") {
      arity(line, 2, "click X Y");
      useBoardSize();
      a = {ActionKind::kClick, integer(line, line.words[1], 0, width() - 1, "column"),
           integer(line, line.words[2], 0, height() - 1, "row")};
    } else if (name == "clickat") {
      arity(line, 2, "clickat PX PY");
      a = {ActionKind::kClickAt, integer(line, line.words[1], 0, kSurfaceWidth - 1, "x"),
           integer(line, line.words[2], 0, kSurfaceHeight - 1, "y")};
    } else if (name == "rclick") {
      arity(line, 0, "rclick");
      a = {ActionKind::kRightClick};
    } else if (name == "bar") {
      arity(line, 1, "bar SLOT");
      a = {ActionKind::kBar, integer(line, line.words[1], 0, 7, "bar slot")};
    } else if (name == "tick" || name == "timer") {
      if (line.words.size() > 2) fail(line.number, "expected: " + name + " [N]");
      // Without a number the action happens once; 0 is allowed and does nothing.
      const int n = line.words.size() == 2 ? integer(line, line.words[1], 0, kMaxRepeat, "count") : 1;
      a = {name == "tick" ? ActionKind::kTick : ActionKind::kTimer, n};
    } else {
      arity(line, 0, "print");
    }
    countTicks(line, a);
    script_.actions.push_back(a);
  }

  void finish() {
    // Names the line of the last "need", although the game type may have been set further down.
    if (needValue_ && (*needValue_ < neededFloor(gameType_) || *needValue_ > neededCeiling(gameType_)))
      fail(needLine_, "needed balls " + std::to_string(*needValue_) + " out of range " +
                          std::to_string(neededFloor(gameType_)) + ".." + std::to_string(neededCeiling(gameType_)) +
                          (gameType_ ? " for groups" : " for lines"));
  }

  Defaults defaults_;
  LineSource lines_;
  Script script_;
  std::int64_t ticks_ = 0;  // of every action so far
  int gameType_ = 0;
  // 0 until a "size" line is read; width() and height() then fall back on the defaults.
  int width_ = 0, height_ = 0;
  bool boardSizeUsed_ = false;
  std::optional<int> needValue_;
  int needLine_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Running

// A working folder of its own, so that no tavo.kfg of the caller's folder is read; removed at the end.
class ScratchFolder {
 public:
  // Two random numbers make a clash between runs at the same time unlikely. Errors are ignored
  // here; if the system names no temporary folder, the path is relative to the current one.
  ScratchFolder() {
    std::random_device rd;
    std::error_code ignored;
    path_ = std::filesystem::temp_directory_path(ignored) /
            ("tavo-scenario-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_, ignored);
  }
  // Uses the form of remove_all() that reports by error code, since a destructor must not throw
  // while another exception is under way.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Owns one game and plays one script on it. States go to out_ as they are printed, while comments
// and sounds are gathered in events_ and written after the last state.
class Session {
 public:
  Session(const Script& script, std::ostream& out) : script_(script), out_(out) {}

  void run() {
    setUp();
    startRecording();
    for (const Action& a : script_.actions) perform(a);
    printState();
    // Picks up the sounds played since the last comment, which nothing else would have moved into
    // events_.
    flushPlays();
    for (const std::string& e : events_) out_ << e << '\n';
    if (!record_.empty()) out_ << record_ << '\n';
  }

 private:
  void setUp() {
    // A fixed seed for loading the settings; the scenario's own follows just before the new game.
    form_.game.rng.seedWith(1);
    form_.loadSettings();  // the scratch folder has no settings file: the defaults
    host_.initializeDisplay(false);
    form_.DXDrawInitializeSurface();
    // Options first: stored() in the next loop depends on the game type they set.
    for (const auto& step : script_.optionSteps) step(form_.options);
    for (const auto& step : script_.profileSteps) step(form_.stored());
    if (form_.options.soundOn) {
      // Cleared first so that switchSound() switches sound on, and not off again.
      form_.options.soundOn = 0;
      form_.switchSound();  // brings the headless device up, so plays are recorded
    }
    answerDialogs();
    // Seeded directly before the new game, so random numbers drawn during the set-up do not shift
    // what a given seed produces.
    form_.game.rng.seedWith(script_.seed);
    form_.nowa_gra();
    // Must follow nowa_gra(), which would otherwise overwrite the board, counters and bonuses set
    // here. The call after the loop then sees the finished state.
    for (const auto& step : script_.stateSteps) step(form_);
    form_.odswiezekran();
  }

  // The tool shows no dialog or message box: each is closed at once as if OK or Yes had been
  // pressed, the name dialog taking the typed name or keeping the offered one.
  void answerDialogs() {
    form_.answerDialogsAtOnce(script_.typedName);
    // Keeps one entry; a second record in the same run replaces the first.
    form_.recordObserver = [this](int place, std::int32_t points, const std::string& name) {
      record_ = "record " + std::to_string(place) + " " + std::to_string(points) + " " + name;
    };
  }

  void startRecording() {
    // Run after setUp(), so sounds from starting the game are dropped. Comments from then are not
    // recorded either, as their observer is only installed below.
    host_.recordedAudio().plays.clear();
    playsSeen_ = 0;
    form_.commentObserver = [this](std::string_view text, CommentStyle style) {
      // Sounds played before the comment are listed first, which keeps the events in the order
      // they happened.
      flushPlays();
      events_.push_back("comment " + std::to_string(numberOf(style)) + " " + std::string(text));
    };
    form_.gameEndObserver = [this] { ended_ = true; };
  }

  // Moves the plays not yet seen into events_. With three plays, a comment and a fourth play, the
  // output has three sounds, the comment, then one sound. Plays from other lists are passed over
  // but still count as seen.
  void flushPlays() {
    const std::vector<SoundPlay>& plays = host_.recordedAudio().plays;
    for (; playsSeen_ < plays.size(); ++playsSeen_) {
      const SoundPlay& p = plays[playsSeen_];
      if (p.list == "Sound")
        events_.push_back("sound " + std::to_string(p.index));
      else if (p.list == "soundn")
        events_.push_back("voice " + p.name);
    }
  }

  void tick() {
    form_.DXTimer1Timer();
    // The end is noticed by this flag or by gameEndObserver, whichever comes first, and ended_ is
    // not reset afterwards.
    if (form_.game.turn.gameOver) ended_ = true;
  }

  // The move comes first because the button press carries no position. The one tick that follows
  // is the one countTicks() charged for the click.
  void leftClickAt(int px, int py) {
    form_.DXDrawMouseMove(px, py);
    form_.DXDrawMouseDown(MouseButton::Left);
    tick();
  }

  void perform(const Action& a) {
    switch (a.kind) {
      case ActionKind::kClick:
        // Aims at the middle of the square, using the board's position at the moment of the click.
        leftClickAt(form_.view.boardLeft + kSquarePixels * a.a + kSquarePixels / 2,
                    form_.view.boardTop + kSquarePixels * a.b + kSquarePixels / 2);
        break;
      case ActionKind::kClickAt: leftClickAt(a.a, a.b); break;
      // Slots lie 40 pixels apart starting at y 90, and the click goes 15 below the top of its
      // slot: slot 2 is clicked at (62, 185).
      case ActionKind::kBar: leftClickAt(62, 90 + 40 * a.a + 15); break;
      case ActionKind::kRightClick:
        // No move is sent, so the pointer stays where the last click left it.
        form_.DXDrawMouseDown(MouseButton::Right);
        tick();
        break;
      case ActionKind::kTick:
        for (int i = 0; i < a.a; ++i) tick();
        break;
      case ActionKind::kTimer:
        // Calls zegarTimer() alone and not tick(), so the game's main timer does not advance,
        // although the repeats count towards kMaxTicks.
        for (int i = 0; i < a.a; ++i) form_.zegarTimer();
        break;
      case ActionKind::kPrint: printState(); break;
    }
  }

  void printState() {
    const RuleProfile& rules = form_.active();
    const BonusState& b = form_.game.bonus;
    // Built in a stream of its own, so number formatting set on the caller's stream does not
    // affect the text.
    std::ostringstream s;
    s << "score " << form_.game.scoring.score << '\n';
    s << "streak " << form_.game.scoring.streak << '\n';
    s << "balls " << form_.game.board.ballCount << '\n';
    // The conversion to int matters for byte-sized values, which a stream would print as
    // characters.
    s << "mode " << int{numberOf(form_.game.turn.interactionMode)} << '\n';
    if (form_.game.turn.ballSelected)
      s << "selected " << int{form_.game.turn.selectedX} << ' ' << int{form_.game.turn.selectedY} << '\n';
    else
      s << "selected none\n";
    s << "gamemode " << numberOf(form_.gameMode) << '\n';
    s << "ended " << (ended_ ? 1 : 0) << '\n';
    s << "next";
    for (std::uint8_t code : form_.game.board.nextBalls) s << ' ' << cellChar(code);
    s << '\n';
    s << "rules colours=" << int{rules.colourCount} << " newballs=" << int{rules.newBallsPerTurn}
      << " need=" << int{rules.neededToScore} << " threshold=" << form_.game.board.riseThreshold << '\n';
    s << "bonus removeBallCount=" << b.removeBallCount << " rerollCount=" << b.rerollCount
      << " jokerCount=" << b.jokerCount << " clearColour=" << b.clearColour << " skipSpawnCount=" << b.skipSpawnCount
      << " swapCount=" << b.swapCount << " shortLineTicks=" << b.shortLineTicks
      << " triplePointsTicks=" << b.triplePointsTicks << '\n';
    s << "board\n";
    // Limits the size to the full board, so an odd last index in the profile cannot lead to
    // reading past the cells.
    const int w = std::min<int>(rules.lastColumn, kBoardSide - 1) + 1;
    const int h = std::min<int>(rules.lastRow, kBoardSide - 1) + 1;
    for (int y = 0; y < h; ++y) {
      // Uses the same characters as the input, so the rows printed for known codes can be put back
      // under a "board" line.
      for (int x = 0; x < w; ++x) s << cellChar(form_.game.board.planes.cells[static_cast<std::size_t>(squareIndex(x, y))]);
      s << '\n';
    }
    out_ << s.str();
  }

  // Held by reference: the script has to outlive the session, as it does in run().
  const Script& script_;
  std::ostream& out_;
  ScratchFolder folder_;
  HeadlessHost host_;
  // Declared after folder_ and host_ because it is built from both. Being destroyed in reverse
  // order, the form goes first and the folder is removed only when nothing uses it any more.
  TForm1 form_{host_, folder_.path()};
  std::vector<std::string> events_;
  std::size_t playsSeen_ = 0;
  bool ended_ = false;
  std::string record_;  // the entry a finished game wrote into the best-score list
};

}  // namespace

int check(std::istream& input, std::ostream& err) {
  try {
    // Parses and throws the script away, so no game is built and no scratch folder is made.
    Parser(input).parse();
  } catch (const Malformed& m) {
    err << "error: line " << m.line << ": " << m.what << '\n';
    return kExitMalformed;
  }
  return kExitRan;
}

int run(std::istream& input, std::ostream& out, std::ostream& err) {
  // Declared outside the try block so that it is still alive for the Session below.
  Script script;
  try {
    script = Parser(input).parse();
  } catch (const Malformed& m) {
    err << "error: line " << m.line << ": " << m.what << '\n';
    return kExitMalformed;
  }
  // Outside the try block, since only parsing throws Malformed. Other exceptions from the game
  // pass to the caller, which in the command-line tool reports them and returns 1.
  Session(script, out).run();
  return kExitRan;
}

}  // namespace tavo::scenario

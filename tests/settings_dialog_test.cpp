// The game settings dialog over a headless game: what it shows of the stored profile, what each
// control writes, the presets, the colour picker, the board preview, and every way of closing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/widgets/controls.h"
#include "shell/main_window.h"
#include "shell/settings_dialog.h"
#include "view/sprite_sheets.h"

#include "synthetic_sprites.h"
#include "dialog_layout.h"
#include "test_support.h"

namespace tavo::testing {
namespace {

// Quits the loop after a long while, so a dialog that never closes cannot hold a test forever;
// onFlip runs at every flip of the game behind the dialog.
class GuardedHost : public HeadlessHost {
 public:
  std::function<void()> onFlip;
  // The hook runs first, so what it changes is in place before the base class counts and performs
  // the flip.
  void flip() override {
    if (onFlip) onFlip();
    if (flipCount() > 20000) quit();
    HeadlessHost::flip();
  }
};

// A game with its own directory and host. The form is declared last because it is built from the
// other two, and so it is also destroyed before them. The fixed seed keeps runs alike.
struct DialogGame {
  TempDir dir;
  GuardedHost host;
  TForm1 form{host, dir.path()};
  DialogGame() {
    form.game.rng.seedWith(1);
    form.loadSettings();
  }
};

// Flags as a row of digits, colour 1 first.
std::string coloursOf(const RuleProfile& p) {
  std::string s;
  for (std::uint8_t f : p.colourEnabled) s += f ? '1' : '0';
  return s;
}

// Writes the ten flags and sets colourCount to match, so a test cannot store a count that
// disagrees with its flags by accident. The string must hold a character for each flag, since
// flags[i] is not checked.
void setColours(RuleProfile& p, std::string_view flags) {
  int count = 0;
  // The assignment is evaluated first and stores 0 or 1, which is then added to the count.
  for (std::size_t i = 0; i < p.colourEnabled.size(); ++i) count += p.colourEnabled[i] = flags[i] == '1';
  p.colourCount = static_cast<std::uint8_t>(count);
}

// Takes last indices, not sizes: 5 and 4 describe a board of 6 x 5. Nothing is clamped here, so
// tests can store values the dialog would not allow.
void setRules(RuleProfile& p, int lastColumn, int lastRow, int newBalls, int needed, int difficulty) {
  p.lastColumn = static_cast<std::uint8_t>(lastColumn);
  p.lastRow = static_cast<std::uint8_t>(lastRow);
  p.newBallsPerTurn = static_cast<std::uint8_t>(newBalls);
  p.neededToScore = static_cast<std::uint8_t>(needed);
  p.difficulty = static_cast<std::uint8_t>(difficulty);
}

// The surface holds 16-bit colours, so a pixel read back has lost its low bits and cannot be
// compared with the full Rgb value.
bool same565(Rgb a, Rgb b) { return rgb565(a) == rgb565(b); }

// The references point into the one live game: a test changes lines or groups in place and sees
// there what the dialog writes. The game must stay the first member, because the others are bound
// to it. Tests that need an untouched dialog for each row build a DialogGame of their own.
class SettingsDialog : public ::testing::Test {
 protected:
  DialogGame game;
  TForm1& form = game.form;
  GuardedHost& host = game.host;
  RuleProfile& lines = form.storedProfiles[0];
  RuleProfile& groups = form.storedProfiles[1];
  TFormOpcje& d = form.FormOpcje();

  void click(const Control& c, int x, int y) { queueClick(host, d.dialog(), c, x, y); }
  // Shows the dialog modally with what is queued, then Enter (whose release is left queued).
  int showThenEnter() {
    // Queued last, so the clicks a test queued before are handled while the dialog is still open.
    host.queueKey(vk::kEnter);
    return runModal(host, d.dialog(), form);
  }
  // The controls that belong to "Dowolny"; under the other difficulties their values come from the
  // preset.
  std::vector<Control*> freeChoiceControls() { return {&d.wx, &d.wy, &d.ilpoj, &d.ilpotrz, &d.ilkol, &d.PaintBox2}; }
  void expectFreeChoice(bool enabled, const std::string& when) {
    for (Control* c : freeChoiceControls()) EXPECT_EQ(c->enabled(), enabled) << when;
    // The remaining controls stay usable at each difficulty, or the user could not leave a preset
    // again.
    for (Control* c : std::vector<Control*>{&d.typ, &d.poz, &d.bon, &d.bom, &d.rospoz, &d.Button1})
      EXPECT_TRUE(c->enabled()) << when;
  }
  // Takes coordinates inside the box and shifts them by the box's place in the dialog, as
  // clientPixel counts from the corner of the client area.
  Rgb previewPixel(int x, int y) { return d.dialog().clientPixel(d.PaintBox1.left() + x, d.PaintBox1.top() + y); }
  Rgb pickerPixel(int x, int y) { return d.dialog().clientPixel(d.PaintBox2.left() + x, d.PaintBox2.top() + y); }
};

TEST_F(SettingsDialog, EveryControlLiesWhereTheFormPutsIt) {
  Dialog& dialog = d.dialog();
  EXPECT_EQ(dialog.caption(), "Ustawienia gry");
  EXPECT_EQ(dialog.clientWidth(), 406);
  EXPECT_EQ(dialog.clientHeight(), 406);
  EXPECT_EQ(dialog.font, (FontSpec{"Tahoma", 11, false}));
  // Rectangles are left, top, right, bottom in client coordinates; the labels give just their left
  // and top.
  expectControlsWhereTheFormPutsThem(dialog, {
      {"typ", d.typ, {0, 0, 169, 49}},          {"poz", d.poz, {0, 56, 169, 153}},
      {"bon", d.bon, {8, 160, 73, 177}},        {"bom", d.bom, {96, 160, 169, 177}},
      {"rospoz", d.rospoz, {8, 176, 169, 193}}, {"wx", d.wx, {240, 24, 393, 49}},
      {"pwx", d.pwx, {224, 24, 241, 41}},       {"wy", d.wy, {208, 56, 233, 209}},
      {"pwy", d.pwy, {208, 40, 225, 57}},       {"PaintBox1", d.PaintBox1, {240, 56, 391, 207}},
      {"ilpoj", d.ilpoj, {32, 224, 312, 249}},  {"pilpoj", d.pilpoj, {320, 224, 361, 244}},
      {"ilpotrz", d.ilpotrz, {32, 264, 312, 289}}, {"pilpotrz", d.pilpotrz, {320, 264, 361, 284}},
      {"ilkol", d.ilkol, {32, 304, 312, 329}},  {"pilkol", d.pilkol, {320, 304, 361, 324}},
      {"PaintBox2", d.PaintBox2, {3, 330, 403, 370}}, {"Button1", d.Button1, {8, 377, 83, 402}},
      {"Label1", d.Label1, {216, 2, 0, 0}},     {"Label2", d.Label2, {40, 208, 0, 0}},
      {"Label3", d.Label3, {40, 248, 0, 0}},    {"Label4", d.Label4, {40, 288, 0, 0}},
  });
  EXPECT_EQ(d.Label3.text(), "Ilość potrzebnych do ułożenia");
  EXPECT_EQ(d.poz.count(), 5);
  EXPECT_EQ(d.poz.item(4), "Dowolny");
  EXPECT_EQ(d.typ.item(1), "Układanie grup");
  EXPECT_EQ(d.wy.orientation(), Orientation::Vertical);
  EXPECT_EQ(d.wx.pageSize(), 5);
  EXPECT_EQ(d.pilkol.font().height, 13);
  EXPECT_EQ(d.pwx.font().height, 11);
  EXPECT_EQ(dialog.defaultButton(), &d.Button1);
  // One button answers both Enter and Escape, which is why Escape cannot discard changes.
  EXPECT_EQ(dialog.cancelButton(), &d.Button1);
  EXPECT_EQ(d.Button1.caption(), "OK");
}

// Ticks are drawn at the edge of a slider, close to the labels around it. The test looks at both
// states because the ink differs between an enabled and a disabled slider.
TEST_F(SettingsDialog, NoTickMarkFallsInsideALabel) {
  for (const int level : {2, 4}) {  // the sliders disabled, and enabled by "Dowolny"
    SCOPED_TRACE(level);
    d.poz.setItemIndex(level);
    for (const TrackBar* bar : {&d.wx, &d.wy, &d.ilpoj, &d.ilpotrz, &d.ilkol}) {
      const std::vector<Rect> ticks = bar->tickRects();
      // Guards against an empty list, with which the loop below would check nothing.
      ASSERT_GE(ticks.size(), 2u);
      const Rgb ink = bar->enabled() ? classic::kDarkShadow : classic::kShadow;
      for (const Rect& local : ticks) {
        // tickRects counts from the bar's own corner, while bounds and clientPixel count from the
        // dialog's.
        const Rect tick{bar->left() + local.left, bar->top() + local.top, bar->left() + local.right,
                        bar->top() + local.bottom};
        // Finding the ink at this place proves that the rectangle is where the tick is really
        // painted, so the test for overlaps means something.
        EXPECT_TRUE(same565(d.dialog().clientPixel(tick.left, tick.top), ink));
        for (const auto& other : d.dialog().controls()) {
          if (other.get() == bar) continue;
          EXPECT_TRUE(intersection(tick, other->bounds()).empty())
              << "a tick of the bar at " << bar->left() << "," << bar->top() << " at " << tick.left << ","
              << tick.top << " under the control at " << other->left() << "," << other->top();
        }
      }
    }
  }
}

// Building the dialog must not touch the stored values. Position 3 is the lowest a slider can
// take, so writing the controls back at this point would replace the user's rules with threes.
TEST(SettingsDialogCreation, StartsAtTheFirstItemsAndThreesAndWritesNothing) {
  DialogGame game;
  const GameOptions options = game.form.options;
  const ProfilePair profiles = game.form.storedProfiles;
  TFormOpcje& d = game.form.FormOpcje();
  // Comparing bytes covers the fields that no single check below mentions.
  EXPECT_EQ(std::memcmp(&options, &game.form.options, sizeof options), 0);
  EXPECT_EQ(std::memcmp(&profiles, &game.form.storedProfiles, sizeof profiles), 0);
  EXPECT_EQ(d.typ.itemIndex(), 0);
  EXPECT_EQ(d.poz.itemIndex(), 0);
  for (TrackBar* slider : {&d.wx, &d.wy, &d.ilpoj, &d.ilpotrz, &d.ilkol}) {
    EXPECT_EQ(slider->position(), 3);
    EXPECT_FALSE(slider->enabled());
  }
  EXPECT_FALSE(d.PaintBox2.enabled());
  EXPECT_EQ(d.wx.min(), 3);
  EXPECT_EQ(d.wx.max(), 10);
  EXPECT_EQ(d.ilpoj.max(), 5);
}

// A new dialog has item 0 selected, while the stored difficulty is 2. Showing it moves the
// selection from 0 to 2, and that change applies the preset just as a click would.
TEST_F(SettingsDialog, TheFirstShowingAppliesTheStoredDifficultyWhichDiffersFromTheItemShown) {
  const RuleProfile groupsBefore = groups;
  EXPECT_EQ(showThenEnter(), 1);
  EXPECT_EQ(d.poz.itemIndex(), 2);  // "Średni"
  EXPECT_EQ(lines.difficulty, 2);
  EXPECT_EQ(lines.colourCount, 7);
  EXPECT_EQ(coloursOf(lines), "1111111000");
  EXPECT_EQ(lines.lastColumn, 8);
  EXPECT_EQ(lines.neededToScore, 5);
  EXPECT_EQ(d.pilkol.text(), "7");
  // The other game type's profile is not part of the showing and must stay as it was.
  EXPECT_EQ(std::memcmp(&groupsBefore, &groups, sizeof groups), 0);
  expectFreeChoice(false, "Średni");

  // Shown again with the same difficulty: the selection does not change, so nothing is applied
  // and the numbers the profile holds now are shown as they are.
  lines.lastColumn = 4;
  EXPECT_EQ(showThenEnter(), 1);
  EXPECT_EQ(lines.lastColumn, 4);
  // The slider shows a size and the profile a last index, so a stored 4 appears as 5.
  EXPECT_EQ(d.wx.position(), 5);
  EXPECT_EQ(d.pwx.text(), "5");

  // "Dowolny" stored: enabled from the showing that selects it, and still on the next.
  lines.difficulty = 4;
  EXPECT_EQ(showThenEnter(), 1);
  expectFreeChoice(true, "Dowolny, first showing");
  EXPECT_EQ(showThenEnter(), 1);
  expectFreeChoice(true, "Dowolny, kept");
  EXPECT_EQ(lines.difficulty, 4);
}

TEST_F(SettingsDialog, ChoosingADifficultyPutsItsPresetIntoTheProfile) {
  // The numbers are slider positions, so the board sizes in them are one more than the stored last
  // indices: 10 is stored as 9.
  struct Row {
    int gameType, item;
    int wx, wy, ilpoj, ilpotrz, ilkol;
    const char* colours;
  };
  const Row rows[] = {
      {1, 3, 10, 10, 3, 23, 8, "1111111100"},  // "Trudny", groups
      {0, 3, 10, 10, 3, 6, 10, "1111111111"},  // "Trudny", lines
      {0, 0, 8, 8, 3, 4, 4, "1111000000"},     // "Prosty"
      {1, 1, 9, 9, 3, 11, 5, "1111100000"},    // "Łatwy"
      {1, 2, 9, 9, 3, 17, 7, "1111111000"},    // "Średni"
  };
  for (const Row& row : rows) {
    const std::string name = "type " + std::to_string(row.gameType) + " item " + std::to_string(row.item);
    DialogGame other;  // a fresh dialog each time: item 0 shown at first
    TForm1& f = other.form;
    f.options.gameType = static_cast<std::uint8_t>(row.gameType);
    RuleProfile& p = f.storedProfiles[row.gameType];
    // A board of 6 x 5, 4 new balls and 7 needed occur in no row, so a preset that failed to write
    // one of them would be noticed. Starting at "Dowolny" also makes the click on item 0 a real
    // change of selection.
    setRules(p, 5, 4, 4, 7, 4);  // "Dowolny" with numbers of no preset
    setColours(p, "1111100000");
    TFormOpcje& dialog = f.FormOpcje();
    // The click comes before Enter in the queue, so the preset is applied while the dialog is
    // open, and closing then writes the same numbers back.
    queueItemClick(other.host, dialog.dialog(), dialog.poz, row.item);
    other.host.queueKey(vk::kEnter);
    EXPECT_EQ(runModal(other.host, dialog.dialog(), f), 1) << name;
    EXPECT_EQ(dialog.poz.itemIndex(), row.item) << name;
    EXPECT_EQ(dialog.wx.position(), row.wx) << name;
    EXPECT_EQ(dialog.wy.position(), row.wy) << name;
    EXPECT_EQ(dialog.ilpoj.position(), row.ilpoj) << name;
    EXPECT_EQ(dialog.ilpotrz.position(), row.ilpotrz) << name;
    EXPECT_EQ(dialog.ilkol.position(), row.ilkol) << name;
    EXPECT_EQ(dialog.pilpotrz.text(), std::to_string(row.ilpotrz)) << name;
    EXPECT_EQ(p.difficulty, row.item) << name;
    EXPECT_EQ(p.lastColumn, row.wx - 1) << name;
    EXPECT_EQ(p.lastRow, row.wy - 1) << name;
    EXPECT_EQ(p.newBallsPerTurn, row.ilpoj) << name;
    EXPECT_EQ(p.neededToScore, row.ilpotrz) << name;
    EXPECT_EQ(p.colourCount, row.ilkol) << name;
    EXPECT_EQ(coloursOf(p), row.colours) << name;
    // A preset locks the sliders and the colour box, although "Dowolny" had enabled them when the
    // dialog was shown.
    EXPECT_FALSE(dialog.wx.enabled()) << name;
    EXPECT_FALSE(dialog.PaintBox2.enabled()) << name;
  }
}

TEST_F(SettingsDialog, DowolnyKeepsTheNumbersAndEnablesTheSixControlsAnyOtherItemDisablesThem) {
  setRules(lines, 5, 4, 4, 7, 4);
  setColours(lines, "1010101000");
  const RuleProfile before = lines;
  // Calls the show handler directly, without a modal loop, so the state can be examined while the
  // dialog is up.
  d.FormShow();
  EXPECT_EQ(std::memcmp(&before, &lines, sizeof lines), 0);
  EXPECT_EQ(d.wx.position(), 6);
  EXPECT_EQ(d.wy.position(), 5);
  EXPECT_EQ(d.ilpoj.position(), 4);
  EXPECT_EQ(d.ilpotrz.position(), 7);
  EXPECT_EQ(d.ilkol.position(), 4);
  expectFreeChoice(true, "Dowolny shown");
  // Goes back to "Dowolny" from three different presets. Each time the numbers of that preset must
  // remain and just the difficulty may change, so the user can start from a preset and adjust it.
  for (int item : {1, 4, 0, 4, 3, 2, 4}) {
    const RuleProfile shown = lines;
    d.poz.setItemIndex(item);
    expectFreeChoice(item == 4, "item " + std::to_string(item));
    EXPECT_EQ(lines.difficulty, item);
    if (item == 4) {
      RuleProfile expected = shown;
      expected.difficulty = 4;
      EXPECT_EQ(std::memcmp(&expected, &lines, sizeof lines), 0) << "Dowolny after another item";
    }
  }
}

// A click turns a colour on or off, but three must stay enabled: with "1110000000" a click on the
// second slot changes nothing, while with four enabled one can be taken away. The slider and its
// label follow the new count.
TEST_F(SettingsDialog, TheColourPickerTogglesColoursKeepingThreeAndMovesTheColourSlider) {
  struct Row {
    const char* name;
    int difficulty;
    const char* before;
    int slot;
    const char* after;
  };
  const Row rows[] = {
      {"an enabled colour of three", 4, "1110000000", 1, "1110000000"},
      {"a disabled colour", 4, "1110000000", 6, "1110001000"},
      {"an enabled colour of four", 4, "1100010010", 5, "1100000010"},
      {"the last slot", 4, "1111100000", 9, "1111100001"},
      {"the first slot of ten", 4, "1111111111", 0, "0111111111"},
      {"disabled while Prosty is shown", 0, "1110100000", 5, "1110100000"},
  };
  for (const Row& row : rows) {
    DialogGame other;
    TForm1& f = other.form;
    setRules(f.storedProfiles[0], 8, 8, 3, 5, row.difficulty);
    setColours(f.storedProfiles[0], row.before);
    TFormOpcje& dialog = f.FormOpcje();
    Dialog& dlg = dialog.dialog();
    // Each slot is 40 pixels wide, and adding 20 hits its middle: slot 6 is clicked at x = 260.
    queueClick(other.host, dlg, dialog.PaintBox2, 40 * row.slot + 20, 20);
    other.host.queueKey(vk::kEnter);
    EXPECT_EQ(runModal(other.host, dlg, f), 1) << row.name;
    const RuleProfile& p = f.storedProfiles[0];
    EXPECT_EQ(coloursOf(p), row.after) << row.name;
    const int count = static_cast<int>(std::count(row.after, row.after + 10, '1'));
    EXPECT_EQ(dialog.ilkol.position(), count) << row.name;
    EXPECT_EQ(dialog.pilkol.text(), std::to_string(count)) << row.name;
    EXPECT_EQ(p.colourCount, count) << row.name;
  }
}

// Moving the slider changes as few colours as possible. Upwards it enables the lowest one that is
// off: "1101010010" has five, and position 6 adds colour 3. Downwards it removes the highest
// first: "1111111000" at position 5 loses colours 7 and 6. Colours picked by hand otherwise stay.
TEST_F(SettingsDialog, TheColourSliderAddsFromColourOneAndTakesFromColourTen) {
  struct Row {
    const char* before;
    int position;
    const char* after;
  };
  const Row rows[] = {
      {"1111111000", 5, "1111100000"},
      {"1101010010", 6, "1111010010"},
      {"1110000000", 10, "1111111111"},
      {"1111111111", 3, "1110000000"},
  };
  for (const Row& row : rows) {
    setRules(lines, 8, 8, 3, 5, 4);
    setColours(lines, row.before);
    d.FormShow();
    // Showing the dialog must leave the chosen colours alone, otherwise the slider would start
    // from a different set.
    ASSERT_EQ(coloursOf(lines), row.before);
    d.ilkol.setPosition(row.position);
    EXPECT_EQ(coloursOf(lines), row.after) << row.before << " to " << row.position;
    EXPECT_EQ(lines.colourCount, row.position) << row.before;
    EXPECT_EQ(d.pilkol.text(), std::to_string(row.position)) << row.before;
    // Closes the pair opened by FormShow, so that the next row may change the profile while the
    // dialog is hidden.
    d.FormHide();
  }
}

// The needed number runs from 3 to 10 for lines and from 5 to 32 for groups, so a switch changes
// the slider's range as well as its value. A position forced into the new range must not reach
// either profile: 17 for groups must not become 10, and 3 for lines must not become 5.
TEST_F(SettingsDialog, SwitchingTheGameTypeShowsTheOtherProfileOwnValues) {
  struct Row {
    const char* name;
    int from;
    int linesDifficulty, linesNeeded, groupsDifficulty, groupsNeeded;
    int shown, linesAfter, groupsAfter, pozAfter;
  };
  const Row rows[] = {
      {"groups with 17 to lines", 1, 4, 7, 4, 17, 7, 7, 17, 4},
      {"lines with 3 to groups", 0, 4, 3, 4, 20, 20, 3, 20, 4},
      {"lines to groups of another difficulty", 0, 4, 6, 2, 9, 17, 6, 17, 2},
  };
  for (const Row& row : rows) {
    DialogGame other;
    TForm1& f = other.form;
    f.options.gameType = static_cast<std::uint8_t>(row.from);
    setRules(f.storedProfiles[0], 8, 8, 3, row.linesNeeded, row.linesDifficulty);
    setRules(f.storedProfiles[1], 8, 8, 3, row.groupsNeeded, row.groupsDifficulty);
    TFormOpcje& dialog = f.FormOpcje();
    Dialog& dlg = dialog.dialog();
    // The item clicked is the game type that is not selected.
    queueItemClick(other.host, dlg, dialog.typ, 1 - row.from);
    other.host.queueKey(vk::kEnter);
    EXPECT_EQ(runModal(other.host, dlg, f), 1) << row.name;
    EXPECT_EQ(f.options.gameType, 1 - row.from) << row.name;  // the list the title screen shows
    EXPECT_EQ(dialog.ilpotrz.position(), row.shown) << row.name;
    EXPECT_EQ(dialog.pilpotrz.text(), std::to_string(row.shown)) << row.name;
    EXPECT_EQ(dialog.ilpotrz.min(), row.from == 1 ? 3 : 5) << row.name;
    EXPECT_EQ(dialog.ilpotrz.max(), row.from == 1 ? 10 : 32) << row.name;
    EXPECT_EQ(f.storedProfiles[0].neededToScore, row.linesAfter) << row.name;
    EXPECT_EQ(f.storedProfiles[1].neededToScore, row.groupsAfter) << row.name;
    EXPECT_EQ(dialog.poz.itemIndex(), row.pozAfter) << row.name;
  }
}

// Squares lie 15 pixels apart and share their borders, so n squares take 15n + 1 pixels: 46 for
// three, 106 for seven and the full 151 for ten. An odd remainder is rounded up: (151 - 46) / 2 =
// 52.5 puts the board at 53.
TEST_F(SettingsDialog, ThePreviewIsTheBoardCentredOnBlack) {
  struct Row {
    int columns, rows;
    Rect block;  // where the squares lie in the 151 x 151 box
  };
  const Row rows[] = {
      {3, 3, {53, 53, 99, 99}},  // 46 x 46, centred
      {10, 10, {0, 0, 151, 151}},
      {4, 7, {45, 23, 106, 129}},
  };
  for (const Row& row : rows) {
    setRules(lines, row.columns - 1, row.rows - 1, 3, 5, 4);
    d.FormShow();
    // Starts inside out, so the first pixel that is not black sets all four sides. If none is
    // found it stays this way and matches no row.
    Rect found{151, 151, 0, 0};
    for (int y = 0; y < 151; ++y)
      for (int x = 0; x < 151; ++x)
        if (!same565(previewPixel(x, y), {0, 0, 0})) {
          found.left = std::min(found.left, x);
          found.top = std::min(found.top, y);
          // Right and bottom lie one past the last pixel, as in the expected rectangles.
          found.right = std::max(found.right, x + 1);
          found.bottom = std::max(found.bottom, y + 1);
        }
    EXPECT_EQ(found, row.block) << row.columns << " x " << row.rows;
    const int l = row.block.left, t = row.block.top;
    EXPECT_TRUE(same565(previewPixel(l, t), {96, 96, 96})) << "outline";
    EXPECT_TRUE(same565(previewPixel(l + 1, t + 1), {160, 160, 160})) << "inside the first square";
    // The offset 15 is the distance between squares; 8 is about half a square down, clear of the
    // horizontal borders.
    EXPECT_TRUE(same565(previewPixel(l + 15, t + 8), {96, 96, 96})) << "the border two squares share";
    EXPECT_TRUE(same565(previewPixel(l + 16, t + 8), {160, 160, 160})) << "inside the second square";
    EXPECT_TRUE(same565(previewPixel(row.block.right - 1, row.block.bottom - 1), {96, 96, 96})) << "last outline";
    d.FormHide();
  }
}

// A damaged or old settings file may hold anything, so showing and closing the dialog must leave
// values within the controls' ranges. A last column of 1 means two columns, becomes the smallest
// size 3, and is stored as 2.
TEST_F(SettingsDialog, StoredValuesOutOfRangeAreShownAndStoredClamped) {
  struct Row {
    const char* name;
    std::function<void(TForm1&)> set;
    std::function<int(TForm1&)> get;
    int expected;
  };
  const auto l = [](TForm1& f) -> RuleProfile& { return f.storedProfiles[0]; };
  const auto g = [](TForm1& f) -> RuleProfile& { return f.storedProfiles[1]; };
  const std::vector<Row> rows{
      {"lastColumn 1", [&](TForm1& f) { l(f).lastColumn = 1; }, [&](TForm1& f) { return int{l(f).lastColumn}; }, 2},
      {"lastRow 200", [&](TForm1& f) { l(f).lastRow = 200; }, [&](TForm1& f) { return int{l(f).lastRow}; }, 9},
      {"lastColumn 255", [&](TForm1& f) { l(f).lastColumn = 255; }, [&](TForm1& f) { return int{l(f).lastColumn}; }, 9},
      {"colourCount 2", [&](TForm1& f) { setColours(l(f), "1100000000"); },
       [&](TForm1& f) { return int{l(f).colourCount} * 100 + (coloursOf(l(f)) == "1110000000"); }, 301},
      {"no colour", [&](TForm1& f) { setColours(l(f), "0000000000"); },
       [&](TForm1& f) { return int{l(f).colourCount} * 100 + (coloursOf(l(f)) == "1110000000"); }, 301},
      {"neededToScore 40, lines", [&](TForm1& f) { l(f).neededToScore = 40; },
       [&](TForm1& f) { return int{l(f).neededToScore}; }, 10},
      {"neededToScore 3, groups", [&](TForm1& f) { g(f).neededToScore = 3; f.options.gameType = 1; },
       [&](TForm1& f) { return int{g(f).neededToScore}; }, 5},
      {"newBallsPerTurn 9", [&](TForm1& f) { l(f).newBallsPerTurn = 9; },
       [&](TForm1& f) { return int{l(f).newBallsPerTurn}; }, 5},
      {"difficulty 9", [&](TForm1& f) { l(f).difficulty = 9; }, [&](TForm1& f) { return int{l(f).difficulty}; }, 4},
      {"gameType 5", [&](TForm1& f) { f.options.gameType = 5; }, [&](TForm1& f) { return int{f.options.gameType}; }, 1},
  };
  for (const Row& row : rows) {
    DialogGame other;
    TForm1& f = other.form;
    // Both profiles start at "Dowolny", because a preset would overwrite the bad value and hide
    // whether it was clamped.
    setRules(l(f), 6, 6, 3, 5, 4);
    setRules(g(f), 6, 6, 3, 9, 4);
    // The bad value goes in before FormOpcje creates the dialog, so it is met on the first
    // showing.
    row.set(f);
    other.host.queueKey(vk::kEnter);
    EXPECT_EQ(runModal(other.host, f.FormOpcje().dialog(), f), 1) << row.name;
    EXPECT_EQ(row.get(f), row.expected) << row.name;
  }
}

TEST_F(SettingsDialog, TheCheckBoxesWriteTheirStateAtOnce) {
  // The box is held by reference, so the row works on the live control, and value reads the stored
  // byte again at each call.
  struct Row {
    const char* name;
    CheckBox& box;
    std::function<std::uint8_t()> value;
  };
  const Row rows[] = {
      {"bon", d.bon, [&] { return lines.bonusesOn; }},
      {"bom", d.bom, [&] { return lines.bombsOn; }},
      {"rospoz", d.rospoz, [&] { return form.options.risingDifficulty; }},
  };
  d.FormShow();
  for (const Row& row : rows) {
    const bool was = row.box.checked();
    EXPECT_EQ(row.value(), was ? 1 : 0) << row.name;
    // The stored value is read while the dialog is still up, so the write must come from the
    // change itself and not from hiding. Setting it back leaves the profile as it was for the next
    // row.
    row.box.setChecked(!was);
    EXPECT_EQ(row.value(), was ? 0 : 1) << row.name;
    row.box.setChecked(was);
    EXPECT_EQ(row.value(), was ? 1 : 0) << row.name;
  }
}

// Closing in any of these ways returns 1 and stores what the controls show; there is no way to
// cancel.
TEST_F(SettingsDialog, EveryWayOfClosingIsOkAndWritesTheControlsBack) {
  for (const testing::ClosingWay& row : testing::everyWayOfClosing(host, [&] { click(d.Button1, 30, 12); })) {
    // Behind the dialog's back the profile changes; hiding writes what the controls show.
    bool changed = false;
    // The change is made once, after the controls have been filled, so the profile and the dialog
    // disagree. If hiding did not write back, the 5 and the 1 would still be there afterwards.
    host.onFlip = [&] {
      if (!changed) lines.newBallsPerTurn = 5, form.options.risingDifficulty = 1, changed = true;
    };
    // Gives the loop time to flip, and so to run the hook, before the script closes the dialog.
    host.queuePause(100);
    row.script();
    EXPECT_EQ(runModal(host, d.dialog(), form), 1) << row.name;
    // The hook refers to the local variable changed, which ends with this pass of the loop, so it
    // must not be left in the host.
    host.onFlip = nullptr;
    EXPECT_TRUE(changed) << row.name;
    EXPECT_FALSE(d.dialog().isOpen()) << row.name;
    EXPECT_EQ(lines.newBallsPerTurn, d.ilpoj.position()) << row.name;
    EXPECT_EQ(form.options.risingDifficulty, 0) << row.name;
  }
}

TEST_F(SettingsDialog, HidingRepaintsTheWholeScreen) {
  d.FormShow();
  // White everywhere, so a pixel that the repaint leaves out still shows 0xFFFF in place of black.
  host.surface().fill(0xFFFF);
  const int flips = host.flipCount();
  d.FormHide();
  // One flip, so the screen is repainted in a single step without an intermediate picture.
  EXPECT_EQ(host.flipCount(), flips + 1);
  for (auto [x, y] : {std::pair{0, 0}, {320, 240}, {639, 479}}) EXPECT_EQ(host.surface().pixel(x, y), 0);
}

TEST_F(SettingsDialog, ThePickerShowsEachColourAsItsBallOnBlack) {
  installSyntheticSprites(form);
  ASSERT_EQ(form.Obr.count(), obr::kSymbole + 1);
  setRules(lines, 8, 8, 3, 5, 4);
  // Enabled and disabled colours alternate, so both ball patterns appear in the same row.
  setColours(lines, "1011000011");
  for (bool symbols : {false, true}) {
    setColourSymbols(form.options, symbols);
    d.FormShow();
    d.PaintBox2.repaint();
    for (int i = 0; i < 10; ++i) {
      // An enabled colour is shown with the faceless pattern and a disabled one with pattern 2.
      // Each synthetic sprite is filled with its own pixel value, so one pixel tells which sprite
      // was drawn.
      const int ball = sprite_id::ball(i, lines.colourEnabled[i] ? kFacelessPattern : 2);
      // These points lie outside the symbol, so they show the ball whether symbols are on or off.
      for (auto [x, y] : {std::pair{0, 0}, {23, 23}, {39, 39}})
        EXPECT_EQ(rgb565(pickerPixel(40 * i + x, y)), ball) << "slot " << i << " symbols " << symbols;
      // This point lies inside the symbol's place, so it changes from the ball to the symbol when
      // symbols are switched on.
      EXPECT_EQ(rgb565(pickerPixel(40 * i + 27, 27)), symbols ? sprite_id::kSymbole + i : ball) << "slot " << i;
    }
    d.FormHide();
  }
}

TEST_F(SettingsDialog, WithoutSheetsThePickerIsBlack) {
  // Makes sure that no sheets are loaded, which is the condition this test is about.
  ASSERT_EQ(form.Obrkul.count(), 0);
  d.FormShow();
  // Covers all ten slots of 40 x 40. Drawing must cope with an empty list and leave the black
  // ground.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x) ASSERT_TRUE(same565(pickerPixel(x, y), {0, 0, 0})) << x << ", " << y;
}

TEST_F(SettingsDialog, WithTheRealSheetsThePickerShowsTheFacelessBallOrTheSmallOne) {
  form.loadSprites();
  form.DXDrawInitializeSurface();
  ASSERT_GT(form.Obrkul.count(), 9);
  setRules(lines, 8, 8, 3, 5, 4);
  setColours(lines, "1111100000");
  d.FormShow();
  // Slot 0 is enabled and slot 9 disabled, so one of each pattern is compared.
  for (int i : {0, 9}) {
    Pixmap expected(40, 40, 0);
    // The expected picture is drawn straight from the sheet onto black, so the comparison covers
    // which pattern is chosen and where it is placed.
    drawPatternInto(form.Obrkul, i, expected.view(), 0, 0, lines.colourEnabled[i] ? kFacelessPattern : 2);
    int coloured = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const std::uint16_t shown = rgb565(pickerPixel(40 * i + x, y));
        ASSERT_EQ(shown, expected.pixel(x, y)) << "slot " << i << " at " << x << ", " << y;
        // Counts pixels that are not black. Without this, two black pictures would agree and the
        // comparison would prove nothing.
        coloured += shown != 0;
      }
    EXPECT_GT(coloured, 100) << "slot " << i;
    EXPECT_EQ(expected.pixel(0, 0), 0) << "the sheet's black shows in the corner";
  }
  EXPECT_FALSE(same565(pickerPixel(20, 20), {0, 0, 0}));
}

}  // namespace
}  // namespace tavo::testing

// The configuration dialog over a headless game: the options shown, written back only when it
// hides, the animation and ball speeds, the volumes and their percentages, and what hiding
// does to the main window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/widgets/controls.h"
#include "shell/configuration_dialog.h"
#include "shell/main_window.h"

#include "dialog_layout.h"
#include "test_support.h"

namespace tavo::testing {
namespace {

// Quits the loop after a long while, so a dialog that never closes cannot hold a test forever;
// onFlip runs at every flip of the game behind the dialog.
class GuardedHost : public HeadlessHost {
 public:
  // Empty unless a test sets it, and calling an empty std::function throws, so flip() tests it
  // first.
  std::function<void()> onFlip;
  // The hook runs before the base class flips, so a change it makes to the options is in place
  // before that flip. The limit counts the flips of the whole test, because the fixture keeps one
  // host for every dialog the test shows.
  void flip() override {
    if (onFlip) onFlip();
    if (flipCount() > 20000) quit();
    HeadlessHost::flip();
  }
};

class ConfigurationDialog : public ::testing::Test {
 protected:
  TempDir dir;
  GuardedHost host;
  // Members are built in the order they are declared: form needs the host and the folder, and the
  // two references below are bound to what form holds, so form has to stay between them.
  TForm1 form{host, dir.path()};
  GameOptions& options = form.options;
  TFormKFG& d = form.FormKFG();

  // The fixed seed makes each run repeat the same random choices. The settings are loaded from the
  // test's own temporary folder, and the tests that expect defaults rely on this.
  ConfigurationDialog() {
    form.game.rng.seedWith(1);
    form.loadSettings();
  }

  // Only queues the click; it takes effect once a modal loop runs. queueClick centres the dialog
  // first, so the screen position is worked out for the place where runModal shows it.
  void click(const Control& c, int x, int y) { queueClick(host, d.dialog(), c, x, y); }
  void clickItem(const RadioGroup& group, int item) { queueItemClick(host, d.dialog(), group, item); }
  // Shows the dialog modally with what is queued, then Enter (whose release is left queued).
  int showThenEnter() {
    // Queued after the test's own clicks, so they act on the controls before Enter closes the
    // dialog.
    host.queueKey(vk::kEnter);
    return runModal(host, d.dialog(), form);
  }
  // Compares the raw bytes, so a change to a field that no test names is noticed too.
  static bool sameOptions(const GameOptions& a, const GameOptions& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(ConfigurationDialog, EveryControlLiesWhereTheFormPutsIt) {
  Dialog& dialog = d.dialog();
  EXPECT_EQ(dialog.caption(), "Konfiguracja gry");
  EXPECT_EQ(dialog.clientWidth(), 418);
  EXPECT_EQ(dialog.clientHeight(), 322);
  EXPECT_EQ(dialog.font, (FontSpec{"Tahoma", 11, false}));
  // A right edge of 0 marks a label, of which only the corner is compared. The list must be
  // complete, because its length is compared with the number of controls in the dialog.
  expectControlsWhereTheFormPutsThem(dialog, {
      {"krat", d.krat, {0, 8, 201, 25}},          {"kur", d.kur, {0, 24, 201, 41}},
      {"bezg", d.bezg, {208, 8, 377, 25}},        {"ilani", d.ilani, {0, 47, 201, 145}},
      {"szybani", d.szybani, {208, 47, 417, 127}}, {"szyb", d.szyb, {208, 128, 417, 225}},
      {"ildz", d.ildz, {0, 145, 201, 225}},       {"dzwprop", d.dzwprop, {0, 227, 201, 244}},
      {"glan", d.glan, {0, 264, 152, 289}},       {"pglan", d.pglan, {152, 264, 193, 284}},
      {"gldz", d.gldz, {224, 264, 376, 289}},     {"pgldz", d.pgldz, {376, 264, 417, 284}},
      {"Button1", d.Button1, {8, 296, 83, 321}},  {"Label1", d.Label1, {232, 248, 0, 0}},
      {"Label2", d.Label2, {0, 248, 0, 0}},
  });
  struct Items {
    const RadioGroup& group;
    std::vector<std::string> items;
  };
  const Items groups[] = {
      {d.ilani, {"Brak", "Mało", "Średnio", "Dużo", "Bardzo dużo"}},
      {d.szybani, {"Ultra!", "Szybko", "Średnio", "Wolno"}},
      {d.szyb, {"Powoli", "Średnio", "Szybko", "Co kratkę", "Z miejsca na miejsce"}},
      {d.ildz, {"Brak", "Mało", "Średnio", "Dużo"}},
  };
  for (const Items& g : groups) {
    // An assertion rather than an expectation: a wrong count ends the test before the loop below
    // can index past the end of the expected items.
    ASSERT_EQ(g.group.count(), static_cast<int>(g.items.size()));
    for (int i = 0; i < g.group.count(); ++i) EXPECT_EQ(g.group.item(i), g.items[static_cast<std::size_t>(i)]);
  }
  for (const TrackBar* volume : {&d.glan, &d.gldz}) {
    // One position stands for 100 units of stored volume, so -40 to 0 covers -4000 to 0.
    EXPECT_EQ(volume->min(), -40);
    EXPECT_EQ(volume->max(), 0);
    EXPECT_EQ(volume->pageSize(), 10);
    EXPECT_EQ(volume->tickMarks(), TickMarks::BothEnds);
  }
  EXPECT_EQ(d.pglan.font().height, 13);
  // One button serves as both default and cancel, so Enter and Escape both give the result 1.
  EXPECT_EQ(dialog.defaultButton(), &d.Button1);
  EXPECT_EQ(dialog.cancelButton(), &d.Button1);
}

TEST_F(ConfigurationDialog, TheDefaultsAreShownAndOnlyTheDefaultAnimDelayChangesOnClosing) {
  GameOptions expected = options;
  // The dialog shows item 2 for the delay, and hiding stores 2 * 4 = 8. All other bytes must come
  // back unchanged.
  expected.animDelay = 8;
  EXPECT_EQ(showThenEnter(), 1);
  EXPECT_TRUE(d.krat.checked());
  EXPECT_TRUE(d.kur.checked());
  EXPECT_FALSE(d.bezg.checked());  // faces on
  EXPECT_EQ(d.ilani.itemIndex(), 3);    // "Dużo"
  EXPECT_EQ(d.szybani.itemIndex(), 2);  // "Średnio"
  EXPECT_EQ(d.szyb.itemIndex(), 1);     // "Średnio"
  EXPECT_EQ(d.ildz.itemIndex(), 1);     // "Mało"
  EXPECT_TRUE(d.dzwprop.checked());
  EXPECT_EQ(d.pgldz.text(), "100");
  EXPECT_EQ(d.pglan.text(), "75");
  EXPECT_TRUE(sameOptions(options, expected));
}

TEST_F(ConfigurationDialog, OpeningAndClosingRewritesEveryOptionWithItsOwnValue) {
  // Each entry uses values that survive the round trip: delays that are multiples of four, volumes
  // that are multiples of 100, and item numbers in range. They are applied on top of each other,
  // so the last one keeps the four check box options of the second.
  const std::vector<std::function<void(GameOptions&)>> settings{
      [](GameOptions& o) { o.animDelay = 8; },
      [](GameOptions& o) {
        o.highlightSquare = 0, o.bigCursor = 0, o.noFaces = 1, o.proportionalSounds = 0;
        o.extraAnimations = 0, o.ballSpeed = 0, o.animDelay = 12, o.extraAnimSounds = 3;
        o.otherVolume = -4000, o.animVolume = -2300;
      },
      [](GameOptions& o) {
        o.extraAnimations = 4, o.ballSpeed = 4, o.animDelay = 0, o.extraAnimSounds = 0;
        o.otherVolume = -100, o.animVolume = 0;
      },
  };
  int n = 0;
  for (const auto& set : settings) {
    set(options);
    // Copied after the setting is applied, so only what the dialog itself writes can make a
    // difference.
    const GameOptions before = options;
    EXPECT_EQ(showThenEnter(), 1);
    EXPECT_TRUE(sameOptions(options, before)) << "settings " << n++;
  }
}

TEST_F(ConfigurationDialog, NothingIsWrittenUntilTheDialogHides) {
  const GameOptions before = options;
  // The handlers are called directly, without a modal loop, so the options can be compared between
  // showing and hiding.
  d.FormShow();
  for (CheckBox* box : {&d.krat, &d.kur, &d.bezg, &d.dzwprop}) box->setChecked(!box->checked());
  for (RadioGroup* group : {&d.ilani, &d.szybani, &d.szyb, &d.ildz}) group->setItemIndex(0);
  d.glan.setPosition(-40);
  d.gldz.setPosition(-20);
  EXPECT_TRUE(sameOptions(options, before));
  d.FormHide();
  EXPECT_EQ(options.highlightSquare, 0);
  EXPECT_EQ(options.bigCursor, 0);
  EXPECT_EQ(options.noFaces, 1);
  EXPECT_EQ(options.proportionalSounds, 0);
  EXPECT_EQ(options.extraAnimations, 0);
  EXPECT_EQ(options.animDelay, 0);
  // The ball speed list runs against the stored value: the option is 4 less the item, so item 0
  // gives 4.
  EXPECT_EQ(options.ballSpeed, 4);
  EXPECT_EQ(options.extraAnimSounds, 0);
  EXPECT_EQ(options.animVolume, -4000);
  EXPECT_EQ(options.otherVolume, -2000);
}

TEST_F(ConfigurationDialog, TheAnimationSpeedIsAQuarterOfTheDelayAndOnlyMultiplesOfFourAreStored) {
  struct Row {
    int stored, item, saved;
  };
  // The item is the delay divided by 4, truncated and held to 0..3; the item times 4 is saved. So
  // 7 gives item 1 and saves 4, while 99 gives 24, held to 3, and saves 12.
  const Row rows[] = {{10, 2, 8}, {0, 0, 0}, {4, 1, 4}, {7, 1, 4}, {8, 2, 8}, {12, 3, 12}, {-3, 0, 0}, {-9, 0, 0}, {99, 3, 12}};
  for (const Row& row : rows) {
    options.animDelay = row.stored;
    d.FormShow();
    EXPECT_EQ(d.szybani.itemIndex(), row.item) << row.stored;
    d.FormHide();
    EXPECT_EQ(options.animDelay, row.saved) << row.stored;
  }
}

TEST_F(ConfigurationDialog, TheBallSpeedItemsStoreFourDownToZero) {
  struct Row {
    int item;
    std::uint8_t ballSpeed;
  };
  for (const Row& row : std::vector<Row>{{4, 0}, {0, 4}, {3, 1}, {2, 2}}) {
    // Speed 3 is item 1, which is not among the rows, so each click has to move the selection.
    options.ballSpeed = 3;
    clickItem(d.szyb, row.item);
    EXPECT_EQ(showThenEnter(), 1);
    EXPECT_EQ(d.szyb.itemIndex(), row.item) << d.szyb.item(row.item);
    EXPECT_EQ(options.ballSpeed, row.ballSpeed) << d.szyb.item(row.item);
  }
}

TEST_F(ConfigurationDialog, TheVolumePercentagesAreTruncatedQuartersOfTenThousand) {
  struct Row {
    int position;
    const char* text;
  };
  // The values fit 100 less two and a half per step, with the part taken off truncated: -1 takes
  // off 2 and gives 98, -3 takes off 7 and gives 93, -39 takes off 97 and gives 3.
  const Row rows[] = {{-40, "0"}, {0, "100"}, {-10, "75"}, {-1, "98"}, {-3, "93"}, {-39, "3"}, {-20, "50"}};
  d.FormShow();
  for (const Row& row : rows) {
    EXPECT_EQ(volumePercent(row.position), std::stoi(row.text)) << row.position;
    // The percentage texts must follow each move at once, as the dialog is not hidden between
    // rows.
    d.glan.setPosition(row.position);
    d.gldz.setPosition(row.position);
    EXPECT_EQ(d.pglan.text(), row.text) << row.position;
    EXPECT_EQ(d.pgldz.text(), row.text) << row.position;
  }
}

TEST_F(ConfigurationDialog, StoredValuesOutOfRangeAreShownAndStoredClamped) {
  struct Row {
    const char* name;
    std::function<void(GameOptions&)> set;
    // Returns int so that fields of different widths are compared, and printed on failure, as
    // numbers.
    std::function<int(const GameOptions&)> get;
    int expected;
  };
  // Clamping is not the only change: -1050 is in range but lies between two positions, so it comes
  // back as -1000. A check box can store only 0 or 1, which turns 7 into 1.
  const std::vector<Row> rows{
      {"otherVolume -9999", [](GameOptions& o) { o.otherVolume = -9999; }, [](const GameOptions& o) { return o.otherVolume; }, -4000},
      {"animVolume 500", [](GameOptions& o) { o.animVolume = 500; }, [](const GameOptions& o) { return o.animVolume; }, 0},
      {"animVolume -1050", [](GameOptions& o) { o.animVolume = -1050; }, [](const GameOptions& o) { return o.animVolume; }, -1000},
      {"extraAnimations 9", [](GameOptions& o) { o.extraAnimations = 9; }, [](const GameOptions& o) { return int{o.extraAnimations}; }, 4},
      {"extraAnimSounds 7", [](GameOptions& o) { o.extraAnimSounds = 7; }, [](const GameOptions& o) { return o.extraAnimSounds; }, 3},
      {"extraAnimSounds -2", [](GameOptions& o) { o.extraAnimSounds = -2; }, [](const GameOptions& o) { return o.extraAnimSounds; }, 0},
      {"ballSpeed 9", [](GameOptions& o) { o.ballSpeed = 9; }, [](const GameOptions& o) { return int{o.ballSpeed}; }, 4},
      {"highlightSquare 7", [](GameOptions& o) { o.highlightSquare = 7; }, [](const GameOptions& o) { return int{o.highlightSquare}; }, 1},
  };
  for (const Row& row : rows) {
    row.set(options);
    EXPECT_EQ(showThenEnter(), 1) << row.name;
    EXPECT_EQ(row.get(options), row.expected) << row.name;
  }
  // Only the first row touches otherVolume, and the -4000 it left is shown again by each later
  // dialog.
  EXPECT_EQ(d.pgldz.text(), "0");  // -9999 shown as the quietest position
}

TEST_F(ConfigurationDialog, EveryWayOfClosingIsOkAndAppliesTheControls) {
  for (const testing::ClosingWay& row : testing::everyWayOfClosing(host, [&] { click(d.Button1, 30, 12); })) {
    // Behind the dialog's back the options change; hiding writes what the controls show.
    bool changed = false;
    // Changes the options once, at the first flip after the dialog has read them. The flag also
    // proves that a flip took place before closing.
    host.onFlip = [&] {
      if (!changed) options.noFaces = 1, options.ballSpeed = 0, changed = true;
    };
    // Gives the game time to flip before the closing input arrives.
    host.queuePause(100);
    row.script();
    EXPECT_EQ(runModal(host, d.dialog(), form), 1) << row.name;
    // The hook refers to a variable local to this pass of the loop, so it must not outlive it.
    host.onFlip = nullptr;
    EXPECT_TRUE(changed) << row.name;
    // The controls still show the defaults, faces on and item 1 (4 - 1 = 3), and hiding puts these
    // back, so the next way of closing starts from the same options.
    EXPECT_EQ(options.noFaces, 0) << row.name;
    EXPECT_EQ(options.ballSpeed, 3) << row.name;
  }
}

TEST_F(ConfigurationDialog, ClosingReappliesThePointerOfTheMainWindow) {
  // The large cursor is on by default: the system pointer is hidden while it is drawn.
  host.setSystemPointerVisible(false);
  click(d.kur, 4, 8);
  EXPECT_EQ(showThenEnter(), 1);
  EXPECT_EQ(options.bigCursor, 0);
  EXPECT_TRUE(host.systemPointerVisible);
  // The same click again turns the large cursor back on, so both directions are covered.
  click(d.kur, 4, 8);
  EXPECT_EQ(showThenEnter(), 1);
  EXPECT_EQ(options.bigCursor, 1);
  EXPECT_FALSE(host.systemPointerVisible);
}

TEST_F(ConfigurationDialog, HidingRepaintsTheWholeScreen) {
  d.FormShow();
  // White everywhere beforehand, so a pixel that reads 0 afterwards must have been painted by
  // hiding.
  host.surface().fill(0xFFFF);
  const int flips = host.flipCount();
  d.FormHide();
  EXPECT_EQ(host.flipCount(), flips + 1);
  for (auto [x, y] : {std::pair{0, 0}, {320, 240}, {639, 479}}) EXPECT_EQ(host.surface().pixel(x, y), 0);
}

TEST_F(ConfigurationDialog, ACheckedBoxShowsItsMark) {
  // The mark's leftmost pixel: three pixels into the box, five below its top.
  for (bool on : {true, false}) {
    options.highlightSquare = on ? 1 : 0;
    d.FormShow();
    // The box is 13 pixels high and centred in the control: with a top of 8 and a height of 17 it
    // starts at 8 + 2 = 10, so the pixel read is in row 15.
    const int boxTop = d.krat.top() + (d.krat.height() - 13) / 2;
    // Both colours go through rgb565, so the comparison is made at 16-bit precision.
    EXPECT_EQ(rgb565(d.dialog().clientPixel(d.krat.left() + 3, boxTop + 5)), rgb565(on ? Rgb{0, 0, 0} : Rgb{255, 255, 255}))
        << on;
    d.FormHide();
  }
}

}  // namespace
}  // namespace tavo::testing

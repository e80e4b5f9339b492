// A message box fits in the drawing area whatever it says: long text wraps, a path too long is cut
// in its middle with "…", and text that still cannot fit is cut so that the buttons stay usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_layout.h"
#include "long_path.h"
#include "platform/headless/headless_host.h"
#include "platform/utf8.h"
#include "platform/widgets/message_box.h"

namespace tavo {
namespace {

// Every width in the TextFitting tests is measured in this font. The message box tests measure
// with the box's own font instead.
const FontSpec kBoxFont{"Tahoma", 13, false};

std::string longPath(const std::string& file = "tavo.gra") { return testing::longFolderPath() + "/" + file; }

// The number in each word makes the words differ, so a line that starts at the wrong word cannot
// compare equal. manyWords(2) gives "słowo0 słowo1 ", with the space at the end kept, and "ł"
// takes two bytes in UTF-8.
std::string manyWords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "słowo" + std::to_string(i) + " ";
  return text;
}

TEST(TextFitting, ALineLimitEndsTheLastLineWithAnEllipsis) {
  HeadlessHost host;
  TextRenderer& text = host.text();
  const std::string words = manyWords(60);
  const std::vector<std::string> all = wrapText(text, kBoxFont, words, 150);
  // With four lines or fewer the limit below would cut nothing, and the test would prove nothing.
  ASSERT_GT(all.size(), 4u);
  const std::vector<std::string> four = wrapText(text, kBoxFont, words, 150, 4);
  ASSERT_EQ(four.size(), 4u);
  // The limit may change only the last line: the three before it break exactly where the unlimited
  // wrap breaks them.
  EXPECT_EQ(std::vector<std::string>(four.begin(), four.begin() + 3), std::vector<std::string>(all.begin(), all.begin() + 3));
  EXPECT_TRUE(four[3].ends_with("…")) << four[3];
  // Without its ellipsis the fourth line must be a beginning of the uncut fourth line. Both sizes
  // count bytes, as substr does.
  EXPECT_TRUE(all[3].starts_with(four[3].substr(0, four[3].size() - kEllipsis.size()))) << four[3];
  EXPECT_LE(text.measure(kBoxFont, four[3]).width, 150);
  // Exactly as many lines as allowed: nothing is cut.
  EXPECT_EQ(wrapText(text, kBoxFont, words, 150, all.size()), all);
  // One word of 100,000 letters, or 2,000 empty lines: no more than the limit is laid out.
  EXPECT_EQ(wrapText(text, kBoxFont, std::string(100000, 'W'), 150, 5).size(), 5u);
  // Every line here is empty, so the cut last line holds the ellipsis alone.
  EXPECT_EQ(wrapText(text, kBoxFont, std::string(2000, '\n'), 150, 5).back(), "…");
}

TEST(TextFitting, AMiddleCutKeepsTheBeginningAndTheEndAsFarAsTheyFit) {
  HeadlessHost host;
  TextRenderer& text = host.text();
  // cutInMiddle knows nothing of fonts or pixels: this predicate alone tells it whether a
  // candidate is short enough.
  const auto fits300 = [&](std::string_view s) { return text.measure(kBoxFont, s).width <= 300; };
  EXPECT_EQ(cutInMiddle("/home/gracz/tavo.gra", fits300), "/home/gracz/tavo.gra");
  const std::string path = longPath();
  ASSERT_GT(utf8::count(path), 5000u);
  const std::string cut = cutInMiddle(path, fits300);
  EXPECT_TRUE(fits300(cut)) << cut;
  const std::size_t at = cut.find(kEllipsis);
  ASSERT_NE(at, std::string::npos) << cut;
  const std::string head = cut.substr(0, at), tail = cut.substr(at + kEllipsis.size());
  EXPECT_TRUE(path.starts_with(head)) << cut;
  EXPECT_TRUE(path.ends_with(tail)) << cut;
  EXPECT_TRUE(tail.ends_with("/tavo.gra")) << cut;
  EXPECT_EQ(utf8::sanitized(cut), cut) << "cut between characters, never inside one";
  // Together with fits300 this holds the width above 280 and at most 300, so a cut that drops much
  // more than it must fails.
  EXPECT_GT(text.measure(kBoxFont, cut).width, 300 - 20) << "as much as fits: " << cut;
  EXPECT_GE(tail.size(), head.size()) << "the end, which names the file, keeps the larger half: " << cut;
}

TEST(MessageBox, ALongMessageWrapsInsideTheBoxAndEndsWhereTheButtonsBegin) {
  HeadlessHost host;
  MessageBoxContent content;
  content.text = manyWords(600);
  content.buttons = {"OK"};
  MessageBox box(host.text(), content);
  // The same text wrapped with no line limit is the reference: the box must show fewer lines than
  // this, which proves that it cut the text.
  const std::vector<std::string> wrapped = wrapText(host.text(), box.font, content.text, MessageBox::kWrapWidth);
  ASSERT_GT(box.lines().size(), 3u);
  ASSERT_LT(box.lines().size(), wrapped.size());
  for (const std::string& line : box.lines())
    EXPECT_LE(host.text().measure(box.font, line).width, MessageBox::kWrapWidth) << line;
  EXPECT_EQ(box.lines().front(), wrapped.front());
  EXPECT_TRUE(box.lines().back().ends_with("…")) << box.lines().back();
  EXPECT_EQ(testing::answeredByAClickOnItsLastButton(host, box), 0);
  testing::expectInsideTheDrawingArea(box, "600 words");
  // The text fills the box down to its buttons: a line more would not have fitted.
  EXPECT_GT(box.height() + host.text().measure(box.font, "Ag").height, kSurfaceHeight);
}

TEST(MessageBox, APathTooLongIsCutInItsMiddleAndTheRestOfTheTextIsWhole) {
  HeadlessHost host;
  // Both paths share the folder and differ only in the file name, so only their ends tell them
  // apart.
  const std::string path = longPath(), aside = longPath("tavo.gra.uszkodzona");
  MessageBoxContent content;
  content.text = "Plik przerwanej gry " + path + " jest uszkodzony. Gra odłożyła go jako " + aside + ".";
  content.paths = {path, aside};
  content.buttons = {"OK"};
  MessageBox box(host.text(), content);
  // Each of the two paths may take kPathLines lines, and three more are left for the words around
  // them.
  EXPECT_LE(box.lines().size(), 3 + 2 * MessageBox::kPathLines);
  // Each path: its beginning, "…", its end with the file's name.
  const std::string shown = testing::shownWithoutSpaces(box);
  // One ellipsis is expected for each path. If the first is missing, first + 1 wraps round to 0
  // and the second search fails too, so the one assertion below covers both.
  const std::size_t first = shown.find(kEllipsis), second = shown.find(kEllipsis, first + 1);
  ASSERT_NE(second, std::string::npos) << shown;
  const std::string head = shown.substr(0, first), between = shown.substr(first + kEllipsis.size(), second - first - kEllipsis.size()),
                    last = shown.substr(second + kEllipsis.size());
  // The words between the paths, with their spaces removed as in the shown text, so it does not
  // matter where the lines wrapped.
  const std::string middle = "jestuszkodzony.Graodłożyłagojako";
  ASSERT_NE(between.find(middle), std::string::npos) << shown;
  EXPECT_TRUE(head.starts_with("Plikprzerwanejgry/home/gracz/zapisane-gry-ąęśćż-0xxx")) << shown;
  // What stands between the two ellipses is the end of the first path, then these words, then the
  // beginning of the second path.
  EXPECT_TRUE(path.ends_with(between.substr(0, between.find(middle)))) << shown;
  EXPECT_TRUE(aside.starts_with(between.substr(between.find(middle) + middle.size()))) << shown;
  EXPECT_TRUE(last.ends_with("xx/tavo.gra.uszkodzona.")) << shown;
  // The last character is the full stop that ends the sentence, not part of the path.
  EXPECT_TRUE(aside.ends_with(last.substr(0, last.size() - 1))) << shown;
  EXPECT_EQ(testing::answeredByAClickOnItsLastButton(host, box), 0);
  testing::expectInsideTheDrawingArea(box, "two long paths");

  // A path that fits is shown whole; one the text does not name changes nothing.
  content.text = "Plik przerwanej gry /home/gracz/.local/share/tavo/tavo.gra jest uszkodzony.";
  content.paths = {"/home/gracz/.local/share/tavo/tavo.gra", path};
  EXPECT_EQ(testing::shownWithoutSpaces(MessageBox(host.text(), content)), "Plikprzerwanejgry/home/gracz/.local/share/tavo/tavo.grajestuszkodzony.");
}

// What no message of the game says, but the box must still bear: the box inside the drawing area,
// and its last button hit by a click on its middle.
TEST(MessageBox, WhateverItSaysTheBoxAndItsButtonsStayInTheDrawingArea) {
  struct Case {
    const char* name;
    MessageBoxContent content;
  };
  MessageBoxContent base;
  base.icon = Picture(32, 32);
  base.icon.setPixel(5, 5, {255, 220, 0});
  std::vector<Case> cases;
  // Each case starts from a fresh copy of the base, so a change made for one never reaches the
  // next, and a case that sets no icon keeps the small one.
  const auto add = [&](const char* name, auto change) {
    MessageBoxContent content = base;
    change(content);
    cases.push_back({name, std::move(content)});
  };
  // The path is left out of paths, so the box is not told that this long run is one.
  add("a path not named as one", [](MessageBoxContent& c) { c.text = "Nie udało się wejść do folderu gry " + longPath() + "."; });
  add("one word of 100,000 letters", [](MessageBoxContent& c) { c.text = std::string(100000, 'm'); });
  add("2,000 lines", [](MessageBoxContent& c) {
    for (int i = 0; i < 2000; ++i) c.text += "wiersz " + std::to_string(i) + "\n";
  });
  add("a caption of 300 letters", [](MessageBoxContent& c) {
    c.caption = std::string(300, 'W');
    c.text = "Na pewno?";
  });
  add("three long buttons", [](MessageBoxContent& c) {
    c.text = manyWords(200);
    c.buttons = {"&Spróbuj ponownie " + std::string(40, 'x'), "&Wyjdź bez zachowania gry", "&Anuluj " + std::string(60, 'y')};
  });
  add("an icon of 500 x 500", [](MessageBoxContent& c) {
    c.icon = Picture(500, 500);
    c.text = manyWords(300);
  });
  add("malformed UTF-8", [](MessageBoxContent& c) {
    // 0xC5 opens a two-byte UTF-8 character, but no continuation byte ever follows. The path of
    // 2,000 such bytes also occurs within the text of 3,000, so looking for it meets malformed
    // text as well.
    c.text = std::string(3000, '\xC5');
    c.paths = {std::string(2000, '\xC5')};
  });
  for (Case& c : cases) {
    HeadlessHost host;
    MessageBox box(host.text(), c.content);
    // Buttons count from 0, so the last of three must answer 2. The count comes from the box
    // because most cases name no buttons.
    EXPECT_EQ(testing::answeredByAClickOnItsLastButton(host, box), box.buttonCount() - 1) << c.name;
    testing::expectInsideTheDrawingArea(box, c.name);
  }
}

}  // namespace
}  // namespace tavo

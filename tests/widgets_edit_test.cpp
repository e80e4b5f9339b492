// The edit box: typing, the editing keys, the selection by keys and mouse, the clipboard of
// the host, the length limit in characters and the filter of what may be stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/edit_box.h"
#include "platform/utf8.h"
#include "rules/cp1250.h"

namespace tavo {
namespace {

constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};

// Characters the single-byte store of player names can hold.
bool storable(char32_t cp) {
  std::string one;
  utf8::append(one, cp);
  return cp == '?' || utf8ToCp1250(one) != "?";
}

struct EditFixture : ::testing::Test {
  HeadlessHost host;
  Dialog dialog{host.text(), "Nowy rekord!", 378, 160};
  EditBox& edit = dialog.add<EditBox>(Rect{56, 88, 321, 112});
  Button& ok = dialog.add<Button>(Rect{152, 128, 227, 153}, "OK");

  EditFixture() {
    dialog.setHost(&host);
    edit.setFont({"Tahoma", 13, true});
  }
  void press(int key, KeyModifiers mods = {}) {
    dialog.key(key, mods, true);
    dialog.key(key, mods, false);
  }
  void type(const char* utf8) { dialog.textInput(utf8); }
};

TEST_F(EditFixture, GainingTheFocusByKeyboardOrCodeSelectsAllAndTypingReplacesIt) {
  edit.setText("Gość");
  dialog.setFocus(&ok);
  press(vk::kTab);
  EXPECT_EQ(edit.selectedText(), "Gość");
  type("Ł");
  type("ucja");
  EXPECT_EQ(edit.text(), "Łucja");
  dialog.setFocus(&ok);
  dialog.setFocus(&edit);
  EXPECT_EQ(edit.selectedText(), "Łucja");
  // A click places the caret instead.
  dialog.setFocus(&ok);
  dialog.mouseButton(MouseButton::Left, true, edit.left() + 4, edit.top() + 10);
  dialog.mouseButton(MouseButton::Left, false, edit.left() + 4, edit.top() + 10);
  EXPECT_EQ(dialog.focusedControl(), &edit);
  EXPECT_EQ(edit.selectedText(), "");
  EXPECT_EQ(edit.caret(), 0u);
}

TEST_F(EditFixture, EditingKeysWorkOnWholeCharacters) {
  dialog.setFocus(&edit);
  struct Step {
    int key;
    KeyModifiers mods;
    const char* typed;
    const char* text;
    const char* selected;
  };
  edit.setText("żółw");
  for (const Step& s : std::vector<Step>{{vk::kBackspace, {}, nullptr, "żół", ""},
                                         {vk::kHome, {}, nullptr, "żół", ""},
                                         {vk::kDelete, {}, nullptr, "ół", ""},
                                         {vk::kRight, kShift, nullptr, "ół", "ó"},
                                         {vk::kEnd, kShift, nullptr, "ół", "ół"},
                                         {0, {}, "ą", "ą", ""},
                                         {vk::kBackspace, {}, nullptr, "", ""},
                                         {vk::kBackspace, {}, nullptr, "", ""},
                                         {vk::kDelete, {}, nullptr, "", ""},
                                         {0, {}, "ab cd", "ab cd", ""},
                                         {vk::kLeft, {}, nullptr, "ab cd", ""},
                                         {vk::kLeft, kShift, nullptr, "ab cd", "c"},
                                         {vk::kRight, {}, nullptr, "ab cd", ""},
                                         {vk::kHome, kShift, nullptr, "ab cd", "ab c"},
                                         {vk::kLeft, {}, nullptr, "ab cd", ""},
                                         {vk::kRight, {false, true, false}, nullptr, "ab cd", ""},
                                         {vk::kEnd, {true, true, false}, nullptr, "ab cd", "cd"},
                                         {vk::kLeft, {true, true, false}, nullptr, "ab cd", ""},
                                         {vk::kLeft, {true, true, false}, nullptr, "ab cd", "ab "}}) {
    if (s.typed)
      type(s.typed);
    else
      press(s.key, s.mods);
    EXPECT_EQ(edit.text(), s.text) << "after key " << s.key << (s.typed ? s.typed : "");
    EXPECT_EQ(edit.selectedText(), s.selected) << "after key " << s.key << (s.typed ? s.typed : "");
  }
}

TEST_F(EditFixture, CopyCutAndPasteGoThroughTheHostsClipboard) {
  dialog.setFocus(&edit);
  type("Zażółć");
  press('A', kCtrl);
  press('C', kCtrl);
  EXPECT_EQ(host.clipboard, "Zażółć");
  press(vk::kHome);
  press(vk::kRight, kShift);
  press(vk::kRight, kShift);
  press('X', kCtrl);
  EXPECT_EQ(host.clipboard, "Za");
  EXPECT_EQ(edit.text(), "żółć");
  press(vk::kEnd);
  press('V', kCtrl);
  EXPECT_EQ(edit.text(), "żółćZa");
  host.clipboard = "gęślą";
  press(vk::kInsert, kShift);
  EXPECT_EQ(edit.text(), "żółćZagęślą");
  // Copying nothing leaves the clipboard alone.
  press('C', kCtrl);
  EXPECT_EQ(host.clipboard, "gęślą");
}

TEST_F(EditFixture, TheLimitCountsCharactersAndNeverCutsOne) {
  edit.setMaxLength(40);
  dialog.setFocus(&edit);
  std::string thirtyNine;
  for (int i = 0; i < 39; ++i) thirtyNine += "ą";
  edit.setText(thirtyNine);
  type("ęł");
  EXPECT_EQ(utf8::count(edit.text()), 40u);
  EXPECT_EQ(edit.text().size(), 80u);
  EXPECT_EQ(edit.text().substr(78), "ę");
  type("x");
  EXPECT_EQ(utf8::count(edit.text()), 40u);
  // A long paste fills what is left; replacing a selection frees its room first.
  press(vk::kBackspace);
  press(vk::kBackspace);
  host.clipboard = std::string(1000, 'W') + "\xC5\xBC";
  press('V', kCtrl);
  EXPECT_EQ(edit.text(), thirtyNine.substr(0, 76) + "WW");
  press('A', kCtrl);
  std::string many;
  for (int i = 0; i < 100; ++i) many += "ż";
  host.clipboard = many;
  press('V', kCtrl);
  EXPECT_EQ(edit.text(), many.substr(0, 80));
  // Setting a shorter limit cuts the text at a character boundary.
  edit.setMaxLength(3);
  EXPECT_EQ(edit.text(), "żżż");
}

TEST_F(EditFixture, CharactersTheFilterRefusesAndBadInputStayOut) {
  edit.setMaxLength(40);
  edit.setFilter(storable);
  dialog.setFocus(&edit);
  int changes = 0;
  edit.onChange = [&] { ++changes; };
  type("Łódź");
  type("中");      // not in the code page
  type("\xE2\x82");  // a cut sequence
  EXPECT_EQ(edit.text(), "Łódź");
  EXPECT_EQ(changes, 1);
  for (const std::string& clip : {std::string("a\xFF\xC3" "b\x01\tc"), std::string("de\nfg"), std::string("\r\nx")}) {
    host.clipboard = clip;
    press('V', kCtrl);
  }
  EXPECT_EQ(edit.text(), "Łódźabcde");  // malformed bytes and controls left out, one line only
  // A huge clipboard costs no more than what fits.
  host.clipboard = std::string(10'000'000, 'q');
  press('A', kCtrl);
  press('V', kCtrl);
  EXPECT_EQ(edit.text(), std::string(40, 'q'));
  // Text set by code passes the same door.
  edit.setText("Zoë 中 ok");
  EXPECT_EQ(edit.text(), "Zoë  ok");
  EXPECT_TRUE(utf8::sanitized(edit.text()) == edit.text());
}

TEST_F(EditFixture, TheMouseSelectsByPressAndDrag) {
  edit.setText("Ala ma kota");
  dialog.setFocus(&ok);
  const int y = edit.top() + 12;
  dialog.mouseButton(MouseButton::Left, true, edit.left() + 3, y);
  dialog.mouseMove(edit.right() - 4, y);
  dialog.mouseButton(MouseButton::Left, false, edit.right() - 4, y);
  EXPECT_EQ(edit.selectedText(), "Ala ma kota");
  // Shift with a key extends from the fixed end.
  press(vk::kLeft, kShift);
  EXPECT_EQ(edit.selectedText(), "Ala ma kot");
}

TEST_F(EditFixture, LongTextScrollsSoTheCaretStaysInView) {
  dialog.setFocus(&edit);
  type(std::string(40, 'W').c_str());
  EXPECT_GT(edit.scroll(), 0);
  // The caret's pixel at the end lies inside the box: the last column before the bevel is dark.
  bool caretSeen = false;
  for (int x = edit.right() - 8; x < edit.right() - 2; ++x)
    caretSeen |= rgb565(dialog.clientPixel(x, edit.top() + 12)) == rgb565(classic::kText);
  EXPECT_TRUE(caretSeen);
  press(vk::kHome);
  EXPECT_EQ(edit.scroll(), 0);
  press(vk::kEnd);
  EXPECT_GT(edit.scroll(), 0);
}

}  // namespace
}  // namespace tavo

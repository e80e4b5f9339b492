// Dialogs and message boxes shown modally over a headless game: scripted input goes to the
// dialog while the game's timers keep running behind it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/edit_box.h"
#include "platform/widgets/message_box.h"

namespace tavo {
namespace {

// The game behind the dialogs: counts what reaches it, and quits after a long while so that a
// dialog nobody answers cannot hold a test forever.
struct Game : EventSink {
  // Kept as a reference so that the frame timer can end the run of the very host that drives this
  // game.
  HeadlessHost& host;
  // Presses and releases of the mouse both add to buttons, so one click that reached the game
  // would count 2; keys and their releases are counted apart.
  int frames = 0, windowTicks = 0, keys = 0, keyReleases = 0, buttons = 0, closes = 0, moves = 0;
  explicit Game(HeadlessHost& h) : host(h) {}
  void onFrameTimer() override {
    // The quit is asked for from the 5001st frame on. A test that checks quitRequested() can
    // thereby tell a scripted answer from one forced by this limit.
    if (++frames > 5000) host.quit();
  }
  void onWindowTimer() override { ++windowTicks; }
  void onMouseMove(int, int) override { ++moves; }
  void onMouseDown(MouseButtons) override { ++buttons; }
  void onMouseUp(MouseButtons) override { ++buttons; }
  void onKeyDown(int, bool, bool) override { ++keys; }
  void onKeyUp(int, bool, bool) override { ++keyReleases; }
  void onCloseRequest() override { ++closes; }
};

Picture icon() {
  // A 32 by 32 picture in which x and y from 4 to 27 are painted, a yellow square of 24 by 24 with
  // a border of 4 left as the constructor made it.
  Picture p(32, 32);
  for (int y = 4; y < 28; ++y)
    for (int x = 4; x < 28; ++x) p.setPixel(x, y, {255, 220, 0});
  return p;
}

// Drawing-area pixel at the middle of a control of a dialog placed where runModal puts it.
std::pair<int, int> middleOf(Dialog& d, const Control& c) {
  // This moves the dialog as a side effect. The result holds only while the dialog stays where
  // runModal will put it, so it must be asked for before the clicks are queued.
  d.centreOn({0, 0, kSurfaceWidth, kSurfaceHeight});
  // A control's position counts from the client area, so the client offset is added to the
  // dialog's own. A button from 8 to 83 is 75 wide, and its middle lies 37 to the right of its
  // left edge.
  return {d.left() + d.clientLeft() + c.left() + c.width() / 2, d.top() + d.clientTop() + c.top() + c.height() / 2};
}

TEST(MessageBox, KeysAndTheCloseRequestAnswerIt) {
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&)> script;
    bool yes;
  };
  // Yes is the default and has the focus first, so Enter and Space alone give true. Tab or Right
  // moves the focus to No, after which the same keys give false; Escape and the close request also
  // give false.
  const std::vector<Case> cases{
      {"Enter", [](HeadlessHost& h) { h.queueKey(vk::kEnter); }, true},
      {"T", [](HeadlessHost& h) { h.queueKey('T'); }, true},
      {"Alt+T", [](HeadlessHost& h) { h.queueKey('T', {false, false, true}); }, true},
      {"Escape", [](HeadlessHost& h) { h.queueKey(vk::kEscape); }, false},
      {"N", [](HeadlessHost& h) { h.queueKey('N'); }, false},
      {"close", [](HeadlessHost& h) { h.queueCloseRequest(); }, false},
      {"Tab then Enter", [](HeadlessHost& h) { h.queueKey(vk::kTab); h.queueKey(vk::kEnter); }, false},
      {"Right then Space", [](HeadlessHost& h) { h.queueKey(vk::kRight); h.queueKey(vk::kSpace); }, false},
      {"Space", [](HeadlessHost& h) { h.queueKey(vk::kSpace); }, true},
      {"other keys first", [](HeadlessHost& h) {
         // The letters are turned into int because a braced list in a range-for must have one
         // element type. None of these keys may answer the box.
         for (int key : {int{'A'}, int{'Z'}, vk::kF2, vk::kHome}) h.queueKey(key);
         // This is typed text, not a press of the N key, so it must not count as No; the Enter
         // that follows still finds Yes.
         h.queueText("n");
         h.queueKey(vk::kEnter);
       }, true},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Game game(host);
    // The input has to be queued first, since askYesNo returns only when the box is done.
    c.script(host);
    EXPECT_EQ(askYesNo(host, game, "Czy chcesz przerwać obecną grę?", icon()), c.yes) << c.name;
    EXPECT_EQ(game.keys, 0) << c.name;
    EXPECT_EQ(game.closes, 0) << c.name;
    // Without this, a box ended by the game's frame limit could pass for one answered by No.
    EXPECT_FALSE(host.quitRequested()) << c.name;
  }
}

TEST(MessageBox, AClickOnNieAnswersNoAndOnTakYes) {
  for (int button : {0, 1}) {
    HeadlessHost host;
    Game game(host);
    MessageBoxContent content;
    content.text = "Czy na pewno chcesz opuścić grę?";
    content.icon = icon();
    // The box is built by hand instead of through askYesNo, because the position of its buttons is
    // needed before it runs and its answer is read afterwards.
    MessageBox box(host.text(), content);
    const auto [x, y] = middleOf(box, box.button(button));
    // A separate move, 200 to the left of the button, gives the game pointer movement to count
    // before the click.
    host.queueMouseMove(x - 200, y);
    host.queueClick(x, y);
    runModal(host, box, game);
    // The answer is the index of the button: 0 for Tak and 1 for Nie.
    EXPECT_EQ(box.answer(), button);
    EXPECT_EQ(game.buttons, 0);  // the clicks went to the box
    EXPECT_GT(game.moves, 0);    // while the game still saw the pointer move
  }
}

TEST(MessageBox, OtherCaptionsAreItsButtonsAndItIsSizedToItsContent) {
  HeadlessHost host;
  MessageBoxContent content;
  content.text = "Nie udało się zapisać ustawień w pliku tavo.kfg. Sprawdź, czy folder gry pozwala na zapis, i spróbuj "
              "ponownie albo wyjdź bez zapisu.";
  // The & marks the letter that presses the button and is not part of the caption shown, so S
  // stands for the first button and W for the second.
  content.buttons = {"&Spróbuj ponownie", "&Wyjdź bez zapisu"};
  MessageBox box(host.text(), content);
  ASSERT_EQ(box.buttonCount(), 2);
  EXPECT_EQ(box.button(0).caption(), "Spróbuj ponownie");
  EXPECT_GT(box.lines().size(), 1u);  // wrapped
  for (const std::string& line : box.lines())
    EXPECT_LE(host.text().measure(box.font, line).width, MessageBox::kWrapWidth) << line;
  // The button must be more than 8 wider than its caption, so the text cannot touch the edges.
  for (int i = 0; i < 2; ++i)
    EXPECT_GT(box.button(i).width(), host.text().measure(box.font, box.button(i).caption()).width + 8);
  EXPECT_LE(box.width(), kSurfaceWidth);
  EXPECT_GE(box.button(0).left(), MessageBox::kMargin);
  EXPECT_LE(box.button(1).right(), box.clientWidth() - MessageBox::kMargin);
  Game game(host);
  // W is the marked letter of the second caption, hence the answer 1. Enter then gives the
  // default, 0, and Escape gives 1, the second of the two buttons, just as it means No in a
  // yes-or-no box.
  host.queueKey('W');
  EXPECT_EQ(showMessageBox(host, game, content), 1);
  host.queueKey(vk::kEnter);
  EXPECT_EQ(showMessageBox(host, game, content), 0);
  host.queueKey(vk::kEscape);
  EXPECT_EQ(showMessageBox(host, game, content), 1);
}

TEST(MessageBox, WrappingKeepsWordsAndBreaksOnlyWhatCannotFit) {
  HeadlessHost host;
  const FontSpec font{"Tahoma", 13, false};
  // An empty text still gives one empty line, not an empty list.
  EXPECT_EQ(wrapText(host.text(), font, "", 100), std::vector<std::string>{""});
  EXPECT_EQ(wrapText(host.text(), font, "Jeden\nDwa", 300), (std::vector<std::string>{"Jeden", "Dwa"}));
  // Sixty W's have no space to break at and do not fit into 120, so the word itself must be cut,
  // while the short word after it stays whole.
  const std::vector<std::string> lines = wrapText(host.text(), font, std::string(60, 'W') + " ąę", 120);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(host.text().measure(font, line).width, 120);
    joined += line;
  }
  // The space is missing from the joined lines because a line break took its place; every other
  // character must survive in order.
  EXPECT_EQ(joined, std::string(60, 'W') + "ąę");
}

TEST(Modal, TheGamesTimersKeepFiringWhileADialogIsUp) {
  HeadlessHost host;
  Game game(host);
  host.setWindowTimerEnabled(true);
  Dialog dialog(host.text(), "Konfiguracja gry", 418, 322);
  Button& ok = dialog.add<Button>(Rect{8, 296, 83, 321}, "OK");
  ok.modalResult = 1;
  dialog.setDefaultButton(&ok);
  host.queueKey('X');
  // The pause holds back the rest of the script for 1000 ms of the host's clock, and the timers
  // have to fire in that time with the dialog open.
  host.queuePause(1000);
  host.queueMouseMove(10, 10);
  host.queueKey(vk::kEnter);
  const std::int64_t start = host.now();
  EXPECT_EQ(runModal(host, dialog, game), 1);
  EXPECT_GE(host.now() - start, 1000);
  // Over 1000 ms, 49 frames mean one about every 20 ms, and 9 window ticks one about every 111 ms.
  EXPECT_GE(game.frames, 49);
  EXPECT_GE(game.windowTicks, 9);
  EXPECT_EQ(game.keys, 0);
  // Enter adds no release to this count by the time runModal returns.
  EXPECT_EQ(game.keyReleases, 1);  // X's release: the game learns of keys let go
  EXPECT_EQ(game.moves, 1);
  EXPECT_FALSE(dialog.shown());
}

TEST(Modal, TheCloseRequestPressesCancelElseTheDefaultButton) {
  HeadlessHost host;
  Game game(host);
  Dialog dialog(host.text(), "Nowy rekord!", 378, 160);
  EditBox& name = dialog.add<EditBox>(Rect{56, 88, 321, 112}, "Gość");
  Button& ok = dialog.add<Button>(Rect{152, 128, 227, 153}, "OK");
  int okClicks = 0, shows = 0, closes = 0;
  // The button has no modalResult, so a result of 5 can come only from this handler. It shows that
  // the close request pressed the button and did not just shut the dialog.
  ok.onClick = [&] {
    ++okClicks;
    dialog.close(5);
  };
  dialog.setDefaultButton(&ok);
  dialog.onShow = [&] { ++shows; };
  // The dialog must already count as hidden when onClose runs, so a handler may rely on shown()
  // being false.
  dialog.onClose = [&] {
    ++closes;
    EXPECT_FALSE(dialog.shown());
  };
  host.queueText("Ola");
  host.queueCloseRequest();
  EXPECT_EQ(runModal(host, dialog, game), 5);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(name.text(), "Ola");  // the offered name was selected and typed over
  EXPECT_EQ(game.closes, 0);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
  // Shown again: the edit box has the focus once more with its text selected.
  host.queueText("Ela");
  host.queueKey(vk::kEnter);
  // Enter is typed while the edit box has the focus and still presses the default button, which
  // brings okClicks to 2.
  runModal(host, dialog, game);
  EXPECT_EQ(name.text(), "Ela");
  EXPECT_EQ(okClicks, 2);
}

TEST(Modal, ThePointerOverTheDialogIsTheArrowAndTheGameCanAsk) {
  HeadlessHost host;
  Game game(host);
  host.setSystemPointerVisible(false);  // the game draws its own pointer
  Dialog dialog(host.text(), "Ustawienia gry", 406, 406);
  Button& ok = dialog.add<Button>(Rect{8, 377, 83, 402}, "OK");
  ok.modalResult = 1;
  std::vector<bool> over, arrow;
  // The preview serves as a probe: each queued Q records the pointer's state at that point of the
  // script. Returning true uses the key up, while false lets other keys go on to the dialog.
  dialog.onKeyPreview = [&](int key, KeyModifiers) {
    if (key != 'Q') return false;
    over.push_back(host.pointerOverOverlay());
    arrow.push_back(host.arrowPointerShown());
    return true;
  };
  const auto [x, y] = middleOf(dialog, ok);
  host.queueMouseMove(x, y);
  host.queueKey('Q');
  // The dialog is 406 wide and centred in the picture, so (5, 5) lies off it and the second Q
  // records false for both values.
  host.queueMouseMove(5, 5);
  host.queueKey('Q');
  host.queueClick(x, y);
  runModal(host, dialog, game);
  EXPECT_EQ(over, (std::vector<bool>{true, false}));
  EXPECT_EQ(arrow, (std::vector<bool>{true, false}));
  EXPECT_EQ(dialog.result(), 1);
}

TEST(Modal, AMessageBoxOverADialogTakesTheInputUntilAnswered) {
  HeadlessHost host;
  Game game(host);
  Dialog dialog(host.text(), "Ustawienia gry", 406, 406);
  Button& ask = dialog.add<Button>(Rect{100, 377, 175, 402}, "&Pytaj");
  Button& ok = dialog.add<Button>(Rect{8, 377, 83, 402}, "&OK");
  ok.modalResult = 1;
  dialog.setDefaultButton(&ok);
  std::vector<bool> answers;
  // The box runs its own modal loop inside the click handler, nested in the dialog's runModal, and
  // takes keys from the same queue until it is answered.
  ask.onClick = [&] { answers.push_back(askYesNo(host, game, "Na pewno?", {})); };
  host.queueKey('P');
  host.queueKey('N');  // answers the box, not the dialog's buttons
  host.queueKey('P');
  // If this Enter went to the dialog, it would press the default OK and end runModal with only one
  // answer recorded.
  host.queueKey(vk::kEnter);  // the box's Tak
  host.queueKey('O');         // then the dialog's OK
  EXPECT_EQ(runModal(host, dialog, game), 1);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// A key held down after it answered a box repeats into nothing: the game sees it again only when
// it is pressed anew.
TEST(Modal, AKeyThatAnsweredABoxDoesNotRepeatIntoTheGame) {
  for (int key : {int{vk::kEnter}, int{'N'}, int{vk::kEscape}}) {
    HeadlessHost host;
    Game game(host);
    // Only the press is queued, without a release, so the key counts as held through everything up
    // to queueKeyUp.
    host.queueKeyDown(key);
    for (int i = 0; i < 3; ++i) host.queueKeyDown(key);  // the keyboard repeating it
    askYesNo(host, game, "Na pewno?", {});
    // The box took the first press. This run hands the three repeats left in the queue to the
    // game's loop, and none may be counted.
    host.run(game, [&] { return host.queuedInput() == 0; });
    EXPECT_EQ(game.keys, 0) << key;
    // The release ends the hold, so the next press is a new one. The game then counts 1 release
    // and 2 presses, the new one and its repeat.
    host.queueKeyUp(key);
    host.queueKeyDown(key);
    host.queueKeyDown(key);  // a repeat of a press the game took reaches it
    host.run(game, [&] { return host.queuedInput() == 0; });
    EXPECT_EQ(game.keyReleases, 1) << key;
    EXPECT_EQ(game.keys, 2) << key;
  }
}

}  // namespace
}  // namespace tavo

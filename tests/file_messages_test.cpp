// Every message of the game that names a file, in a folder whose path is about 5,000 characters
// long, shown as the game shows it: the box and its buttons inside the drawing area, each path's
// beginning and its file's name on the screen, and a click on the last button answering it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "long_path.h"
#include "platform/widgets/message_box.h"
#include "shell/file_messages.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::HeadlessGame;

TEST(FileMessages, EveryOneNamingAVeryLongPathFitsInTheWindow) {
  const std::filesystem::path folder = testing::longFolderPath();
  const std::filesystem::path kfg = folder / "tavo.kfg", gra = folder / "tavo.gra";
  struct Case {
    const char* name;
    FileMessage message;
    const char* leaveWithout;  // the retry box's second button; none: a notice with OK
  };
  const Case cases[] = {
      {"settings unreadable", keptSettingsNotice(SettingsFileState::Unreadable, kfg), nullptr},
      {"settings read-only", keptSettingsNotice(SettingsFileState::ReadOnly, kfg), nullptr},
      {"settings no regular file", keptSettingsNotice(SettingsFileState::NotRegular, kfg), nullptr},
      {"settings not written: disk full", settingsNotWritten(kfg, ENOSPC), "&Wyjdź bez zapisu"},
      {"settings not written: the system's words", settingsNotWritten(kfg, ETXTBSY), "&Wyjdź bez zapisu"},
      {"kept game damaged, set aside", notContinuedNotice(KeptGameFound::Damaged, gra, true), nullptr},
      {"kept game damaged, left", notContinuedNotice(KeptGameFound::Damaged, gra, false), nullptr},
      {"kept game unreadable, set aside", notContinuedNotice(KeptGameFound::Unreadable, gra, true), nullptr},
      {"kept game unreadable, left", notContinuedNotice(KeptGameFound::Unreadable, gra, false), nullptr},
      {"kept game no regular file", notContinuedNotice(KeptGameFound::NotRegular, gra, false), nullptr},
      {"kept game not written", keptGameNotWritten(gra, EACCES), "&Wyjdź bez zachowania gry"},
      {"help shown nowhere", helpShownNowhere(folder / "pomoc.html"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.message.paths.empty());
    HeadlessGame g;
    std::vector<std::string> shown;
    g.form.showMessage = [&](const MessageBoxContent& content) {
      MessageBox box(g.host.text(), content);
      const int answer = testing::answeredByAClickOnItsLastButton(g.host, box);
      testing::expectInsideTheDrawingArea(box, c.name);
      shown.push_back(testing::shownWithoutSpaces(box));
      return answer;
    };
    if (c.leaveWithout)
      EXPECT_FALSE(g.form.retryWriteAtExit(c.message, c.leaveWithout)) << "the click on leaving without";
    else
      g.form.tellNotice(c.message);
    ASSERT_EQ(shown.size(), 1u) << "answered by the click";
    std::size_t from = 0;
    for (const std::string& path : c.message.paths) {
      ASSERT_NE(c.message.text.find(path), std::string::npos) << "named in the text: " << path;
      // The folders' beginning, "…", and the end with the file's name, in the text's order.
      const std::size_t head = shown[0].find("/home/gracz/zapisane-gry-ąęśćż-0", from);
      const std::size_t cut = shown[0].find(kEllipsis, head);
      const std::size_t tail = shown[0].find("x/" + std::filesystem::path(path).filename().string(), cut);
      EXPECT_NE(tail, std::string::npos) << shown[0];
      from = tail;
    }
  }
}

}  // namespace
}  // namespace tavo

// When and what the game writes to tavo.kfg: two games in one folder keep each other's best
// scores, whichever closes first, and whatever another writer does meanwhile; every change
// reaches the file at once, and so does what the game holds when the display goes away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/waiting_copy.h"
#include "platform/widgets/message_box.h"

#include "rules/best_scores.h"
#include "rules/settings_file.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::TempDir;

// A game in a folder another game may share; dialogs close at once, the name dialog with `name`.
struct FolderGame {
  HeadlessHost host;
  TForm1 form;

  FolderGame(const std::filesystem::path& folder, const std::string& name) : form(host, folder) {
    form.loadSettings();
    form.answerDialogsAtOnce(name);
  }
  // A game that ends with `score` points, entered in the list of the current type.
  void record(std::int32_t score) { record(form, score); }
  static void record(TForm1& form, std::int32_t score) {
    form.nowa_gra();
    form.game.scoring.score = score;
    form.zakonczenie_gry();
  }
  void close() { form.FormClose(); }
};

// The names in the file's list of lines with their points, best first.
std::string fileList(const std::filesystem::path& folder) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  loadSettings(folder / kSettingsFileName, o, p, r);
  std::string list;
  for (const BestScoreEntry& e : p[0].bestScores)
    if (e.name.bytes() != "ROX") list += std::string(e.name.bytes()) + " " + std::to_string(e.points) + ";";
  return list;
}

std::string filePlayerName(const std::filesystem::path& folder) {
  GameOptions o;
  ProfilePair p;
  Random r(1);
  loadSettings(folder / kSettingsFileName, o, p, r);
  return std::string(o.playerName.bytes());
}

TEST(SettingsSaving, TwoGamesInOneFolderKeepBothRecordsWhicheverClosesFirst) {
  for (const bool annaFirst : {true, false}) {
    SCOPED_TRACE(annaFirst ? "Anna closes first" : "Bartek closes first");
    TempDir dir;
    {
      FolderGame earlier(dir.path(), "Ewa");  // a folder with a file and a record in it
      earlier.record(7000);
      earlier.close();
    }
    FolderGame anna(dir.path(), "Anna"), bartek(dir.path(), "Bartek");
    anna.record(9000);
    bartek.record(8000);
    bartek.record(6000);
    (annaFirst ? anna : bartek).close();
    (annaFirst ? bartek : anna).close();
    EXPECT_EQ(fileList(dir.path()), "Anna 9000;Bartek 8000;Ewa 7000;Bartek 6000;");
    EXPECT_EQ(filePlayerName(dir.path()), annaFirst ? "Bartek" : "Anna");  // the options of the last to write
  }
}

// Another writer of the folder (a game of another build, say) that has read and merged the file
// under the lock and is stopped before its rename; its own record is "Drugi 4000".
pid_t stoppedWriter(const std::filesystem::path& folder) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    const std::filesystem::path file = folder / kSettingsFileName;
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(file, o, p, r);
    ShortString40 name;
    name.assign("Drugi");
    enterBestScore(p[0], name, 4000);
    const FolderLock lock = testing::heldFolderLock(folder);
    mergeBestScoresOf(file, p);
    ::raise(SIGSTOP);
    std::_Exit(saveSettings(file, o, p) ? 0 : 1);
  }
  int status = 0;
  if (writer < 0 || ::waitpid(writer, &status, WUNTRACED) != writer || !WIFSTOPPED(status)) return -1;
  return writer;
}

std::size_t waitingCopiesIn(const std::filesystem::path& folder) {
  return waitingCopiesOf(folder / kSettingsFileName, kSettingsFileSize).size();
}

// The record of a game that quits while another writer holds the lock is in the file in the
// end: at once when the writer lets the lock go while the game waits at its exit, else from the
// copy the game leaves waiting, at the next start.
TEST(SettingsSaving, ARecordMadeWhileAnotherWriterIsStoppedUnderTheLockReachesTheFile) {
  for (const bool resumedInTime : {true, false}) {
    SCOPED_TRACE(resumedInTime ? "resumed while the game waits at its exit" : "resumed after the game has left");
    TempDir dir;
    {
      FolderGame earlier(dir.path(), "Ewa");
      earlier.record(2983);
      earlier.close();
    }
    const pid_t writer = stoppedWriter(dir.path());
    ASSERT_GT(writer, 0);
    std::vector<std::string> told;
    {
      FolderGame first(dir.path(), "Pierwszy");
      first.form.exitFileWait = resumedInTime ? std::chrono::milliseconds(30000) : std::chrono::milliseconds(300);
      first.form.showMessage = [&](const MessageBoxContent& box) {
        told.push_back(box.text);
        return 0;
      };
      first.record(5'000'000);
      std::thread resume;
      if (resumedInTime)
        resume = std::thread([&] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!first.form.filesWaitForLock() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          ::kill(writer, SIGCONT);
        });
      first.close();
      if (resume.joinable()) resume.join();
    }
    ::kill(writer, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (resumedInTime) {
      EXPECT_EQ(told, std::vector<std::string>{});
    } else {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find("zbyt długo nie pozwalał zapisać pliku"), std::string::npos) << told[0];
      EXPECT_EQ(fileList(dir.path()), "Drugi 4000;Ewa 2983;") << "the writer's rename put its copy over the file";
      ASSERT_EQ(waitingCopiesIn(dir.path()), 1u);
      FolderGame next(dir.path(), "Ktoś");  // the next start takes the copy in
      ASSERT_TRUE(next.form.waitForFiles(std::chrono::seconds(10)));
    }
    EXPECT_EQ(fileList(dir.path()), "Pierwszy 5000000;Drugi 4000;Ewa 2983;");
    EXPECT_EQ(waitingCopiesIn(dir.path()), 0u);
  }
}

// A started game in a folder of its own with no settings file yet.
struct StartedGame : testing::HeadlessGame {
  StartedGame() {
    host.largestZoom = 3;
    form.start();
  }
  void key(int code, bool ctrl = false) { form.onKeyDown(code, ctrl, false); }
  std::filesystem::path file() const { return dir.path() / kSettingsFileName; }
  // The file holds what the game holds.
  bool fileIsCurrent() const {
    return readFileBytes(file(), 10000) == settingsBytes(form.options, form.storedProfiles);
  }
};

TEST(SettingsSaving, EveryChangeIsWrittenAtOnce) {
  struct Case {
    const char* name;
    std::function<void(StartedGame&)> change;
  } const cases[] = {
      {"a record", [](StartedGame& g) { FolderGame::record(g.form, 5000); }},
      {"the game settings (F5)", [](StartedGame& g) { g.key(vk::kF5); }},
      {"the configuration (F6)", [](StartedGame& g) { g.key(vk::kF6); }},
      {"sounds (Ctrl+S)", [](StartedGame& g) { g.key('S', true); }},
      {"full screen (F4)", [](StartedGame& g) { g.key(vk::kF4); }},
      {"colour symbols (Ctrl+K)", [](StartedGame& g) { g.key('K', true); }},
      {"a larger zoom", [](StartedGame& g) { g.key(vk::kAdd, true); }},
      {"a smaller zoom", [](StartedGame& g) {
         g.host.setZoom(2);
         g.key(vk::kSubtract, true);
       }},
      {"the display gone", [](StartedGame& g) { g.host.loseDisplay(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedGame g;
    ASSERT_FALSE(std::filesystem::exists(g.file())) << "the start writes nothing";
    c.change(g);
    ASSERT_TRUE(g.form.waitForFiles(std::chrono::seconds(10)));
    EXPECT_EQ(std::filesystem::file_size(g.file()), kSettingsFileSize);
    EXPECT_TRUE(g.fileIsCurrent());
  }
}

TEST(SettingsSaving, TheRecordIsInTheFileBeforeTheGameEnds) {
  StartedGame g;
  FolderGame::record(g.form, 5000);
  ASSERT_TRUE(g.form.waitForFiles(std::chrono::seconds(10)));
  EXPECT_EQ(fileList(g.dir.path()), "Gracz 5000;");
}

TEST(SettingsSaving, TheFileKeepsTheSoundChoiceTheDeviceCouldNotFollow) {
  struct Case {
    const char* name;
    std::uint8_t stored;
    bool device;
    bool toggled;  // Ctrl+S once after the start
    bool silentAfter;
    std::uint8_t written;
  } const cases[] = {
      {"no device keeps the stored on", 1, false, false, true, 1},
      {"no device keeps the stored byte", 2, false, false, true, 2},
      {"no device keeps the stored off", 0, false, false, true, 0},
      {"no device: the player's on is kept", 0, false, true, true, 1},
      {"no device: Ctrl+S in the silence asks for sound again", 1, false, true, true, 1},
      {"a device: the player turns it off", 1, true, true, true, 0},
      {"a device: the player turns it on", 0, true, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    {
      GameOptions o;
      ProfilePair p;
      Random r(1);
      setDefaults(o, p, r);
      o.soundOn = c.stored;
      ASSERT_TRUE(saveSettings(dir.path() / kSettingsFileName, o, p));
    }
    HeadlessHost host;
    host.recordedAudio().available = c.device;
    TForm1 form(host, dir.path());
    form.answerDialogsAtOnce();
    form.start();
    if (c.toggled) form.onKeyDown('S', true, false);
    EXPECT_EQ(form.soundIsOn(), !c.silentAfter);
    EXPECT_EQ(form.options.soundOn != 0, !c.silentAfter);  // what the plays go by
    form.FormClose();
    GameOptions o;
    ProfilePair p;
    Random r(1);
    loadSettings(dir.path() / kSettingsFileName, o, p, r);
    EXPECT_EQ(o.soundOn, c.written);
  }
}

TEST(SettingsSaving, AFileTheGameWillNotReplaceIsToldAtTheStartAndAtExit) {
  using std::filesystem::perms;
  struct Case {
    const char* name;
    perms permissions;
    const char* says;
  } const cases[] = {
      {"unreadable", perms::none, "Nie udało się odczytać pliku ustawień"},
      {"read-only", perms::owner_read | perms::group_read | perms::others_read, "jest tylko do odczytu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const auto file = dir.path() / kSettingsFileName;
    ASSERT_TRUE(testing::saveDefaultSettings(file));
    const auto before = readFileBytes(file, 10000);
    std::filesystem::permissions(file, c.permissions);
    std::filesystem::permissions(dir.path(), perms::all);  // the ordinary user works in it
    EXPECT_TRUE(testing::asOrdinaryUser([&] {
      HeadlessHost host;
      TForm1 form(host, dir.path());
      form.answerDialogsAtOnce();
      std::vector<MessageBoxContent> told;
      form.showMessage = [&](const MessageBoxContent& content) {
        told.push_back(content);
        return 0;
      };
      form.start();
      const bool atStart = told.size() == 1 && told[0].text.find(c.says) != std::string::npos &&
                           told[0].text.find(file.string()) != std::string::npos &&
                           told[0].buttons == std::vector<std::string>{"OK"};
      FolderGame::record(form, 9000);
      form.onKeyDown(vk::kF10, false, false);  // Tak, then the same again at exit
      return atStart && told.size() == 3 && told[2].text == told[0].text;
    }));
    std::filesystem::permissions(file, perms::owner_read);
    EXPECT_EQ(readFileBytes(file, 10000), before);
  }
}

}  // namespace
}  // namespace tavo

// When and what the game writes to tavo.kfg: two games in one folder keep each other's best
// scores, whichever closes first.
#include <gtest/gtest.h>

#include <string>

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
  void record(std::int32_t score) {
    form.nowa_gra();
    form.scoring.score = score;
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

}  // namespace
}  // namespace tavo

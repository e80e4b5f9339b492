// The help's document opener: found only in the folders given, never through PATH; started with
// its one argument, without a shell, in the root folder, with a PATH of absolute folders only, and
// left with no child to reap; every file the game holds open is closed for it.
#include "platform/document_opener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::TempDir;

void writeScript(const std::filesystem::path& path, const std::string& body, std::filesystem::perms perms) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  std::filesystem::permissions(path, perms);
}

constexpr auto kExecutable = std::filesystem::perms::owner_all;

// The font files this process holds open.
std::vector<std::string> openFontFiles() {
  std::vector<std::string> fonts;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    for (const char* kind : {".ttf", ".otf", ".ttc", ".pfb"})
      if (!error && target.ends_with(kind)) fonts.push_back(target);
  }
  return fonts;
}

TEST(DocumentOpener, IsFoundOnlyAsAnExecutableFileInTheFoldersGiven) {
  TempDir dir;
  const auto folder = [&](const char* name) {
    std::filesystem::create_directories(dir.path() / name);
    return dir.path() / name;
  };
  writeScript(folder("plain") / "xdg-open", "", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(folder("dir") / "xdg-open");
  writeScript(folder("good") / "xdg-open", "", kExecutable);
  writeScript(folder("later") / "xdg-open", "", kExecutable);
  const std::string none = (dir.path() / "none").string(), plain = (dir.path() / "plain").string(),
                    inDir = (dir.path() / "dir").string(), good = (dir.path() / "good").string(),
                    later = (dir.path() / "later").string();
  struct Case {
    std::vector<const char*> folders;
    std::filesystem::path found;
  } const cases[] = {
      {{none.c_str(), plain.c_str(), inDir.c_str()}, {}},
      {{plain.c_str(), good.c_str(), later.c_str()}, dir.path() / "good" / "xdg-open"},
      {{later.c_str(), good.c_str()}, dir.path() / "later" / "xdg-open"},
      {{}, {}},
  };
  // An opener in the working folder, reached by an empty PATH entry, is never found.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (good + ":").c_str(), 1);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path() / "good");
  for (const Case& c : cases) EXPECT_EQ(findDocumentOpener(c.folders), c.found);
  std::filesystem::current_path(cwd);
  ::setenv("PATH", oldPath.c_str(), 1);
}

// What xdg-mime names as the program for a type: its answer without the line's end, an empty
// answer where none is set, nothing known without xdg-mime, and a tool that hangs is not waited
// for long.
TEST(DocumentOpener, TheDefaultViewerIsWhatXdgMimeNames) {
  struct Case {
    const char* name;
    const char* script;  // empty: no xdg-mime in the folder
    std::optional<std::string> viewer;
  } const cases[] = {
      {"set", "[ \"$*\" = \"query default text/html\" ] && echo firefox-esr.desktop\n", "firefox-esr.desktop"},
      {"none set", "exit 0\n", ""},
      {"hangs after its answer", "echo viewer.desktop; exec sleep 30\n", "viewer.desktop"},
      {"no xdg-mime", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (*c.script) writeScript(dir.path() / "xdg-mime", c.script, kExecutable);
    const std::string folder = dir.path().string();
    const char* const folders[] = {folder.c_str()};
    EXPECT_EQ(defaultViewerFor("text/html", folders), c.viewer);
  }
}

TEST(DocumentOpener, FileUrlsAreAbsoluteAndPercentEncoded) {
  EXPECT_EQ(fileUrl("/usr/share/tavo/pomoc.html"), "file:///usr/share/tavo/pomoc.html");
  EXPECT_EQ(fileUrl("/a b/$(x);ą"), "file:///a%20b/%24%28x%29%3B%C4%85");
  EXPECT_EQ(fileUrl("rel.html"), "file://" + (std::filesystem::current_path() / "rel.html").string());
}

// The text a file gets within a generous wait; empty when it never came.
std::string awaitFile(const std::filesystem::path& path) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("end\n") != std::string::npos) return text.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(DocumentOpener, StartsWithItsArgumentAsItIsInTheRootFolderAndLeavesNoChild) {
  TempDir dir;
  const auto opener = dir.path() / "xdg-open";
  const auto report = dir.path() / "report";
  writeScript(opener,
              "{ printf '%s\\n' \"$#\" \"$1\" \"$(pwd)\" \"$PATH\"; for f in /proc/$$/fd/*; do readlink \"$f\"; done | "
              "tr '\\n' ' '; echo; echo end; } > '" + report.string() + "'\n",
              kExecutable);
  // A font held open by the game is closed for the opener.
  const auto text = makeTextRenderer();
  text->measure({"Arial", 13, false}, "Tavo");
  const std::vector<std::string> fonts = openFontFiles();
  ASSERT_FALSE(fonts.empty()) << "the renderer holds its font file open";
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", "relative::/usr/bin::/bin:", 1);
  const std::string argument = "file:///a b/$(touch hacked);`x`";
  const bool started = startOpener(opener, argument);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child is left to reap";
  std::istringstream lines(awaitFile(report));
  std::string count, got, cwd, path, fds;
  std::getline(lines, count);
  std::getline(lines, got);
  std::getline(lines, cwd);
  std::getline(lines, path);
  std::getline(lines, fds);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(got, argument);
  EXPECT_EQ(cwd, "/");
  EXPECT_EQ(path, "/usr/bin:/bin");
  EXPECT_FALSE(std::filesystem::exists("hacked"));
  for (const std::string& font : fonts) EXPECT_EQ(fds.find(font), std::string::npos) << fds;
}

TEST(DocumentOpener, AnOpenerThatCannotRunIsNotStarted) {
  TempDir dir;
  writeScript(dir.path() / "not-executable", "", std::filesystem::perms::owner_read);
  EXPECT_FALSE(startOpener(dir.path() / "missing", "x"));
  EXPECT_FALSE(startOpener(dir.path() / "not-executable", "x"));
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace tavo

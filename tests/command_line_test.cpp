// The program's command line, run as a player runs it: a copy of the game outside the build tree
// (so it plays in its XDG home unless told --here), started in an empty folder with a home of its
// own, on SDL's dummy display (a window in memory), so that a game that starts writes its files
// as on a desktop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

extern char** environ;

namespace tavo {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

constexpr int kStarts = -1;  // the game starts: it runs until the test ends it

struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;                    // the exit status, or kStarts
  std::string out;               // standard output begins with it
  std::string err;               // standard error holds it
  std::set<std::string> written;  // what is found afterwards in the current folder and the home
  bool outputFull = false;       // standard output is /dev/full
};

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What `folder` holds, as paths below `root`.
std::set<std::string> entries(const std::filesystem::path& root, const std::filesystem::path& folder) {
  std::set<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    found.insert(entry.path().lexically_relative(root).string());
  return found;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.path() / "bin");
    std::filesystem::create_directories(work());
    std::filesystem::create_directories(home());
    std::filesystem::copy_file(TAVO_GAME_BINARY, program());
  }
  std::filesystem::path program() const { return root_.path() / "bin" / "tavo"; }
  std::filesystem::path work() const { return root_.path() / "work"; }
  std::filesystem::path home() const { return root_.path() / "home"; }
  std::set<std::string> written() const {
    std::set<std::string> all = entries(root_.path(), work());
    all.merge(entries(root_.path(), home()));
    return all;
  }

  // Runs the case and returns its status: the exit status, kStarts for a game that was still
  // running once its files appeared (it is then asked to end, and must end with status 0), or
  // 1000 + the signal that ended it.
  int run(const Case& c) {
    // The test's environment (the sanitizers' options pass on) without a display or a home.
    const auto replaced = [](const std::string& entry) {
      for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "HOME=",
                               "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="})
        if (entry.rfind(name, 0) == 0) return true;
      return false;
    };
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v)
      if (!replaced(*v)) env.push_back(*v);
    env.push_back("HOME=" + home().string());
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args{program().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string out = (root_.path() / "out").string(), err = (root_.path() / "err").string();
    std::filesystem::remove(out);

    const pid_t child = ::fork();
    if (child == 0) {
      const int o = ::open(c.outputFull ? "/dev/full" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(work().c_str()) != 0) std::_Exit(126);
      ::execve(argv[0], argv.data(), envp.data());
      std::_Exit(127);
    }
    if (child < 0) return 127;
    int status = 0;
    bool started = false;
    // Ends by itself, or starts: its files appear. A start that is expected is let write its
    // whole colour cache (the last file of its start) before it is asked to end.
    const std::filesystem::path lastOfStart = work() / "dane" / "k9.dat";
    for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;) {
      if (::waitpid(child, &status, WNOHANG) == child) break;
      if (!started && !written().empty() && (c.status != kStarts || std::filesystem::exists(lastOfStart))) {
        started = true;
        ::kill(child, SIGTERM);
        until = std::chrono::steady_clock::now() + 30s;
      }
      std::this_thread::sleep_for(10ms);
    }
    if (::waitpid(child, &status, WNOHANG) == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    out_ = contents(out);
    err_ = contents(err);
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    if (started) return WEXITSTATUS(status) == 0 ? kStarts : WEXITSTATUS(status);
    return WEXITSTATUS(status);
  }

  TempDir root_;
  std::string out_, err_;
};

const std::string kUsage = "Usage: tavo [--here] [--help] [--version]\n";

TEST_F(CommandLine, EachCommandLineEndsWithItsStatusAndWritesOnlyWhatItShould) {
  const std::vector<Case> cases = {
      {"--help", {"--help"}, 0, "Usage: tavo [--here]\n", "", {}},
      {"--version", {"--version"}, 0, "tavo " TAVO_VERSION "\n", "", {}},
      {"--help and --version", {"--help", "--version"}, 0, "Usage: tavo [--here]\n", "", {}},
      {"--help into a full device", {"--help"}, 1, "", "tavo: cannot write to standard output: No space left", {}, true},
      {"--version into a full device", {"--version"}, 1, "", "tavo: cannot write to standard output: No space left", {}, true},
      {"an unknown option", {"--bogus"}, 2, "", "tavo: unrecognized option '--bogus'\n" + kUsage, {}},
      {"an unknown option before --help", {"--bogus", "--help"}, 2, "", "unrecognized option '--bogus'", {}},
      {"an unknown option after --help", {"--help", "--bogus"}, 2, "", "unrecognized option '--bogus'", {}},
      {"a short option", {"-h"}, 2, "", "tavo: invalid option -- 'h'\n" + kUsage, {}},
      {"a lone dash", {"-"}, 2, "", "tavo: unexpected argument '-'\n" + kUsage, {}},
      {"a stray argument", {"tavo.kfg"}, 2, "", "tavo: unexpected argument 'tavo.kfg'\n" + kUsage, {}},
      {"a stray argument after --", {"--", "x"}, 2, "", "unexpected argument 'x'", {}},
      {"a stray argument after --here", {"--here", "x"}, 2, "", "unexpected argument 'x'", {}},
      {"an option given a value", {"--here=yes"}, 2, "", "option '--here' doesn't allow an argument", {}},
      {"an ambiguous abbreviation", {"--he"}, 2, "", "option '--he' is ambiguous", {}},
      {"100,000 arguments", std::vector<std::string>(100000, "x"), 2, "", "unexpected argument 'x'\n" + kUsage, {}},
      {"--here", {"--here"}, kStarts, "", "", {"work/dane", "work/tavo.kfg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(work());
    std::filesystem::remove_all(home());
    std::filesystem::create_directories(work());
    std::filesystem::create_directories(home());
    EXPECT_EQ(run(c), c.status) << "stderr: " << err_;
    EXPECT_EQ(out_.substr(0, c.out.size()), c.out);
    if (c.out.empty()) {
      EXPECT_EQ(out_, "");
    }
    EXPECT_NE(err_.find(c.err), std::string::npos) << "stderr: " << err_;
    if (c.err.empty()) {
      EXPECT_EQ(err_, "");
    }
    EXPECT_EQ(written(), c.written);
  }
}

}  // namespace
}  // namespace tavo

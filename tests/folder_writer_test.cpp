// The writes' thread of a folder: it never keeps its poster waiting, waits while another process
// holds the folder's lock and runs the jobs once it is let go, each under the lock; only the
// newest job of a file is run, and what has not begun can be taken back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/folder_writer.h"
#include "test_support.h"

namespace tavo {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

// A job that notes its name in `ran` and whether the folder's lock was free to others meanwhile.
FolderWriter::Job noting(const std::filesystem::path& folder, std::vector<std::string>& ran, std::string name,
                         std::atomic<int>& unlocked) {
  return [&ran, &unlocked, folder, name = std::move(name)](int lockError) -> FolderWriter::Completion {
    if (lockError == 0 && FolderLock(folder).held()) ++unlocked;
    return [&ran, name] { ran.push_back(name); };
  };
}

TEST(FolderWriter, JobsWaitForAnotherHolderOfTheLockAndRunUnderItWhenItLetsGo) {
  TempDir dir;
  FolderWriter writer(dir.path());
  std::vector<std::string> ran;
  std::atomic<int> unlocked = 0;
  {
    const FolderLock held = testing::heldFolderLock(dir.path());
    const auto posted = std::chrono::steady_clock::now();
    writer.post("settings", noting(dir.path(), ran, "settings 1", unlocked));
    writer.post("kept", noting(dir.path(), ran, "kept", unlocked));
    writer.post("settings", noting(dir.path(), ran, "settings 2", unlocked));
    EXPECT_LT(std::chrono::steady_clock::now() - posted, 100ms) << "posting never waits";
    EXPECT_FALSE(writer.finish(std::chrono::steady_clock::now() + 200ms));
    EXPECT_TRUE(writer.waitingForLock());
  }
  ASSERT_TRUE(writer.finish(std::chrono::steady_clock::now() + 10s));
  EXPECT_FALSE(writer.waitingForLock());
  writer.deliver();
  EXPECT_EQ(ran, (std::vector<std::string>{"settings 2", "kept"})) << "the newer job of a key took the older's place";
  EXPECT_EQ(unlocked, 0) << "every job ran with the lock held";
}

TEST(FolderWriter, WhatHasNotBegunIsTakenBackAndAFolderThatCannotBeLockedIsSaid) {
  TempDir dir;
  std::vector<std::string> ran;
  std::atomic<int> unlocked = 0;
  {
    FolderWriter writer(dir.path());
    const FolderLock held = testing::heldFolderLock(dir.path());
    writer.post("a", noting(dir.path(), ran, "a", unlocked));
    writer.post("b", noting(dir.path(), ran, "b", unlocked));
    EXPECT_EQ(writer.withdraw(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(writer.finish(std::chrono::steady_clock::now()));
  }
  EXPECT_EQ(ran, std::vector<std::string>{});

  FolderWriter missing(dir.path() / "nowhere");
  int said = -1;
  missing.post("a", [&said](int lockError) {
    said = lockError;
    return FolderWriter::Completion();
  });
  ASSERT_TRUE(missing.finish(std::chrono::steady_clock::now() + 10s));
  EXPECT_EQ(said, ENOENT);
}

}  // namespace
}  // namespace tavo

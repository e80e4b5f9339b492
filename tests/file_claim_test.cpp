// A file claimed by one holder is taken for every other; a write through the claim leaves the
// new file claimed; the claim ends with its holder; and a waiting copy is read back whole, told
// cut short when a write was killed, and left alone while it is being written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_claim.h"
#include "platform/file_io.h"
#include "platform/waiting_copy.h"
#include "test_support.h"

namespace tavo {
namespace {

using testing::TempDir;
using Outcome = FileClaim::Outcome;

Outcome claimOutcome(const std::filesystem::path& file) {
  Outcome outcome{};
  FileClaim::claim(file, &outcome);
  return outcome;
}

TEST(FileClaim, AClaimedFileIsTakenForOthersThroughItsRewritesUntilTheClaimEnds) {
  TempDir dir;
  const auto file = dir.path() / "tavo-0000000000000001.gra";
  EXPECT_EQ(claimOutcome(file), Outcome::Missing);
  ASSERT_TRUE(writeFileAtomically(file, std::vector<std::uint8_t>{1}));
  {
    Outcome outcome{};
    FileClaim claim = FileClaim::claim(file, &outcome);
    ASSERT_EQ(outcome, Outcome::Claimed);
    EXPECT_EQ(claimOutcome(file), Outcome::Taken);
    ASSERT_TRUE(writeFileAtomically(file, std::vector<std::uint8_t>{2, 3}, nullptr, &claim));
    EXPECT_TRUE(claim.names(file));
    EXPECT_EQ(claimOutcome(file), Outcome::Taken) << "the new file is claimed as the old one was";
    EXPECT_EQ(claim.read(100), (std::vector<std::uint8_t>{2, 3}));
  }
  EXPECT_EQ(claimOutcome(file), Outcome::Claimed) << "free again once its holder has gone";
  std::filesystem::create_symlink(file, dir.path() / "link.gra");
  EXPECT_EQ(claimOutcome(dir.path() / "link.gra"), Outcome::NotRegular);
}

TEST(WaitingCopy, AWholeCopyIsReadBackACutOneIsToldAndOneBeingWrittenIsLeftAlone) {
  TempDir dir;
  const auto target = dir.path() / "tavo.kfg";
  const std::vector<std::uint8_t> content{5, 6, 7, 8};
  std::filesystem::path whole;
  ASSERT_TRUE(writeWaitingCopy(target, content, &whole));
  EXPECT_TRUE(isWaitingCopyOf(whole.filename().string(), "tavo.kfg")) << whole;
  // A copy a killed write cut short, and one being written (its writer holds it).
  std::vector<std::uint8_t> sealed = *readFileBytes(whole, 100);
  sealed.pop_back();
  const auto cut = dir.path() / "tavo.kfg.czeka.cut000";
  ASSERT_TRUE(writeFileAtomically(cut, sealed));
  const auto writing = dir.path() / "tavo.kfg.czeka.writ00";
  ASSERT_TRUE(writeFileAtomically(writing, *readFileBytes(whole, 100)));
  const int writer = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  std::vector<WaitingCopy> copies = waitingCopiesOf(target, 100);
  ::close(writer);
  ASSERT_EQ(copies.size(), 2u);
  std::sort(copies.begin(), copies.end(), [](const WaitingCopy& a, const WaitingCopy& b) { return a.whole > b.whole; });
  EXPECT_EQ(copies[0].file, whole);
  EXPECT_TRUE(copies[0].whole);
  EXPECT_EQ(copies[0].bytes, content);
  EXPECT_EQ(copies[1].file, cut);
  EXPECT_FALSE(copies[1].whole);
}

}  // namespace
}  // namespace tavo

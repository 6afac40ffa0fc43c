// Changes made behind the back of a Profiles object, by another process, are seen at the next
// read, whether the change watch reports them or the fallback check by fstat finds them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/change_watch.h"
#include "platform/profile.h"
#include "platform/scratch_machine.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::ScratchMachine;

constexpr char kBefore[] = "[a]\r\nx=1\r\n";
constexpr char kAfter[] = "[a]\r\nx=2\r\n";  // the same size

// Runs change in a child process and waits for it; only system calls in the child.
void InAnotherProcess(const std::function<bool()>& change) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(change() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool WriteAll(const std::string& path, const char* text, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | flags, 0644);
  if (fd < 0) return false;
  const auto size = static_cast<ssize_t>(std::char_traits<char>::length(text));
  const bool written = ::write(fd, text, static_cast<std::size_t>(size)) == size;
  return ::close(fd) == 0 && written;
}

// Sets the file's access and modification times to those of times.
bool SetTimes(const std::string& path, const struct stat& times) {
  const timespec both[2] = {times.st_atim, times.st_mtim};
  return ::utimensat(AT_FDCWD, path.c_str(), both, 0) == 0;
}

struct Change {
  const char* name;
  // Changes the file at path (whose status before is given) in the child process.
  bool (*apply)(const std::string& path, const struct stat& before);
  int expected;  // x read afterwards; -1 the default, for a missing file
};

const Change kChanges[] = {
    {"write in place",
     [](const std::string& path, const struct stat&) { return WriteAll(path, kAfter, O_TRUNC); },
     2},
    {"rename over, same size and time",
     [](const std::string& path, const struct stat& before) {
       const std::string temporary = path + ".new";
       return WriteAll(temporary, kAfter, O_CREAT | O_TRUNC) && SetTimes(temporary, before) &&
              ::rename(temporary.c_str(), path.c_str()) == 0;
     },
     2},
    {"delete", [](const std::string& path, const struct stat&) { return ::unlink(path.c_str()) == 0; },
     -1},
    {"delete and create again",
     [](const std::string& path, const struct stat&) {
       return ::unlink(path.c_str()) == 0 && WriteAll(path, kAfter, O_CREAT | O_EXCL);
     },
     2},
    {"write in place, size and time kept",
     [](const std::string& path, const struct stat& before) {
       return WriteAll(path, kAfter, 0) && SetTimes(path, before);
     },
     2},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// Whether this system offers the change watch for files in the scratch directory.
bool WatchCovers(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool covered = fd >= 0 && ChangeWatch::SeesEveryChange(fd) && ChangeWatch::Open() != nullptr;
  if (fd >= 0) ::close(fd);
  return covered;
}

class ProfileChangeTest : public ::testing::TestWithParam<std::tuple<Change, bool>> {
 protected:
  ScratchMachine machine_;
};

TEST_P(ProfileChangeTest, AChangeByAnotherProcessIsSeenAtTheNextRead) {
  const auto& [change, watched] = GetParam();
  const std::filesystem::path file = machine_.Write("C:\\WINDOWS\\VORN.INI", kBefore);
  if (watched && !WatchCovers(file)) GTEST_SKIP() << "no change watch for " << file;
  Profiles profiles(machine_.machine());
  profiles.UseChangeWatch(watched);
  ASSERT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), 1);
  EXPECT_EQ(profiles.IsWatched("vorn.ini"), watched);
  ASSERT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), 1);  // from the cache

  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  InAnotherProcess([&] { return change.apply(file.string(), before); });
  EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), change.expected);
  EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "C:\\WINDOWS\\VORN.INI"), change.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ProfileChangeTest, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Change, bool>>& info) {
      return test::CaseName(info, std::get<0>(info.param).name,
                            std::get<1>(info.param) ? "watched" : "checked by fstat");
    });

class ChangeWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = machine_.Write("C:\\W.INI", kBefore);
    if (!WatchCovers(file_)) GTEST_SKIP() << "no change watch for " << file_;
    watch_ = ChangeWatch::Open();
    fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
    id_ = watch_->Watch(fd_);
    ASSERT_TRUE(id_.has_value());
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // The ids Collect reports, once each; nullopt when it refuses.
  std::optional<std::vector<int>> Collected() {
    std::vector<int> ids;
    if (!watch_->Collect([&](int id) {
          if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        })) {
      return std::nullopt;
    }
    return ids;
  }

  ScratchMachine machine_;
  std::filesystem::path file_;
  std::unique_ptr<ChangeWatch> watch_;
  int fd_ = -1;
  std::optional<int> id_;
};

// The news is in memory when the system call that made the change returns: no system call of
// the reader has to come between them.
TEST_F(ChangeWatchTest, AChangeIsReportedBeforeTheCallThatMadeItReturns) {
  EXPECT_FALSE(watch_->MayHaveNews());
  const int writer = ::open(file_.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "[", 1), 1);
  EXPECT_TRUE(watch_->MayHaveNews());
  ::close(writer);
  EXPECT_EQ(Collected(), std::vector<int>{*id_});
  EXPECT_FALSE(watch_->MayHaveNews());

  InAnotherProcess([&] { return ::chmod(file_.c_str(), 0600) == 0; });
  EXPECT_TRUE(watch_->MayHaveNews());
  EXPECT_EQ(Collected(), std::vector<int>{*id_});
  EXPECT_FALSE(watch_->MayHaveNews());
}

TEST_F(ChangeWatchTest, OnlyTheThreadThatOpenedItCollects) {
  InAnotherProcess([&] { return WriteAll(file_.string(), kAfter, 0); });
  EXPECT_TRUE(watch_->MayHaveNews());
  std::optional<std::vector<int>> elsewhere = std::vector<int>{};
  std::thread([&] { elsewhere = Collected(); }).join();
  EXPECT_EQ(elsewhere, std::nullopt);
}

// A read from another thread cannot take the watch's news: every watched file is read again
// and a new watch is opened there; later changes are still seen from either thread.
TEST(ProfileThreadsTest, ReadsFromAnotherThreadStillSeeChanges) {
  ScratchMachine machine;
  const std::filesystem::path file = machine.Write("C:\\WINDOWS\\VORN.INI", kBefore);
  Profiles profiles(machine.machine());
  ASSERT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), 1);
  InAnotherProcess([&] { return WriteAll(file.string(), kAfter, O_TRUNC); });
  int elsewhere = 0;
  std::thread([&] { elsewhere = profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"); }).join();
  EXPECT_EQ(elsewhere, 2);
  InAnotherProcess([&] { return WriteAll(file.string(), "[a]\r\nx=3\r\n", O_TRUNC); });
  EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), 3);
  InAnotherProcess([&] { return WriteAll(file.string(), "[a]\r\nx=4\r\n", O_TRUNC); });
  EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "vorn.ini"), 4);
}

}  // namespace
}  // namespace vorn

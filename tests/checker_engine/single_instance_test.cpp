// The checker's lock: one holder per drive holding the settings, however the drive is
// described, given back when its holder goes, and a lock directory that others could tamper
// with is refused.
#include "checker/engine/run/single_instance.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/scratch_directory.h"
#include "support/case_name.h"

namespace vorn::testing {
namespace {

constexpr std::string_view kSettings = "C:\\VORN\\VORN.INI";

class CheckerLockTest : public ::testing::Test {
 protected:
  // Both machine files have the same text, and their relative folder "c" is taken from the folder
  // of each file. The two drives therefore differ although the descriptions are equal.
  CheckerLockTest() {
    for (const char* name : {"one", "two"}) {
      std::filesystem::create_directories(scratch_ / name / "c");
      scratch_.Write(std::string(name) + "/machine.ini", "[drives]\nC=c\n");
    }
  }
  // ASSERT macros need a function returning void, so a failed load is recorded with EXPECT and the
  // built-in machine is returned to let the test go on.
  Machine Load(const std::string& name) {
    std::string error;
    std::optional<Machine> machine = Machine::Load(scratch_ / name / "machine.ini", error);
    EXPECT_TRUE(machine) << error;
    return machine ? std::move(*machine) : Machine::BuiltIn();
  }
  // The constructor does not create this directory. The first Take makes it, which lets a test
  // check the permissions it was given.
  std::filesystem::path LockDirectory() const { return scratch_ / "locks"; }

  ScratchDirectory scratch_;
};

TEST_F(CheckerLockTest, OneHolderPerMachineUntilItGoes) {
  Machine one = Load("one");
  // A second Machine from the same file, in the same process: the conflict must show here too, so
  // a lock that one process could take twice would not be enough.
  Machine one_again = Load("one");
  Machine two = Load("two");
  {
    const CheckerLock first = CheckerLock::Take(one, kSettings, LockDirectory());
    EXPECT_EQ(first.status(), CheckerLock::Status::kHeld);
    EXPECT_EQ(CheckerLock::Take(one_again, kSettings, LockDirectory()).status(), CheckerLock::Status::kInUse);
    // This lock is a temporary and is released at the end of the statement, which is why the next
    // line can take it again.
    EXPECT_EQ(CheckerLock::Take(two, kSettings, LockDirectory()).status(), CheckerLock::Status::kHeld);
    CheckerLock moved = CheckerLock::Take(two, kSettings, LockDirectory());
    EXPECT_EQ(moved.status(), CheckerLock::Status::kHeld);
    // The lock goes along with the move. Machine two must still be in use while taken lives,
    // although moved no longer holds anything.
    CheckerLock taken = std::move(moved);
    EXPECT_EQ(CheckerLock::Take(two, kSettings, LockDirectory()).status(), CheckerLock::Status::kInUse);
  }
  // first ended with the block, so the other Machine for the same drive can now have the lock.
  EXPECT_EQ(CheckerLock::Take(one_again, kSettings, LockDirectory()).status(), CheckerLock::Status::kHeld);

  struct stat info {};
  ASSERT_EQ(::stat(LockDirectory().c_str(), &info), 0);
  // st_mode also carries the file type, so the mask keeps only the permission bits: everything for
  // the owner, nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Another description of machine one's drive C:, made in the scratch directory.
struct SameDriveCase {
  const char* name;
  // A function rather than a path, because the parameters are built before any test has its
  // scratch directory. It makes the file when the test runs and returns its path.
  std::function<std::string(const std::filesystem::path& scratch)> describe;  // its file
};

// CheckerLockTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SameDriveTest : public CheckerLockTest, public ::testing::WithParamInterface<SameDriveCase> {};

TEST_P(SameDriveTest, EveryDescriptionOfTheDriveMeetsTheSameLock) {
  Machine one = Load("one");
  // Some cases write into this folder, and opening an ofstream does not create missing
  // directories.
  std::filesystem::create_directories(scratch_ / "other");
  std::string error;
  std::optional<Machine> other = Machine::Load(GetParam().describe(scratch_.path()), error);
  ASSERT_TRUE(other) << error;
  {
    // Each side holds the lock once while the other is refused. The block ends the first holding
    // before the roles change, otherwise the second Take would meet the lock of the first.
    const CheckerLock held = CheckerLock::Take(one, kSettings, LockDirectory());
    ASSERT_EQ(held.status(), CheckerLock::Status::kHeld);
    EXPECT_EQ(CheckerLock::Take(*other, kSettings, LockDirectory()).status(), CheckerLock::Status::kInUse);
  }
  const CheckerLock held = CheckerLock::Take(*other, kSettings, LockDirectory());
  ASSERT_EQ(held.status(), CheckerLock::Status::kHeld);
  EXPECT_EQ(CheckerLock::Take(one, kSettings, LockDirectory()).status(), CheckerLock::Status::kInUse);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, SameDriveTest,
    ::testing::Values(
        SameDriveCase{"copy beside it",
                      [](const std::filesystem::path& scratch) {
                        // The copy lies in the same folder, so its relative "c" is still one/c;
                        // the name of the machine file must not count.
                        std::filesystem::copy_file(scratch / "one/machine.ini", scratch / "one/copy.ini");
                        return (scratch / "one/copy.ini").string();
                      }},
        SameDriveCase{"hard link",
                      [](const std::filesystem::path& scratch) {
                        std::filesystem::create_hard_link(scratch / "one/machine.ini", scratch / "one/hard.ini");
                        return (scratch / "one/hard.ini").string();
                      }},
        SameDriveCase{"folder reached through a symbolic link",
                      [](const std::filesystem::path& scratch) {
                        // The drive folder now reads as link/c, which is one/c only once the
                        // symbolic link is resolved.
                        std::filesystem::create_directory_symlink(scratch / "one", scratch / "link");
                        return (scratch / "link/machine.ini").string();
                      }},
        SameDriveCase{"copy elsewhere naming the drive folder",
                      [](const std::filesystem::path& scratch) {
                        // Here the machine file is elsewhere and names one/c by its full path, so
                        // the folder of the file must not count either.
                        std::ofstream(scratch / "other/machine.ini") << "[drives]\nC=" << (scratch / "one/c").string() << "\n";
                        return (scratch / "other/machine.ini").string();
                      }},
        SameDriveCase{"drive folder through a link, as another drive letter",
                      [](const std::filesystem::path& scratch) {
                        // C: and D: both end at one/c, D: through a link, and D: is the current
                        // drive. The settings are still asked for on C:, so neither the extra
                        // letter nor the current drive may change the lock.
                        std::filesystem::create_directory_symlink(scratch / "one/c", scratch / "other/c-link");
                        std::ofstream(scratch / "other/machine.ini") << "[drives]\nC=" << (scratch / "one/c").string()
                                                                     << "\nD=c-link\n[machine]\ncurrent=D:\\\n";
                        return (scratch / "other/machine.ini").string();
                      }}),
    [](const ::testing::TestParamInfo<SameDriveCase>& info) { return test::CaseName(info, info.param.name); });

TEST_F(CheckerLockTest, SettingsOnAnotherDriveAreAnotherLock) {
  std::filesystem::create_directories(scratch_ / "one" / "d");
  scratch_.Write("one/two-drives.ini", "[drives]\nC=c\nD=d\n");
  std::string error;
  std::optional<Machine> machine = Machine::Load(scratch_ / "one" / "two-drives.ini", error);
  ASSERT_TRUE(machine) << error;
  const CheckerLock on_c = CheckerLock::Take(*machine, kSettings, LockDirectory());
  EXPECT_EQ(on_c.status(), CheckerLock::Status::kHeld);
  // on_c is still alive here, so both locks are held at once, by one machine.
  const CheckerLock on_d = CheckerLock::Take(*machine, "D:\\VORN.INI", LockDirectory());
  EXPECT_EQ(on_d.status(), CheckerLock::Status::kHeld);
  // The machine has no drive Q:, so there is nothing to lock. That is a failure naming the path,
  // and must not look like a lock in use.
  const CheckerLock unmapped = CheckerLock::Take(*machine, "Q:\\VORN.INI", LockDirectory());
  EXPECT_EQ(unmapped.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(unmapped.error().find("Q:\\VORN.INI"), std::string::npos);
}

TEST_F(CheckerLockTest, RefusesALockDirectoryThatIsNotOursAlone) {
  Machine one = Load("one");
  // The directory exists before Take sees it. Its mode is set by chmod because the mode of a new
  // directory depends on the umask.
  std::filesystem::create_directory(LockDirectory());
  ::chmod(LockDirectory().c_str(), 0755);
  const CheckerLock open = CheckerLock::Take(one, kSettings, LockDirectory());
  EXPECT_EQ(open.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(open.error().find("open to other users"), std::string::npos);

  std::filesystem::create_directory(scratch_ / "real");
  ::chmod((scratch_ / "real").c_str(), 0700);
  // The target has mode 0700 and would be accepted by itself, so the link is the sole reason for
  // the refusal.
  std::filesystem::create_directory_symlink(scratch_ / "real", scratch_ / "linked");
  const CheckerLock linked = CheckerLock::Take(one, kSettings, scratch_ / "linked");
  EXPECT_EQ(linked.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(linked.error().find("not a directory"), std::string::npos);

  // The parent "no" does not exist either. Take creates the lock directory itself, as in the first
  // test, but not the folders above it.
  const CheckerLock missing = CheckerLock::Take(one, kSettings, scratch_ / "no" / "such");
  EXPECT_EQ(missing.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(missing.error().find("no/such"), std::string::npos);
}

// Where the lock directory is by the environment; nullptr unsets a variable.
struct LockPlaceCase {
  const char* name;
  const char* runtime;
  const char* cache;
  const char* home;
  // A string and not a pointer, since the last case builds its path from the user id at run time.
  std::string expected;
};

// The environment belongs to the whole process, so the constructor saves the three variables and
// the destructor puts them back for the tests that follow.
class LockPlaceTest : public ::testing::TestWithParam<LockPlaceCase> {
 protected:
  LockPlaceTest() {
    for (const char* variable : kVariables) {
      const char* value = std::getenv(variable);
      // The value is copied because a later setenv may invalidate what getenv returned. The
      // optional keeps an unset variable apart from an empty one.
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~LockPlaceTest() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // The 1 passed to setenv lets it replace an existing value; with 0 the old value would stay.
  static void Set(const char* variable, const char* value) {
    if (value) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }
  // saved_ is filled in this order and the destructor pairs the two by index.
  static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(LockPlaceTest, OnlyTheUserCanHaveMadeIt) {
  const LockPlaceCase& c = GetParam();
  // All three are set or unset every time, so nothing from the real environment can decide the
  // result.
  Set("XDG_RUNTIME_DIR", c.runtime);
  Set("XDG_CACHE_HOME", c.cache);
  Set("HOME", c.home);
  EXPECT_EQ(DefaultLockDirectory(), std::filesystem::path(c.expected));
}

// The first usable variable wins: the runtime directory, then the cache home, then .cache under
// the home directory. A relative value counts as unset, so "relative" falls through to the cache
// home and "cache" to the home directory. With none left the path is under /tmp and ends in the
// effective user id, for example /tmp/vorn-1234 for user 1234.
INSTANTIATE_TEST_SUITE_P(
    Environments, LockPlaceTest,
    ::testing::Values(
        LockPlaceCase{"runtime directory", "/run/user/1234", "/home/ada/.cache", "/home/ada", "/run/user/1234/vorn"},
        LockPlaceCase{"relative runtime directory, cache home", "relative", "/home/ada/.c", "/home/ada",
                      "/home/ada/.c/vorn-locks"},
        LockPlaceCase{"home only", nullptr, nullptr, "/home/ada", "/home/ada/.cache/vorn-locks"},
        LockPlaceCase{"relative cache home", nullptr, "cache", "/home/ada", "/home/ada/.cache/vorn-locks"},
        LockPlaceCase{"nothing of the user", nullptr, nullptr, nullptr, "/tmp/vorn-" + std::to_string(::geteuid())}),
    [](const ::testing::TestParamInfo<LockPlaceCase>& info) { return test::CaseName(info, info.param.name); });

}  // namespace
}  // namespace vorn::testing

// The checker's lock: one holder per machine, given back when its holder goes, and a lock
// directory that others could tamper with is refused.
#include "checker/engine/run/single_instance.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn::testing {
namespace {

class CheckerLockTest : public ::testing::Test {
 protected:
  CheckerLockTest() {
    for (const char* name : {"one", "two"}) {
      std::filesystem::create_directories(scratch_ / name / "c");
      scratch_.Write(std::string(name) + "/machine.ini", "[drives]\nC=c\n");
    }
  }
  Machine Load(const std::string& name) {
    std::string error;
    std::optional<Machine> machine = Machine::Load(scratch_ / name / "machine.ini", error);
    EXPECT_TRUE(machine) << error;
    return machine ? std::move(*machine) : Machine::BuiltIn();
  }
  std::filesystem::path LockDirectory() const { return scratch_ / "locks"; }

  ScratchDirectory scratch_;
};

TEST_F(CheckerLockTest, OneHolderPerMachineUntilItGoes) {
  const Machine one = Load("one");
  const Machine one_again = Load("one");
  const Machine two = Load("two");
  {
    const CheckerLock first = CheckerLock::Take(one, LockDirectory());
    EXPECT_EQ(first.status(), CheckerLock::Status::kHeld);
    EXPECT_EQ(CheckerLock::Take(one_again, LockDirectory()).status(), CheckerLock::Status::kInUse);
    EXPECT_EQ(CheckerLock::Take(two, LockDirectory()).status(), CheckerLock::Status::kHeld);
    CheckerLock moved = CheckerLock::Take(two, LockDirectory());
    EXPECT_EQ(moved.status(), CheckerLock::Status::kHeld);
    CheckerLock taken = std::move(moved);
    EXPECT_EQ(CheckerLock::Take(two, LockDirectory()).status(), CheckerLock::Status::kInUse);
  }
  EXPECT_EQ(CheckerLock::Take(one_again, LockDirectory()).status(), CheckerLock::Status::kHeld);

  struct stat info {};
  ASSERT_EQ(::stat(LockDirectory().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CheckerLockTest, MachineDescribedThroughALinkIsTheSameMachine) {
  std::filesystem::create_symlink(scratch_ / "one", scratch_ / "link");
  const Machine one = Load("one");
  const Machine linked = Load("link");
  const CheckerLock held = CheckerLock::Take(one, LockDirectory());
  ASSERT_EQ(held.status(), CheckerLock::Status::kHeld);
  EXPECT_EQ(CheckerLock::Take(linked, LockDirectory()).status(), CheckerLock::Status::kInUse);
}

TEST_F(CheckerLockTest, RefusesALockDirectoryThatIsNotOursAlone) {
  const Machine one = Load("one");
  std::filesystem::create_directory(LockDirectory());
  ::chmod(LockDirectory().c_str(), 0755);
  const CheckerLock open = CheckerLock::Take(one, LockDirectory());
  EXPECT_EQ(open.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(open.error().find("open to other users"), std::string::npos);

  std::filesystem::create_directory(scratch_ / "real");
  ::chmod((scratch_ / "real").c_str(), 0700);
  std::filesystem::create_directory_symlink(scratch_ / "real", scratch_ / "linked");
  const CheckerLock linked = CheckerLock::Take(one, scratch_ / "linked");
  EXPECT_EQ(linked.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(linked.error().find("not a directory"), std::string::npos);

  const CheckerLock missing = CheckerLock::Take(one, scratch_ / "no" / "such");
  EXPECT_EQ(missing.status(), CheckerLock::Status::kFailed);
  EXPECT_NE(missing.error().find("no/such"), std::string::npos);
}

TEST_F(CheckerLockTest, DefaultDirectoryFollowsTheRuntimeDirectory) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
  EXPECT_EQ(DefaultLockDirectory(), std::filesystem::path("/run/user/1234/vorn"));
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  EXPECT_EQ(DefaultLockDirectory(), std::filesystem::path("/tmp/vorn-" + std::to_string(::geteuid())));
  if (old) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace vorn::testing

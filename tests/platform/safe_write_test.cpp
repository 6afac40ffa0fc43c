/*
 * Runs SafeWriteFile against real files in a scratch directory and checks that it returns 0 or an
 * errno value, and that a failed write leaves the old content in place. A plain target is replaced
 * by renaming a finished temporary file over it; a target with several hard links is rewritten in
 * place with a backup, so that its names stay joined. SafeWriteSteps holds the system calls as
 * replaceable functions, and tests swap one to make a chosen step fail. Directory listings are
 * compared as well as content, since a leftover temporary file shows only there.
 */
#include "platform/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/scratch_directory.h"

namespace vorn {
namespace {

using testing::ScratchDirectory;

// The mask keeps the permission, set-id and sticky bits and drops the file type. stat follows
// symbolic links, so a link would give its target's mode.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

mode_t CurrentUmask() {
  // umask can be read only by setting it, so it is set to 0 and put back at once. It belongs to
  // the whole process, so a file created by another thread in between would get wider permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(SafeWriteTest, ReplacesContentAndKeepsPermissionBits) {
  ScratchDirectory dir;
  dir.Write("vorn.ini", "old content that is longer than the new one\r\n");
  // chmod ignores the umask, so the file starts with exactly 0640, which differs from the mode a
  // new file would get.
  ASSERT_EQ(::chmod((dir / "vorn.ini").c_str(), 0640), 0);

  EXPECT_EQ(SafeWriteFile(dir / "vorn.ini", "new\r\n"), 0);

  EXPECT_EQ(dir.Read("vorn.ini"), "new\r\n");
  EXPECT_EQ(ModeOf(dir / "vorn.ini"), 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"vorn.ini"});
}

TEST(SafeWriteTest, NewFileGetsDefaultModeAndEmptyContentIsWritten) {
  ScratchDirectory dir;
  EXPECT_EQ(SafeWriteFile(dir / "new.ini", ""), 0);
  EXPECT_EQ(dir.Read("new.ini"), "");
  // A umask of 022 gives 0644 here, one of 077 gives 0600.
  EXPECT_EQ(ModeOf(dir / "new.ini"), 0644u & ~CurrentUmask());
}

TEST(SafeWriteTest, WritesThroughSymbolicLinkKeepingTheLink) {
  ScratchDirectory dir;
  dir.Write("real.ini", "old");
  std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");

  EXPECT_EQ(SafeWriteFile(dir / "link.ini", "new"), 0);

  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  EXPECT_EQ(dir.Read("real.ini"), "new");
}

TEST(SafeWriteTest, SymbolicLinkLoopAndMissingDirectoryAreReported) {
  ScratchDirectory dir;
  std::filesystem::create_symlink(dir / "b.ini", dir / "a.ini");
  std::filesystem::create_symlink(dir / "a.ini", dir / "b.ini");
  EXPECT_EQ(SafeWriteFile(dir / "a.ini", "x"), ELOOP);
  EXPECT_EQ(SafeWriteFile(dir / "missing" / "a.ini", "x"), ENOENT);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.ini", "b.ini"}));
}

// What a safe write does to a target that is more than a plain file of its own.
struct TargetCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits and underscores.
  const char* name;
  // Makes the target "t" in dir (and whatever else it needs); returns the path to write.
  std::filesystem::path (*make)(const ScratchDirectory& dir);
  int expected_error;
  // The text at "t" afterwards.
  const char* expected_content;
};

std::filesystem::path PlainFile(const ScratchDirectory& dir) {
  dir.Write("t", "old");
  return dir / "t";
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// TargetCase.
std::vector<TargetCase> TargetCases() {
  return {
      {"Directory",
       [](const ScratchDirectory& dir) {
         std::filesystem::create_directory(dir / "t");
         return dir / "t";
       },
       EISDIR, nullptr},
      {"Fifo",
       [](const ScratchDirectory& dir) {
         EXPECT_EQ(::mkfifo((dir / "t").c_str(), 0600), 0);
         return dir / "t";
       },
       EINVAL, nullptr},
      {"SymbolicLinkToADirectory",
       [](const ScratchDirectory& dir) {
         std::filesystem::create_directory(dir / "t");
         std::filesystem::create_directory_symlink(dir / "t", dir / "link");
         return dir / "link";
       },
       EISDIR, nullptr},
      {"HardLinkedFile",
       [](const ScratchDirectory& dir) {
         dir.Write("t", "old content, longer than the new");
         std::filesystem::create_hard_link(dir / "t", dir / "other");
         return dir / "t";
       },
       0, "new"},
      {"SymbolicLinkToAHardLinkedFile",
       [](const ScratchDirectory& dir) {
         dir.Write("t", "old");
         std::filesystem::create_hard_link(dir / "t", dir / "other");
         std::filesystem::create_symlink(dir / "t", dir / "link");
         return dir / "link";
       },
       0, "new"},
  };
}

class SafeWriteTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SafeWriteTargetTest, RefusesWhatIsNoFileAndKeepsLinks) {
  const TargetCase& c = GetParam();
  ScratchDirectory dir;
  const std::filesystem::path path = c.make(dir);
  const std::vector<std::string> names = dir.Names();
  struct stat before {};
  // Looks at "t" rather than at path, which in two cases is a symbolic link to it.
  ASSERT_EQ(::stat((dir / "t").c_str(), &before), 0);

  EXPECT_EQ(SafeWriteFile(path, "new"), c.expected_error);

  struct stat after {};
  ASSERT_EQ(::stat((dir / "t").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // still the same file: links and devices stay
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(dir.Names(), names);  // no temporary file or backup left
  // Null marks a directory or fifo, which has no text to compare. The other cases made "other" as
  // a second hard link, so the new text under both names shows that the shared file was rewritten
  // and not replaced.
  if (c.expected_content != nullptr) {
    EXPECT_EQ(dir.Read("t"), c.expected_content);
    EXPECT_EQ(dir.Read("other"), c.expected_content);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SafeWriteTargetTest, ::testing::ValuesIn(TargetCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeWriteTest, KeepsTheOwnerAndTheSetIdBits) {
  ScratchDirectory dir;
  const std::filesystem::path path = PlainFile(dir);
  // Giving a file to another user takes root; otherwise the file keeps the test's own ids and
  // those are compared.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);  // another user's file, written by root
  }
  // Comes after chown, which can clear set-id bits. 02751 is set-group-id plus 0751.
  ASSERT_EQ(::chmod(path.c_str(), 02751), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  EXPECT_EQ(SafeWriteFile(path, "new"), 0);

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, 02751u);
  EXPECT_EQ(dir.Read("t"), "new");
}

TEST(SafeWriteTest, AFailedRewriteOfAHardLinkedFilePutsTheOldContentBack) {
  ScratchDirectory dir;
  dir.Write("t", "old");
  std::filesystem::create_hard_link(dir / "t", dir / "other");
  SafeWriteSteps steps = SafeWriteSteps::Real();
  // Counts writes in the order backup, rewrite, restore. If the backup took more than one write,
  // the failure would hit another step.
  int calls = 0;
  steps.write = [&calls](int fd, const char* data, unsigned long size) -> long {
    // The backup lands; the rewrite fails half way; putting the old content back works.
    if (++calls == 2) {
      // One byte of the new text really lands, so "t" is damaged at this point and reading "old"
      // later proves the restore.
      static_cast<void>(::write(fd, data, 1));
      errno = ENOSPC;
      return -1L;
    }
    return ::write(fd, data, size);
  };

  EXPECT_EQ(SafeWriteFile(dir / "t", "new content", steps), ENOSPC);

  EXPECT_EQ(dir.Read("t"), "old");
  EXPECT_EQ(dir.Read("other"), "old");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"other", "t"}));
}

struct FailureCase {
  const char* name;
  int expected_error;
  SafeWriteSteps steps;
};

// Starts from the real steps and swaps only write, so the remaining steps act on real files.
SafeWriteSteps WithWrite(std::function<long(int, const char*, unsigned long)> write) {
  SafeWriteSteps steps = SafeWriteSteps::Real();
  steps.write = std::move(write);
  return steps;
}

std::vector<FailureCase> FailureCases() {
  const SafeWriteSteps& real = SafeWriteSteps::Real();
  SafeWriteSteps full_after_some = WithWrite([&real](int fd, const char* data, unsigned long size) {
    // Some bytes land, then the disk is full: the temporary file holds a torn copy.
    static_cast<void>(size);
    // The file offset tells the calls apart without a counter: at 0 three bytes are written, and
    // the next call sees 3 and fails. Each new file therefore starts the sequence afresh.
    if (::lseek(fd, 0, SEEK_CUR) > 0) {
      errno = ENOSPC;
      return -1L;
    }
    return real.write(fd, data, 3);
  });
  SafeWriteSteps full_at_once = WithWrite([](int, const char*, unsigned long) {
    errno = ENOSPC;
    return -1L;
  });
  // Returns 0 without setting errno, so SafeWriteFile has to supply ENOSPC itself; plain retrying
  // would never end.
  SafeWriteSteps no_progress = WithWrite([](int, const char*, unsigned long) { return 0L; });
  SafeWriteSteps flush_fails = real;
  // The bytes are written by now but may not have reached the disk, so the old file must not be
  // replaced yet.
  flush_fails.flush = [](int) {
    errno = EIO;
    return -1;
  };
  SafeWriteSteps rename_fails = real;
  // The temporary file is complete at this point, yet it still has to be removed.
  rename_fails.rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  return {
      {"disk full at once", ENOSPC, full_at_once},
      {"disk full after a short write", ENOSPC, full_after_some},
      {"write makes no progress", ENOSPC, no_progress},
      {"flush fails", EIO, flush_fails},
      {"rename fails", EXDEV, rename_fails},
  };
}

TEST(SafeWriteTest, FailureAtAnyStepKeepsOldFileAndLeavesNoTemporary) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.Write("vorn.ini", "[general]\r\nuser_name=Ann\r\n");

    EXPECT_EQ(SafeWriteFile(dir / "vorn.ini", "[general]\r\nuser_name=Bob\r\n", c.steps),
              c.expected_error);

    EXPECT_EQ(dir.Read("vorn.ini"), "[general]\r\nuser_name=Ann\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"vorn.ini"});
  }
}

TEST(SafeWriteTest, FailureOnNewFileCreatesNothing) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    // With no old file to keep, even an empty vorn.ini left behind would count as a failure.
    EXPECT_EQ(SafeWriteFile(dir / "vorn.ini", "content", c.steps), c.expected_error);
    EXPECT_TRUE(dir.Names().empty());
  }
}

TEST(SafeWriteTest, ShortAndInterruptedWritesAreCompleted) {
  ScratchDirectory dir;
  std::string content;
  for (int i = 0; i < 1000; ++i) content += "key" + std::to_string(i) + "=value\r\n";
  int calls = 0;
  // Every third call is interrupted and the others write at most 7 bytes, so the 13890 bytes need
  // at least 1985 successful writes. Resuming at a wrong position would repeat or drop text, which
  // the comparison finds.
  SafeWriteSteps steps = WithWrite([&calls](int fd, const char* data, unsigned long size) {
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1L;
    }
    return static_cast<long>(::write(fd, data, std::min(size, 7ul)));
  });

  EXPECT_EQ(SafeWriteFile(dir / "big.ini", content, steps), 0);
  EXPECT_EQ(dir.Read("big.ini"), content);
}

// The kernel itself cuts the write short at the file size limit, then refuses the rest.
// Runs in a child process: the limit holds for the whole process.
void WriteBeyondFileSizeLimit(const ScratchDirectory& dir) {
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  // With 4096 bytes to write, the first 1000 fit and a write beyond them fails.
  limit.rlim_cur = limit.rlim_max = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  int error = SafeWriteFile(dir / "vorn.ini", std::string(4096, 'x'));
  bool clean = dir.Read("vorn.ini") == "old" && dir.Names().size() == 1;
  // The exit code carries the verdict to the parent, since a failed expectation in the child would
  // not be counted there. exit destroys no local objects, so the child does not run the destructor
  // of the test's dir.
  std::exit(error == EFBIG && clean ? 0 : 1);
}

TEST(SafeWriteTest, RealShortWriteAtFileSizeLimitFailsCleanly) {
  ScratchDirectory dir;
  dir.Write("vorn.ini", "old");
  EXPECT_EXIT(WriteBeyondFileSizeLimit(dir), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir.Read("vorn.ini"), "old");
}

}  // namespace
}  // namespace vorn

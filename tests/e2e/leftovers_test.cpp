// A checker killed in the middle of a run leaves its temporary files; the next start removes
// those it can prove were a dead run's, and nothing else.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/vorncheck_fixture.h"
#include "platform/leftover_temporaries.h"
#include "platform/temporary_names.h"

namespace vorn::testing {
namespace {

class LeftoversTest : public VorncheckFixture {
 protected:
  LeftoversTest() { ::setenv("XDG_STATE_HOME", (scratch_ / "state").c_str(), 1); }
  ~LeftoversTest() override { ::unsetenv("XDG_STATE_HOME"); }

  // A process that makes and records its temporary files, then dies as kill -9 leaves it:
  // no exit handler runs. Returns its pid, which no longer runs.
  pid_t DieAfterMaking(const std::vector<std::string>& dos_paths) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (const std::string& dos_path : dos_paths) {
        Write(dos_path, "left behind");
        RecordTemporaryFile(Host(dos_path));
      }
      ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
  }
};

TEST_F(LeftoversTest, TheNextRunRemovesADeadRunsTemporariesAndKeepsEveryoneElses) {
  const pid_t dead = DieAfterMaking({"C:\\VORN\\WORK\\~KOR1234.TMP", "C:\\VORN\\~KOR5678.TMP"});
  const std::string dead_safe_write = SafeWriteTemporaryName("VORN.INI", dead, 0xABCDEF01);
  Write("C:\\VORN\\" + dead_safe_write, "half a file");
  Write("C:\\VORN\\WORK\\~KOR9999.TMP", "not recorded: someone else's");
  const std::string live_safe_write = SafeWriteTemporaryName("VORN.CFG", ::getpid(), 0x12345678);
  Write("C:\\VORN\\" + live_safe_write, "a live writer's");

  const ProgramRun run = Vorncheck({"--quiet", "--tests", "versions"});
  ASSERT_EQ(run.status, 1) << run.err;

  EXPECT_FALSE(Exists("C:\\VORN\\WORK\\~KOR1234.TMP"));
  EXPECT_FALSE(Exists("C:\\VORN\\~KOR5678.TMP"));
  EXPECT_FALSE(Exists("C:\\VORN\\" + dead_safe_write));
  EXPECT_TRUE(Exists("C:\\VORN\\WORK\\~KOR9999.TMP"));
  EXPECT_TRUE(Exists("C:\\VORN\\" + live_safe_write));
}

}  // namespace
}  // namespace vorn::testing

#pragma once
// vorncheck as a program on a small fixture machine in a temporary directory, run the way a
// script runs it.
//
// The machine of VorncheckFixture: drive C: (fixed), Windows in C:\WINDOWS with WIN.INI
// naming C:\VORN\VORN.INI and C:\VORN\VORN.CFG; user Ada on PC7; the work directory
// C:\VORN\WORK; the three logs in C:\LOGS; archive on request; one environment file
// C:\VORN\TEST.KOR that checks the size of C:\DOS\HIMEM.SYS (99 bytes where 100 are
// expected: Warning), monitors C:\CONFIG.SYS and validates it (FILES=30 is not in 40..99:
// Warning; no LASTDRIVE line: Critical).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/dos_machine_fixture.h"

extern char** environ;

namespace vorn::testing {

// How a program is started beyond its arguments.
struct SpawnOptions {
  // An interrupt (SIGINT) is pending and held back when the program starts, as if it had
  // been pressed at once.
  bool interrupted = false;
  // Standard output is a pipe that nobody reads.
  bool output_closed = false;
  // Standard output goes to this file instead of being captured ("/dev/full", say).
  const char* output_file = nullptr;
  // A program still running after this many seconds is killed (status -1); 0 waits for ever.
  int seconds_allowed = 0;
};

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

inline constexpr std::string_view kFixtureRules =
    "[GENERAL]\n"
    "KOR_NAME=TEST\n"
    "KOR_EXTENDED_NAME=Fixture rules\n"
    "KOR_VERSION=1.0\n"
    "KOR_FORMAT=3.00\n"
    "[FILES1]\n"
    "ENABLED=1\n"
    "FS_BEGIN\n"
    "c:\\dos\\himem.sys= 1, 1, 0, 100, 1, 93, 09, 30, 2, 0, 0\n"
    "FS_END\n"
    "[MONITOR1]\n"
    "ENABLED=1\n"
    "MN_BEGIN\n"
    "c:\\config.sys\n"
    "MN_END\n"
    "[VALIDATE1]\n"
    "ENABLED=1\n"
    "VA_BEGIN\n"
    "10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\n"
    "20\n"
    "30|r|1|1|80|FILES| |0|0|0|\n"
    "40|r|1|1|1|1|p|files|r|2|n|40|n|99|0|0|0|\n"
    "\n"
    "30|r|3|0|80|LASTDRIVE| |0|0|0|\n"
    "\n"
    "VA_END\n"
    "\n"
    "[MESSAGES]\n"
    "1,Set FILES=40 or more.\n";

inline constexpr std::string_view kFixtureConfiguration =
    "[general]\n"
    "kor1=C:\\VORN\\TEST.KOR\n"
    "archive=on_request\n"
    "[logging]\n"
    "versions_log=C:\\LOGS\\VERSIONS.LOG\n"
    "changes_log=C:\\LOGS\\CHANGES.LOG\n"
    "validations_log=C:\\LOGS\\VALID.LOG\n";

// Programs run in a temporary directory: standard input empty, standard output and error
// captured, TZ=UTC, XDG_RUNTIME_DIR inside the directory, no machine description or
// configuration directory of the user.
class ProgramFixture : public ::testing::Test, public DosMachineDirectory {
 protected:
  ProgramFixture() { std::filesystem::create_directory(LockParent()); }

  // Runs a program with the fixture's environment.
  ProgramRun Spawn(std::vector<std::string> args, SpawnOptions options = {}) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"TZ=UTC", "XDG_RUNTIME_DIR=" + LockParent().string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry = *variable;
      if (entry.starts_with("TZ=") || entry.starts_with("XDG_RUNTIME_DIR=") ||
          entry.starts_with("VORN_MACHINE=") || entry.starts_with("XDG_CONFIG_HOME=")) {
        continue;
      }
      variables.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const std::string out = (scratch_ / "stdout.txt").string();
    const std::string err = (scratch_ / "stderr.txt").string();
    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << "cannot fork";
      return run;
    }
    if (pid == 0) {
      // Only calls that are safe between fork and exec.
      const int in = ::open("/dev/null", O_RDONLY);
      const int to_out = ::open(options.output_file != nullptr ? options.output_file : out.c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int to_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || to_out < 0 || to_err < 0) ::_exit(126);
      ::dup2(in, 0);
      ::dup2(to_out, 1);
      ::dup2(to_err, 2);
      int unread[2];
      if (options.output_closed && ::pipe(unread) == 0) {
        ::close(unread[0]);
        ::dup2(unread[1], 1);
      }
      if (options.interrupted) {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        ::sigprocmask(SIG_BLOCK, &signals, nullptr);
        ::kill(::getpid(), SIGINT);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    int status = 0;
    if (options.seconds_allowed > 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds_allowed);
      while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else {
      ::waitpid(pid, &status, 0);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = scratch_.Read("stdout.txt");
    run.err = scratch_.Read("stderr.txt");
    EXPECT_NE(run.status, 127) << "cannot start " << args[0];
    return run;
  }

  // XDG_RUNTIME_DIR of the runs; the checker keeps its locks in its "vorn" directory.
  std::filesystem::path LockParent() const { return scratch_ / "run"; }
};

class VorncheckFixture : public ProgramFixture {
 protected:
  VorncheckFixture() {
    WriteMachineFile({.drive_d = false});
    MakeDirectory("C:\\VORN\\WORK");
    MakeDirectory("C:\\LOGS");
    Write("C:\\WINDOWS\\WIN.INI", "[vorn]\nvorn_ini=C:\\VORN\\VORN.INI\nvorn_cfg=C:\\VORN\\VORN.CFG\n");
    WriteSettingsFiles("[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=C:\\VORN\\WORK\n",
                       kFixtureConfiguration);
    Write("C:\\VORN\\TEST.KOR", kFixtureRules);
    Write("C:\\DOS\\HIMEM.SYS", std::string(99, 'x'));
    SetDate("C:\\DOS\\HIMEM.SYS", 1993, 9, 30, 6, 20);
    Write("C:\\CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\n");
  }

  // Runs vorncheck --machine <fixture> followed by args.
  ProgramRun Vorncheck(std::vector<std::string> args, SpawnOptions options = {}) {
    args.insert(args.begin(), {VORNCHECK_PATH, "--machine", MachineFile().string()});
    return Spawn(args, options);
  }

  // A log with the time line of each entry (the line after "User: ...") replaced by
  // "<time>", line ends as written.
  std::string Log(std::string_view dos_path) const {
    const std::string log = Read(dos_path);
    std::string masked;
    bool after_user = false;
    for (std::size_t at = 0; at < log.size();) {
      const std::size_t end = std::min(log.find('\n', at), log.size() - 1) + 1;
      const std::string_view line = std::string_view(log).substr(at, end - at);
      masked += after_user ? std::string("<time>\r\n") : std::string(line);
      after_user = line.starts_with("User: ");
      at = end;
    }
    return masked;
  }
};

// The first three lines of a fixture log entry (its time masked) and its end marker.
inline constexpr std::string_view kEntryHeader = "VORN - Version 2.00.06\r\nUser: Ada, PC7\r\n<time>\r\n";
inline constexpr std::string_view kEntryEnd =
    "\r\n==== End of Log Entry ===============================\r\n\r\n";

}  // namespace vorn::testing

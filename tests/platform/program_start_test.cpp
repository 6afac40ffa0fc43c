/*
 * Starts programs from a command line or from a program with an argument list, and checks which
 * host file is chosen and what it is given. The first tests ask ResolveProgram alone: names of the
 * suite lead to executables beside the running one, other names to the scratch machine and then to
 * the host PATH. Later tests run real shell scripts, which report through a record file because
 * the starter does not wait for them. The last test collects the error numbers for several ways in
 * which a start can fail.
 */
#include "platform/program_start.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos_error.h"
#include "platform/scratch_machine.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The answer when a program was started; the failures in the last test give an error number in its
// place.
constexpr int kStarted = 33;

class ProgramStartTest : public ::testing::Test {
 protected:
  // A script at a DOS path that records, in the host file `record`, its arguments one a
  // line, then VORN_MACHINE and its working directory.
  void WriteRecordingScript(std::string_view dos_path, const fs::path& record) const {
    // The script fills a .part file and renames it when done, so AwaitFile() does not see half a
    // record. printf with %s writes each argument unchanged, and pwd -P resolves links so that the
    // result can be compared with a canonical path.
    const fs::path script = scratch_.Write(
        dos_path, "#!/bin/sh\n"
                  "out='" + record.string() + "'\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                  "printf 'VORN_MACHINE=%s\\n' \"$VORN_MACHINE\" >> \"$out.part\"\n"
                  "printf 'PWD=%s\\n' \"$(pwd -P)\" >> \"$out.part\"\n"
                  "mv \"$out.part\" \"$out\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  // Waits (boundedly) for a file that a started program writes; its content, or nullopt.
  static std::optional<std::string> AwaitFile(const fs::path& file) {
    // 1000 tries with 10 ms between them give up after about ten seconds.
    for (int i = 0; i < 1000; ++i) {
      if (fs::exists(file)) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  testing::ScratchMachine scratch_;
  HostProgramStarter starter_{scratch_.machine()};
};

TEST_F(ProgramStartTest, SuiteProgramsAreTheExecutablesBesideTheRunningOne) {
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path();
  struct Case {
    const char* word;
    const char* program;
  };
  // Directory, .EXE and case do not count for these names, so even d:\elsewhere\vornpro leads to
  // the executable beside this test.
  const Case cases[] = {
      {"vornedit", "vornedit"},         {"VORNEDIT.EXE", "vornedit"},
      {"C:\\VORN\\VornEdit.exe", "vornedit"}, {"d:\\elsewhere\\vornpro", "vornpro"},
      {"vorncheck", "vorncheck"},       {"VornKor.Exe", "vornkor"},
  };
  for (const Case& c : cases) {
    int error = -1;
    const std::optional<fs::path> program = starter_.ResolveProgram(c.word, error);
    ASSERT_TRUE(program) << c.word;
    EXPECT_EQ(*program, beside / c.program) << c.word;
    EXPECT_EQ(error, 0);
  }
  int error = 0;
  // A longer name or another extension does not make a suite program, and the search then fails.
  EXPECT_FALSE(starter_.ResolveProgram("vorneditor", error));
  EXPECT_EQ(error, dos_error::kFileNotFound);
  EXPECT_FALSE(starter_.ResolveProgram("vornedit.com", error));
}

TEST_F(ProgramStartTest, OtherProgramsAreLookedUpOnTheMachineFirst) {
  scratch_.Write("C:\\TOOL.EXE");
  scratch_.Write("C:\\DOS\\EDIT.COM");
  scratch_.Write("C:\\UTIL\\SETUP.BAT");
  scratch_.Write("C:\\UTIL\\SETUP");
  scratch_.Write("C:\\WINDOWS\\true");  // shadows the host's true
  // C:\DOS has a directory of this name and C:\UTIL a program, so the search must pass over the
  // directory and go on.
  scratch_.MakeDirectory("C:\\DOS\\DIRECTORY");
  scratch_.Write("C:\\UTIL\\DIRECTORY.EXE");
  struct Case {
    const char* word;
    const char* dos_path;  // where it is on the machine; empty: on the host PATH
  };
  const Case cases[] = {
      {"tool", "C:\\TOOL.EXE"},
      {"C:\\TOOL", "C:\\TOOL.EXE"},
      {"tool.exe", "C:\\TOOL.EXE"},
      {"edit", "C:\\DOS\\EDIT.COM"},
      {"setup", "C:\\UTIL\\SETUP"},  // the name as written comes first
      {"true", "C:\\WINDOWS\\true"},
      {"directory", "C:\\UTIL\\DIRECTORY.EXE"},  // a directory is no program
      {"sh", ""},
  };
  for (const Case& c : cases) {
    int error = -1;
    const std::optional<fs::path> program = starter_.ResolveProgram(c.word, error);
    ASSERT_TRUE(program) << c.word << " error " << error;
    if (*c.dos_path != '\0') {
      // equivalent() compares the files themselves, so the spelling of the resolved path does not
      // matter.
      EXPECT_TRUE(fs::equivalent(*program, scratch_.Host(c.dos_path))) << c.word << ": " << *program;
    } else {
      EXPECT_EQ(program->filename(), c.word);
      EXPECT_FALSE(program->string().starts_with(scratch_.scratch().path().string())) << *program;
    }
  }
}

TEST_F(ProgramStartTest, StartsAHostProgramWithoutWaitingForIt) {
  EXPECT_EQ(starter_.WinExec("true", show_state::kNormal), kStarted);
  // The started program is nobody's child here: no zombie is left to reap.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means that there is no child at all; a child still running would have given 0 instead.
  EXPECT_EQ(errno, ECHILD);

  const fs::path record = scratch_.scratch() / "pid";
  // exec keeps the process number, so the number recorded by the shell is also that of the long
  // sleep.
  const fs::path script = scratch_.Write("C:\\BIN\\LINGER", "#!/bin/sh\n"
                                                           "echo $$ > '" + record.string() + ".part'\n"
                                                           "mv '" + record.string() + ".part' '" +
                                                           record.string() + "'\n"
                                                           "exec sleep 100\n");
  fs::permissions(script, fs::perms::owner_all);
  ASSERT_EQ(starter_.WinExec("C:\\BIN\\LINGER", show_state::kNormal), kStarted);
  const std::optional<std::string> pid_text = AwaitFile(record);
  ASSERT_TRUE(pid_text) << "the program did not run";
  const pid_t pid = std::stoi(*pid_text);
  // Signal 0 sends nothing and only asks whether the process exists.
  EXPECT_EQ(::kill(pid, 0), 0) << "WinExec came back only after the program had ended";
  ::kill(pid, SIGTERM);
}

TEST_F(ProgramStartTest, ArgumentsAreSplitAtBlanksWithoutAShell) {
  scratch_.MakeDirectory("C:\\WORK");
  ASSERT_EQ(scratch_.machine().ChangeDirectory("C:\\WORK"), 0);
  struct Case {
    const char* command_line;
    std::vector<std::string> arguments;
  };
  // No shell looks at the line, so variables, backquotes and * arrive as typed, and quotes do not
  // group: 'a b' gives the two arguments 'a and b'.
  const Case cases[] = {
      {"C:\\BIN\\RECORD one  two\tthree", {"one", "two", "three"}},
      {"  record   c:\\config.sys  ", {"c:\\config.sys"}},  // found on the machine's PATH
      {"record $HOME `id` 'a b' \"c;d\" *", {"$HOME", "`id`", "'a", "b'", "\"c;d\"", "*"}},
      {"record", {}},
  };
  int run = 0;
  for (const Case& c : cases) {
    // A new record name for each case keeps AwaitFile() from returning the record of the case
    // before.
    const fs::path record = scratch_.scratch() / ("record" + std::to_string(run++));
    scratch_.MakeDirectory("C:\\BIN");
    WriteRecordingScript("C:\\BIN\\RECORD", record);
    // create_symlink fails if the link exists, so the one from the previous case goes first.
    fs::remove(scratch_.Host("C:\\UTIL\\record"));
    fs::create_directories(scratch_.Host("C:\\UTIL"));
    fs::create_symlink(scratch_.Host("C:\\BIN\\RECORD"), scratch_.Host("C:\\UTIL\\record"));
    ASSERT_EQ(starter_.WinExec(c.command_line, show_state::kNormal), kStarted) << c.command_line;
    const std::optional<std::string> text = AwaitFile(record);
    ASSERT_TRUE(text) << c.command_line << ": the program did not run";
    std::istringstream lines(*text);
    std::vector<std::string> recorded;
    for (std::string line; std::getline(lines, line);) recorded.push_back(line);
    // The last two lines are the machine and the directory; the rest, possibly none, are the
    // arguments.
    ASSERT_GE(recorded.size(), 2u);
    EXPECT_EQ(recorded[recorded.size() - 2],
              "VORN_MACHINE=" + scratch_.machine().description().source.string());
    EXPECT_EQ(recorded.back(), "PWD=" + fs::canonical(scratch_.Host("C:\\WORK")).string());
    recorded.resize(recorded.size() - 2);
    EXPECT_EQ(recorded, c.arguments) << c.command_line;
  }
}

TEST_F(ProgramStartTest, StartProgramPassesAnArgumentWithBlanksWhole) {
  const fs::path record = scratch_.scratch() / "record";
  scratch_.MakeDirectory("C:\\BIN");
  WriteRecordingScript("C:\\BIN\\RECORD", record);
  // The argument list is not split again, so a path with blanks arrives as one argument.
  ASSERT_EQ(starter_.StartProgram("C:\\BIN\\RECORD", {"C:\\MY KOR\\A B.KOR", "x"},
                                  show_state::kNormal),
            kStarted);
  const std::optional<std::string> text = AwaitFile(record);
  ASSERT_TRUE(text) << "the program did not run";
  EXPECT_EQ(text->substr(0, text->find("VORN_MACHINE=")), "C:\\MY KOR\\A B.KOR\nx\n");
}

TEST_F(ProgramStartTest, FailuresAnswerTheNearestReason) {
  scratch_.Write("C:\\BIN\\PLAIN", "#!/bin/sh\ntrue\n");  // not executable
  // The length 10 is 3 control bytes and 7 letters. Execution is allowed, but the system cannot
  // run such contents.
  const fs::path garbage = scratch_.Write("C:\\BIN\\GARBAGE", std::string("\x01\x02\x03garbage", 10));
  fs::permissions(garbage, fs::perms::owner_all);
  ASSERT_EQ(::mkfifo(scratch_.Host("C:\\BIN\\PIPE").c_str(), 0755), 0);
  const fs::path broken = scratch_.Write("C:\\BIN\\BROKEN", "#!/no/such/interpreter\n");
  fs::permissions(broken, fs::perms::owner_all);
  struct Case {
    const char* command_line;
    int result;
  };
  // A file used as a directory, as in PLAIN\PROG.EXE, is a path error, while a directory named as
  // the program counts as a file not found. BROKEN exists, but its interpreter does not, which the
  // system reports as a missing file.
  const Case cases[] = {
      {"no-such-program-anywhere", dos_error::kFileNotFound},
      {"", dos_error::kFileNotFound},
      {"   ", dos_error::kFileNotFound},
      {"C:\\BIN\\MISSING.EXE arg", dos_error::kFileNotFound},
      {"C:\\BIN", dos_error::kFileNotFound},
      {"C:\\NODIR\\PROG.EXE", dos_error::kPathNotFound},
      {"C:\\BIN\\PLAIN\\PROG.EXE", dos_error::kPathNotFound},
      {"Q:\\PROG.EXE", dos_error::kPathNotFound},
      {"C:\\BIN\\PLAIN", dos_error::kAccessDenied},
      {"C:\\BIN\\GARBAGE", 11},
      {"C:\\BIN\\PIPE", 11},
      {"C:\\BIN\\BROKEN", dos_error::kFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(starter_.WinExec(c.command_line, show_state::kNormal), c.result) << c.command_line;
  }
}

}  // namespace
}  // namespace vorn

// vornkor as a program: each subcommand on fixture files, its output and exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/vorncomm.h"
#include "editor/core/save_document.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"

// POSIX leaves it to the program to declare environ. It is handed to posix_spawn so that the child
// runs with the environment of the test.
extern char** environ;

namespace vorn {
namespace {

// What one run left behind. The status stays -1 when the program could not be started or did not
// exit by itself, which matches none of the statuses the tests expect.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test its own fixture object with a scratch machine. Tests put files there by DOS
// path, run the real program as a child process, and then look at its status, its two output
// streams and the files it left.
class VornkorTest : public ::testing::Test {
 protected:
  VornkorTest() {
    scratch_.MakeDirectory("C:\\KOR");
    // Drive C is the directory c and drive D the directory d. The dump test relies on this when it
    // reaches C:\KOR by the host path c/KOR below the scratch directory.
    scratch_.scratch().Write("machine.ini", "[drives]\nC=c\nD=d\n");
  }

  // Runs vornkor with --machine of the scratch machine in front of args.
  Outcome Vornkor(std::vector<std::string> args, bool with_machine = true,
                  const std::string& stdout_path = {}) {
    // Both insertions go to the front, so this one has to come before the program path. The result
    // is the program, then --machine and its file, then the arguments of the test.
    if (with_machine) {
      args.insert(args.begin(), {"--machine", (scratch_.scratch() / "machine.ini").string()});
    }
    args.insert(args.begin(), VORNKOR_PATH);
    // These pointers refer to the characters of the strings in args, so args must not change from
    // here until the child is started. The closing null pointer is what ends the list for
    // posix_spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out =
        stdout_path.empty() ? (scratch_.scratch() / "out.txt").string() : stdout_path;
    const std::string err = (scratch_.scratch() / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets its streams as files, not pipes, so a long output cannot block it while the
    // parent waits. O_TRUNC matters because a test that runs the program several times uses the
    // same two files, and a shorter output would otherwise end in the remains of a longer one.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome run;
    // posix_spawn does not search PATH, so VORNKOR_PATH has to be a path to the program. It
    // reports an error by its return value; pid is of use only when that is 0, hence the return
    // before waitpid.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << VORNKOR_PATH;
      return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status. It is given -1, so a crash cannot pass for a
    // refusal with status 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Output sent to another path is not read back. For /dev/full that is essential, as reading
    // this device yields zero bytes without end.
    run.out = stdout_path.empty() ? scratch_.scratch().Read("out.txt") : std::string();
    run.err = scratch_.scratch().Read("err.txt");
    return run;
  }

  // Reads the stamp back through the profile functions on the scratch machine. A file with no
  // CHECKSUM gives the empty string, which then differs from the NameStamp it is compared with.
  std::string Stamp(const std::string& path) {
    Profiles profiles(scratch_.machine());
    return profiles.GetPrivateProfileString("GENERAL", "CHECKSUM", "", 128, path);
  }

  testing::ScratchMachine scratch_;
};

// A file that is a little wrong, as a provider writes one by hand. normalize in place either
// refuses it, leaving the file byte for byte, or keeps the wrong part as written; lint names
// the line either way.
struct LittleWrongCase {
  const char* name;
  std::string text;
  bool refused;      // normalize in place would lose data
  // Null in the refused cases, where no normalized text exists to search.
  const char* kept;  // with refused false: a text the normalized file still holds
  // Starts with the number of the line, as in "6: the line names no entry", because the test joins
  // it straight to the file name and colon.
  const char* lint;  // what lint says about it, after "C:\KOR\F.KOR:"
};

std::string WithVersionLine(const std::string& line) {
  return "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[FILES1]\r\nFS_BEGIN\r\na.exe= 1, 0, 0, 5, 1\r\n" + line +
         "\r\nFS_END\r\n[MONITOR1]\r\nMN_BEGIN\r\nwin.ini\r\nMN_END\r\n";
}

std::string WithRecord(const std::string& record) {
  return "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nVA_BEGIN\r\n" + record + "\r\nVA_END\r\n";
}

// The refused cases have content that would vanish on saving: entries after a Ctrl-Z, or a line
// that names no entry. The others hold a number too large for its field, which can be kept as
// text. Several stand right at a limit: 4294967296 is one more than 32 bits hold, and 2147483648
// is one more than a 32-bit int holds.
std::vector<LittleWrongCase> LittleWrongCases() {
  return {
      {"CtrlZBeforeTheMonitorList",
       "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[FILES1]\r\nFS_BEGIN\r\nFS_END\r\n\x1a"
       "[MONITOR1]\r\nMN_BEGIN\r\nwin.ini\r\nMN_END\r\n",
       true, nullptr, "6: a Ctrl-Z byte ends the file here"},
      {"VersionLineStartingWithABlank", WithVersionLine(" b.exe= 1, 0, 0, 5, 1"), true, nullptr,
       "6: the line names no entry"},
      {"VersionLineStartingWithATab", WithVersionLine("\tb.exe= 1, 0, 0, 5, 1"), true, nullptr,
       "6: the line names no entry"},
      {"VersionLineStartingWithEquals", WithVersionLine("= 1, 0, 0, 5, 1"), true, nullptr,
       "6: the line names no entry"},
      {"SizeOf33Bits", WithVersionLine("b.exe= 1, 0, 0, 4294967296, 1"), false,
       "b.exe= 1, 0, 0, 4294967296, 1\r\n", "6: the number 4294967296 is beyond the range"},
      {"SizeBeyondLong", WithVersionLine("b.exe= 1, 0, 0, 99999999999999999999, 1"), false,
       "b.exe= 1, 0, 0, 99999999999999999999, 1\r\n", "6: the number 99999999999999999999"},
      {"YearBeyondInt", WithVersionLine("b.exe= 0, 1, 0, 2147483648, 1, 1, 2, 0, 1"), false,
       "b.exe= 0, 1, 0, 2147483648, 1, 1, 2, 0, 1\r\n", "6: the number 2147483648"},
      {"YearBeyondLong", WithVersionLine("b.exe= 0, 1, 0, 99999999999999999999, 1, 1, 2, 0, 1"), false,
       "b.exe= 0, 1, 0, 99999999999999999999, 1, 1, 2, 0, 1\r\n", "6: the number 99999999999999999999"},
      {"LevelBeyond16Bits", WithVersionLine("b.exe= 1, 0, 0, 5, 70000"), false,
       "b.exe= 1, 0, 0, 5, 70000\r\n", "6: the number 70000"},
      {"ExecSuccessBeyond8Bits", "[GENERAL]\r\nKOR_FORMAT=3.00\r\nEXEC_SUCCESS=200\r\n", false,
       "EXEC_SUCCESS=200\r\n", "3: the number 200 is beyond the range"},
      {"RecordLevelBeyond16Bits", WithRecord("10|r|5000000000|0|0|a.sys|0|0|0|0|"), false,
       "10|r|5000000000|0|0|a.sys|0|0|0|0|\r\n", "5: the number 5000000000"},
      {"ReservedLongBeyond32Bits", WithRecord("10|r|2|0|0|a.sys|0|0|4294967296|0|"), false,
       "10|r|2|0|0|a.sys|0|0|4294967296|0|\r\n", "5: the number 4294967296"},
  };
}

// VornkorTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class VornkorLittleWrongTest : public VornkorTest,
                               public ::testing::WithParamInterface<LittleWrongCase> {};

TEST_P(VornkorLittleWrongTest, NormalizeLosesNothingAndLintNamesTheLine) {
  const LittleWrongCase& c = GetParam();
  scratch_.Write("C:\\KOR\\F.KOR", c.text);
  // Lint has to run first: normalize may rewrite the file, and the expected line number and text
  // belong to the file as it was written here.
  const Outcome lint = Vornkor({"lint", "C:\\KOR\\F.KOR"});
  EXPECT_EQ(lint.status, 1);
  EXPECT_NE(lint.out.find(std::string("C:\\KOR\\F.KOR:") + c.lint), std::string::npos) << lint.out;

  const Outcome normalize = Vornkor({"normalize", "C:\\KOR\\F.KOR"});
  // Returning here also keeps the null pointer in kept from reaching std::string::find, which
  // needs a real string.
  if (c.refused) {
    EXPECT_EQ(normalize.status, 1);
    EXPECT_NE(normalize.err.find("not normalized in place"), std::string::npos) << normalize.err;
    EXPECT_EQ(scratch_.Read("C:\\KOR\\F.KOR"), c.text);
    return;
  }
  EXPECT_EQ(normalize.status, 0) << normalize.err;
  const std::string normalized = scratch_.Read("C:\\KOR\\F.KOR");
  EXPECT_NE(normalized.find(c.kept), std::string::npos) << normalized;
  // The kept text reads back as kept: a second normalize changes nothing.
  EXPECT_EQ(Vornkor({"normalize", "C:\\KOR\\F.KOR"}).status, 0);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\F.KOR"), normalized);
}

// GoogleTest accepts letters, digits and underscores in these names and requires them to differ,
// so the case names are written as single words.
INSTANTIATE_TEST_SUITE_P(Cases, VornkorLittleWrongTest, ::testing::ValuesIn(LittleWrongCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// -o naming the input by another spelling is in place all the same.
struct SameFileCase {
  const char* name;
  // A function and not a string, because the host paths depend on the scratch directory, which
  // exists only once the fixture has been built.
  std::string (*output)(const testing::ScratchMachine& scratch);
};

class VornkorSameFileTest : public VornkorTest,
                            public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(VornkorSameFileTest, NormalizeOntoTheInputIsRefusedAsInPlace) {
  // The blank before lost.exe makes the line name no entry, so saving would drop it. That loss is
  // refused in place but allowed into another file, which makes the refusal the proof that the
  // program saw both names as one file.
  const std::string text = WithVersionLine(" lost.exe= 1, 0, 0, 5, 1");
  scratch_.Write("C:\\KOR\\F.KOR", text);
  // The link is made for each spelling, though one case uses it. Its path differs from that of the
  // input in its last part, so comparing names, however normalized, cannot show that both are the
  // same file; their identity in the file system can.
  std::filesystem::create_hard_link(scratch_.Host("C:\\KOR\\F.KOR"),
                                    scratch_.Host("C:\\KOR\\LINK.KOR"));
  const Outcome run = Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", GetParam().output(scratch_)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("not normalized in place"), std::string::npos) << run.err;
  EXPECT_EQ(scratch_.Read("C:\\KOR\\F.KOR"), text);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, VornkorSameFileTest,
    ::testing::Values(
        SameFileCase{"SameDosPath",
                     [](const testing::ScratchMachine&) { return std::string("C:\\KOR\\F.KOR"); }},
        SameFileCase{"OtherCase",
                     [](const testing::ScratchMachine&) { return std::string("c:\\kor\\f.kor"); }},
        SameFileCase{
            "DotDot",
            [](const testing::ScratchMachine&) { return std::string("C:\\KOR\\..\\KOR\\F.KOR"); }},
        SameFileCase{
            "AbsoluteHostPath",
            [](const testing::ScratchMachine& s) { return s.Host("C:\\KOR\\F.KOR").string(); }},
        SameFileCase{"HostPathWithDot",
                     [](const testing::ScratchMachine& s) {
                       // Joining paths with the slash operator does not remove the dot, so the
                       // program receives it as part of the name.
                       return (s.Host("C:\\KOR") / "." / "F.KOR").string();
                     }},
        SameFileCase{
            "HardLink",
            [](const testing::ScratchMachine&) { return std::string("C:\\KOR\\LINK.KOR"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries named like a section header or a begin marker, in a file whose sections stand in
// another order than the editor writes them: the editor reads them as written, but in its
// layout they would come before the real header and marker, so the file would read back as
// other rules. Nothing is written.
struct RoundTripCase {
  const char* name;
  const char* text;
};

class VornkorRoundTripTest : public VornkorTest,
                             public ::testing::WithParamInterface<RoundTripCase> {};

// The output is a different file here, so the rule about losing data in place does not apply. The
// refusal comes from the text that would be written, and it must leave neither an output file nor
// a changed input.
TEST_P(VornkorRoundTripTest, NormalizeWritesNothingThatReadsBackOtherwise) {
  const std::string text = GetParam().text;
  scratch_.Write("C:\\KOR\\F.KOR", text);
  const Outcome run = Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", "C:\\KOR\\OUT.KOR"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("would not read back as the rules it was written from"), std::string::npos)
      << run.err;
  EXPECT_FALSE(scratch_.Exists("C:\\KOR\\OUT.KOR"));
  EXPECT_EQ(scratch_.Read("C:\\KOR\\F.KOR"), text);
}

// In the first two cases the record names message 1, so its meaning hangs on the real [MESSAGES]
// section. The entry [messages] stands after that header in the input and would stand before it in
// the editor's order. The third case does the same to the validation list, with a version entry
// like its header and a monitor entry like its begin marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, VornkorRoundTripTest,
    ::testing::Values(
        RoundTripCase{"MessagesHeaderAsVersionEntry",
                      "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[MESSAGES]\r\n1,Call the help desk\r\n"
                      "[FILES1]\r\nFS_BEGIN\r\n[messages]= 1, 0, 0, 5, 1\r\nFS_END\r\n"
                      "[VALIDATE1]\r\nVA_BEGIN\r\n10|r|2|1|0|a.sys|0|0|0|0|\r\nVA_END\r\n"},
        RoundTripCase{"MessagesHeaderAsMonitorEntry",
                      "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[MESSAGES]\r\n1,Call the help desk\r\n"
                      "[MONITOR1]\r\nMN_BEGIN\r\n[messages]\r\nMN_END\r\n"
                      "[VALIDATE1]\r\nVA_BEGIN\r\n10|r|2|1|0|a.sys|0|0|0|0|\r\nVA_END\r\n"},
        RoundTripCase{"ValidationHeaderAndMarkerAsEntries",
                      "[GENERAL]\r\nKOR_FORMAT=3.00\r\n"
                      "[VALIDATE1]\r\nVA_BEGIN\r\n10|r|2|0|0|a.sys|0|0|0|0|\r\nVA_END\r\n"
                      "[FILES1]\r\nFS_BEGIN\r\n[validate1]= 1, 0, 0, 5, 1\r\nFS_END\r\n"
                      "[MONITOR1]\r\nMN_BEGIN\r\nva_begin.ini\r\nMN_END\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VornkorTest, NormalizeWarnsOfANameNoStampCheckAccepts) {
  scratch_.Write("C:\\KOR\\F.KOR", testing::Dos(testing::EditorWrittenKor("F.KOR")));
  // One name is 16 characters long, one has a blank in it, and one ends in another extension than
  // KOR.
  for (const char* name : {"LONGERTHAN12.KOR", "TWO WORDS.KOR", "RULES.TXT"}) {
    const std::string target = (scratch_.Host("D:\\") / name).string();
    const Outcome run = Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", target});
    // The name brings a warning and not a failure: the status stays 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("vornkor: warning: ") + name), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no check accepts its stamp"), std::string::npos) << run.err;
    // The stamp command gets the bare name and normalize a full host path, yet the whole error
    // text must be equal. So the warning may show the file name but not its directory.
    EXPECT_EQ(Vornkor({"stamp", name}, false).err, run.err) << name;
  }
  // The counterpart to the loop: a name that fits leaves the error stream empty, so the warning is
  // not simply printed on each run.
  EXPECT_EQ(Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", "D:\\GOOD.KOR"}).err, "");
}

TEST_F(VornkorTest, ADirectoryIsNamedAsADirectory) {
  for (const char* command : {"normalize", "lint", "dump"}) {
    const Outcome run = Vornkor({command, "C:\\KOR"});
    EXPECT_EQ(run.status, 1);
    // The whole text is compared, so the path has to appear as the user typed it and not as the
    // host directory behind it.
    EXPECT_EQ(run.err, "vornkor: C:\\KOR: is a directory\n") << command;
  }
  scratch_.Write("C:\\KOR\\F.KOR", testing::Dos(testing::EditorWrittenKor("F.KOR")));
  const Outcome onto = Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", "D:\\"});
  EXPECT_EQ(onto.status, 1);
  EXPECT_EQ(onto.err, "vornkor: D:\\: is a directory\n");
  // Opening a FIFO for writing waits until there is a reader, and here there is none. The program
  // has to look at the kind of file before opening it, or the child would hang and the test with
  // it.
  ASSERT_EQ(::mkfifo(scratch_.Host("D:\\PIPE.KOR").c_str(), 0600), 0);
  const Outcome fifo = Vornkor({"normalize", "C:\\KOR\\F.KOR", "-o", "D:\\PIPE.KOR"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "vornkor: D:\\PIPE.KOR: is not a regular file\n");
}

TEST_F(VornkorTest, OutputThatCannotBeWrittenFails) {
  scratch_.Write("C:\\KOR\\RULES.KOR", testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  // On Linux each write to /dev/full fails for lack of space. With buffered output the error may
  // show up only when the buffer is flushed, so the program has to check the flush as well before
  // it exits with 0.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"stamp", "RULES.KOR"}, {"--help"}, {"--version"}}) {
    const Outcome run = Vornkor(args, false, "/dev/full");
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_NE(run.err.find("vornkor: cannot write the output: "), std::string::npos) << run.err;
  }
  // These two commands read a file on drive C, so unlike the ones above they need the scratch
  // machine.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"dump", "C:\\KOR\\RULES.KOR"}, {"verify", "C:\\KOR\\RULES.KOR"}}) {
    const Outcome run = Vornkor(args, true, "/dev/full");
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_NE(run.err.find("vornkor: cannot write the output: "), std::string::npos) << run.err;
  }
}

// 64 is the customary exit status for wrong usage (EX_USAGE), set apart from the 1 given for bad
// files. The list has no command, an unknown one, too few and too many arguments, an option lint
// does not take, an unknown option, and --machine without its value.
TEST_F(VornkorTest, RefusesBadUsageWithStatus64) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"stamp"}, {"stamp", "A.KOR", "B.KOR"}, {"verify"},
           {"lint", "-o", "X"}, {"dump", "A", "B"}, {"--bogus", "lint", "A"}, {"--machine"}}) {
    const Outcome run = Vornkor(args, false);
    // The first case has no arguments, so args[0] must not be read for it.
    EXPECT_EQ(run.status, 64) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(run.err.find("usage: vornkor"), std::string::npos);
  }
  // Asked for, the usage text is a result: it goes to standard output with status 0, where the
  // cases above have it on the error stream.
  const Outcome help = Vornkor({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: vornkor"));
  const Outcome version = Vornkor({"--version"}, false);
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("vornkor "));
}

TEST_F(VornkorTest, StampPrintsTheStampOfTheFileName) {
  // A name and a full path give the same output, because the stamp is made from the last part of
  // the path alone.
  const std::string stamp = NameStamp("RULES.KOR") + "\n";
  EXPECT_EQ(Vornkor({"stamp", "RULES.KOR"}, false).out, stamp);
  const Outcome path = Vornkor({"stamp", "C:\\KOR\\RULES.KOR"}, false);
  EXPECT_EQ(path.status, 0);
  EXPECT_EQ(path.out, stamp);
  char decoded[16];
  // The line end is cut off first, as it is no part of the stamp. The 16 bytes of decoded hold the
  // 9 characters of RULES.KOR and the closing null.
  DECRYPTSTRING(decoded, path.out.substr(0, path.out.size() - 1).c_str());
  EXPECT_STREQ(decoded, "RULES.KOR");
}

TEST_F(VornkorTest, VerifyPrintsTheLibrarysTextsAndFailsForAnyBadFile) {
  const std::string good = scratch_.Write("C:\\KOR\\RULES.KOR",
                                          testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  // RULES2.KOR carries the stamp of RULES.KOR, as a file does that was renamed after saving.
  // NONE.KOR has no CHECKSUM line.
  scratch_.Write("C:\\KOR\\RULES2.KOR", testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  scratch_.Write("C:\\KOR\\NONE.KOR", "[GENERAL]\r\nKOR_FORMAT=3.00\r\n");

  const Outcome pass = Vornkor({"verify", good});
  EXPECT_EQ(pass.status, 0);
  EXPECT_EQ(pass.out, "C:\\KOR\\RULES.KOR: the stamp names this file\n");

  // The good file comes first and the bad ones after it, so the status must cover the whole list.
  // The output keeps the order of the arguments.
  const Outcome fail =
      Vornkor({"verify", "C:\\KOR\\RULES.KOR", "C:\\KOR\\RULES2.KOR", "C:\\KOR\\NONE.KOR"});
  EXPECT_EQ(fail.status, 1);
  EXPECT_EQ(fail.out,
            "C:\\KOR\\RULES.KOR: the stamp names this file\n"
            "The file currently named C:\\KOR\\RULES2.KOR must be renamed to RULES.KOR in order "
            "to be processed.\n"
            "C:\\KOR\\NONE.KOR does not contain a valid check-sum.\n");
}

TEST_F(VornkorTest, NormalizeWritesTheFileAsTheEditorSavesIt) {
  // The editor's own file, disordered, in the older format and with the wrong stamp.
  std::string input = testing::EditorWrittenKor("OTHER.KOR");
  // The counts 15 and 10 are the lengths of the texts being replaced. If the sample no longer held
  // one of these texts, find would return npos and replace would throw, so the test fails instead
  // of running on unchanged input.
  input.replace(input.find("KOR_FORMAT=3.00"), 15, "KOR_FORMAT=2.00");
  input.replace(input.find("himem.sys="), 10, "HIMEM.SYS =");
  input.insert(input.find("[PROVIDER]"), "KOR_DLL=KIT.DLL\n; a comment\n");
  // Dos comes after the edits because they are written with plain \n line ends.
  const std::string path = scratch_.Write("C:\\KOR\\RULES.KOR", testing::Dos(input));

  const Outcome run = Vornkor({"normalize", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The result equals the sample made for RULES.KOR in full: format 3.00, the name in lower case,
  // the right stamp, and neither the KOR_DLL line nor the comment.
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"),
            testing::Dos(testing::EditorWrittenKor("RULES.KOR")));

  // The stamp follows the name of the output, COPY.KOR, while the input keeps its own.
  const Outcome copy = Vornkor({"normalize", "C:\\KOR\\RULES.KOR", "-o", "D:\\COPY.KOR"});
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_EQ(Stamp("D:\\COPY.KOR"), NameStamp("COPY.KOR"));
  EXPECT_EQ(Stamp("C:\\KOR\\RULES.KOR"), NameStamp("RULES.KOR"));
}

TEST_F(VornkorTest, NormalizeLosesNothingInPlace) {
  const std::string text =
      "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nVA_BEGIN\r\n10|r|2|0|0|a.sys|0|0|0|0|\r\n"
      "; not a record\r\n10|r|2|0|0|b.sys|0|0|0|0|\r\nVA_END\r\n";
  scratch_.Write("C:\\KOR\\CUT.KOR", text);
  const Outcome refused = Vornkor({"normalize", "C:\\KOR\\CUT.KOR"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\CUT.KOR"), text);
  EXPECT_NE(refused.err.find("C:\\KOR\\CUT.KOR:6: this line is no record"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("not normalized in place"), std::string::npos);

  const Outcome elsewhere = Vornkor({"normalize", "C:\\KOR\\CUT.KOR", "-o", "C:\\KOR\\NEW.KOR"});
  EXPECT_EQ(elsewhere.status, 0);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\CUT.KOR"), text);
  // The rules after the line are kept, as the checker reads them.
  EXPECT_NE(scratch_.Read("C:\\KOR\\NEW.KOR")
                .find("10|r|2|0|0|a.sys|0|0|0|0|\r\n10|r|2|0|0|b.sys|0|0|0|0|\r\nVA_END"),
            std::string::npos);
}

TEST_F(VornkorTest, NormalizeRefusesWhatTheEditorRefuses) {
  scratch_.Write("C:\\KOR\\NEW.KOR", "[GENERAL]\r\nKOR_FORMAT=3.01\r\n");
  const Outcome format = Vornkor({"normalize", "C:\\KOR\\NEW.KOR"});
  EXPECT_EQ(format.status, 1);
  // The message is compared letter for letter, its wording included, so the text in the program
  // and the one here have to change together.
  EXPECT_EQ(format.err,
            "vornkor: C:\\KOR\\NEW.KOR: This KOR file format is not support by this editor\n");
  EXPECT_EQ(scratch_.Read("C:\\KOR\\NEW.KOR"), "[GENERAL]\r\nKOR_FORMAT=3.01\r\n");

  const Outcome missing = Vornkor({"normalize", "C:\\KOR\\NONE.KOR"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "vornkor: C:\\KOR\\NONE.KOR: no such file\n");
  const Outcome outside = Vornkor({"normalize", "/"});
  EXPECT_EQ(outside.status, 1);
}

TEST_F(VornkorTest, LintIsQuietOnAFileTheEditorWrote) {
  scratch_.Write("C:\\KOR\\RULES.KOR", testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  const Outcome run = Vornkor({"lint", "C:\\KOR\\RULES.KOR"});
  // Lint gives 0 when it finds nothing and 1 when it reports something, so a script can go by the
  // status alone.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST_F(VornkorTest, LintReportsEachProblemWithItsLine) {
  scratch_.Write("C:\\KOR\\BAD.KOR",
                 "[GENERAL]\r\n"                                                  // 1
                 "KOR_FORMAT=3.1\r\n"                                              // 2
                 "CHECKSUM=" + NameStamp("GOOD.KOR") + "\r\n"                      // 3
                 "FASTPATH=C:\\DOS;C:\\DOS\\\r\n"                                  // 4
                 "[FILES1]\r\nFS_BEGIN\r\n"                                        // 5, 6
                 "c:himem.sys= 1, 0, 0, 300, 1\r\n"                                // 7
                 "short.exe= 0, 1, 0\r\n"                                          // 8
                 "SHORT.EXE= 1, 0, 0, 1, 1\r\n"                                    // 9
                 "FS_END\r\n[MONITOR1]\r\nMN_BEGIN\r\n"                            // 10-12
                 "*.ini\r\n"                                                       // 13
                 "MN_END\r\n[VALIDATE1]\r\nVA_BEGIN\r\n"                           // 14-16
                 "10|r|2|0|0|CON FIG.SYS|0|0|0|0|\r\n"                             // 17
                 "20\r\n"                                                          // 18
                 "30|r|2|6|0|" + std::string(250, 'x') + "|x|0|0|0|\r\n"           // 19
                 "40|r|2|0|2|0|k|/A|r|2|n|9|n|3|0|0|0|\r\n"                        // 20
                 "30|r|2|0|\r\n"                                                   // 21
                 "VA_END\r\n");                                                    // 22
  const Outcome run = Vornkor({"lint", "C:\\KOR\\BAD.KOR"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "C:\\KOR\\BAD.KOR:2: KOR_FORMAT \"3.1\" is not a format the programs read (3.00 or "
            "2.00)\n"
            "C:\\KOR\\BAD.KOR:3: the CHECKSUM stamp names GOOD.KOR, but the file is named BAD.KOR\n"
            "C:\\KOR\\BAD.KOR:4: the fast path element \"C:\\DOS\\\": ERROR: Path name invalid "
            "(e.g. c:\\vorn\\vorn.ini)\n"
            "C:\\KOR\\BAD.KOR:7: c:himem.sys: ERROR: Begin the directory name with a backslash.\n"
            "C:\\KOR\\BAD.KOR:8: the value \"0, 1, 0\" lacks fields or holds more than numbers; "
            "it is kept as written\n"
            "C:\\KOR\\BAD.KOR:9: short.exe is listed again: the checker reads the value of its "
            "first line (8) for every line of that name\n"
            "C:\\KOR\\BAD.KOR:13: *.ini: ERROR: VORN PRO does not support wildcard characters "
            "\"*  ?\"\n"
            "C:\\KOR\\BAD.KOR:17: CON FIG.SYS: ERROR: An invalid character was found in the file "
            "name.\n"
            "C:\\KOR\\BAD.KOR:19: the line has 270 characters, more than the checker reads of a "
            "record line (255)\n"
            "C:\\KOR\\BAD.KOR:19: the record names message 6, which does not exist; it is read "
            "with no message\n"
            "C:\\KOR\\BAD.KOR:19: the text \"" + std::string(250, 'x') +
                "\" is longer than its field and is cut\n"
            "C:\\KOR\\BAD.KOR:20: /A: ERROR: The first value in a range must be less than the "
            "second value\n"
            "C:\\KOR\\BAD.KOR:21: the record lacks fields its kind needs; it is kept as written\n");
}

// Headers edited by hand, and what each is taken for: a byte order mark before [GENERAL], no
// KOR_FORMAT, a stamp that the stamp library never writes (it decodes to no name).
TEST_F(VornkorTest, LintSaysWhyAHandEditedHeaderIsNotRead) {
  scratch_.Write("C:\\KOR\\MARKED.KOR", "\xEF\xBB\xBF[GENERAL]\r\nKOR_FORMAT=3.00\r\nCHECKSUM=" +
                                           NameStamp("MARKED.KOR") + "\r\n");
  scratch_.Write("C:\\KOR\\BARE.KOR", "[GENERAL]\r\nKOR_NAME=BARE\r\nCHECKSUM=abc\r\n");
  const Outcome marked = Vornkor({"lint", "C:\\KOR\\MARKED.KOR"});
  EXPECT_EQ(marked.status, 1);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // output begins with the text. Reports on later lines may follow and are not checked here.
  EXPECT_EQ(marked.out.rfind("C:\\KOR\\MARKED.KOR:1: the file begins with a UTF-8 byte order mark: "
                             "the programs read it as text of the first line, which is then no "
                             "section header; save the file without it\n", 0), 0u)
      << marked.out;
  const Outcome bare = Vornkor({"lint", "C:\\KOR\\BARE.KOR"});
  EXPECT_EQ(bare.status, 1);
  // A key that is not there has no line of its own, so its report takes the number of the section
  // header, 1. The stamp is reported at its own line, 3.
  EXPECT_EQ(bare.out.rfind("C:\\KOR\\BARE.KOR:1: [GENERAL] has no KOR_FORMAT line, so the format is "
                           "taken as \"1\", which the programs do not read (3.00 or 2.00)\n"
                           "C:\\KOR\\BARE.KOR:3: the CHECKSUM stamp was not written by the stamp "
                           "library: it names no file, and the checker refuses BARE.KOR\n", 0), 0u)
      << bare.out;
}

TEST_F(VornkorTest, DumpListsTheRulesAsTheRulesWindowDoes) {
  scratch_.Write("C:\\KOR\\RULES.KOR", testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  // The file is given by its host path here, not as C:\KOR\RULES.KOR, so dump has to take both
  // kinds.
  const Outcome run = Vornkor({"dump", (scratch_.scratch() / "c" / "KOR" / "RULES.KOR").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Tabs separate the columns and set the depth of each rule, and one empty line stands before
  // emm386.exe. The comparison covers the whole output, so a change in any tab counts as a change
  // of the format.
  EXPECT_EQ(run.out,
            "R\tE\tconfig.sys\n"
            "R\tE\t\t\thimem.sys=   /TESTMEM:  [size]\n"
            "R\tW\t\t\t\t\t/TESTMEM:\t=  OFF\n"
            "O\tE\t\t\t\t(1)\tsize\t{ 5..22 }\n"
            "\n"
            "F\tW\t\t\temm386.exe\n"
            "O\t\t\t[boot]\n"
            "R\tE\t\t\tshell= {1}\n"
            "R\tE\t\t\t\t(1)\t1\t=  progman.exe\n");
}

}  // namespace
}  // namespace vorn

/*
 * Checks how utilities and the rule editor are started, and how a failed start is reported.
 * RunUtility turns a command number into a configured command line and RunEditor passes on a path;
 * both go through the ProgramStarter of the context, here a scripted one that records the call and
 * returns a chosen code. A failure code becomes a text through StartFailureText and is shown in
 * one message box by the headless host. A test that expects a box has to announce it before the
 * call, because unannounced ones fail the test.
 */
#include "checker/engine/run/running_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

// Records every start and answers as told.
class ScriptedStarter final : public ProgramStarter {
 public:
  // Holds its own copies of the strings, since the program name arrives as a view that need not
  // outlive the call.
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
    int show;
  };
  int StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                   int show) override {
    starts.push_back({std::string(program), arguments, show});
    return answer;
  }
  std::vector<Start> starts;
  // By the WinExec convention a value above 32 means that the program was started. Tests of a
  // failure set a smaller one first.
  int answer = 33;
};

// A failure to build the table is recorded with its error text, and an empty table is returned so
// that the fixture can still be constructed. ASSERT_TRUE is no option here, because it needs a
// function that returns void.
StringTable CheckerStrings() {
  std::string error;
  std::optional<StringTable> table = StringTable::FromScripts(vorn_checker_resources(), error);
  EXPECT_TRUE(table) << error;
  return table ? std::move(*table) : StringTable();
}

class RunningProgramsTest : public ::testing::Test {
 protected:
  RunningProgramsTest() {
    host.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    // The position in this list decides the command number: 2000 starts Sysedit and 2001 starts
    // Notes.
    context.settings.utilities = {{"Sysedit", "sysedit c:\\config.sys"}, {"Notes", "notepad"}};
  }
  // Expects the one failure report of a start.
  void ExpectReport(const std::string& text) {
    host.ExpectMessageBox(Answer::kOk, std::string(), text);
  }
  void CheckReport(const std::string& text) {
    const std::vector<MessageBoxEvent> boxes = host.boxes();
    // Stops here when the count is wrong, because the next line reads the first box.
    ASSERT_EQ(boxes.size(), 1u);
    const MessageBoxRequest& box = boxes[0].request;
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.buttons, MessageButtons::kOk);
    EXPECT_EQ(box.icon, MessageIcon::kExclamation);
    EXPECT_EQ(box.modality, MessageModality::kTask);
    EXPECT_TRUE(box.owned);
    EXPECT_EQ(host.beeps(), std::vector<Beep>{Beep::kExclamation});
  }

  // The order of the members matters, as they are built from top to bottom. The machine comes
  // before the services that use it, the table and the host before the string loader, and the
  // context last, since it takes all the others.
  Machine machine = Machine::BuiltIn();
  Profiles profiles{machine};
  FileServices files{machine};
  HeadlessHost host;
  FixedClock clock{testing::kJune15th1994};
  ScriptedStarter programs;
  StringTable table = CheckerStrings();
  StringLoader strings{table, host, "resource failure"};
  testing::RecordingRunView view;
  CheckerContext context{machine, profiles, files, host, clock, programs, strings, view};
};

TEST_F(RunningProgramsTest, FailureTextsNameTheCauseAndTheProgram) {
  const std::vector<std::pair<int, std::string>> texts = {
      {0, "System was out of memory, executable file was corrupt, or relocations were invalid: "},
      {2, "File was not found: "},
      {3, "Path was not found: "},
      {5, "Attempt was made to dynamically link to a task, or there was a sharing or network-protection error: "},
      {6, "Library required separate data segments for each task: "},
      {8, "There was insufficient memory to start the application: "},
      {10, "Windows version was incorrect: "},
      {11, "Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image: "},
      {12, "Application was designed for a different operating system: "},
      {13, "Application was designed for MS-DOS 4.0: "},
      {14, "Type of executable file was unknown: "},
      {15, "Attempt was made to load a real-mode application (developed for an earlier version of Windows): "},
      {16, "Attempt was made to load a second instance of an executable file containing multiple data segments that were not marked read-only: "},
      {19, "Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded: "},
      {20, "Dynamic-link library (DLL) file was invalid.  One of the DLLs required to run this application was corrupt: "},
      {21, "Application requires 32-bit extensions: "},
      {1, "Unknown error: "},
      {4, "Unknown error: "},
      {31, "Unknown error: "},
  };
  // The command line has a tab after the program name, and the text must end with "sysedit" alone.
  // Codes 1, 4 and 31 have no text of their own and share "Unknown error".
  for (const auto& [answer, text] : texts) {
    EXPECT_EQ(StartFailureText(context, answer, "sysedit\tc:\\config.sys"), text + "sysedit") << answer;
  }
}

TEST_F(RunningProgramsTest, FailureTextIsCutAt255Characters) {
  // The name is 307 characters long. "File was not found: " takes 20 of the 255 allowed, so 235
  // characters of the name remain and the end is lost without any mark.
  const std::string program = "c:\\" + std::string(300, 'p') + ".exe";
  const std::string text = StartFailureText(context, 2, program + " argument");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text, "File was not found: " + program.substr(0, 255 - 20));
}

TEST_F(RunningProgramsTest, UtilityThatCannotStartReportsOnlyItsProgram) {
  programs.answer = 2;
  // Announces the box before the start, which the fixture requires. The argument c:\config.sys is
  // passed to the program but does not appear in the report.
  ExpectReport("File was not found: sysedit");
  EXPECT_FALSE(RunUtility(context, 2000));
  CheckReport("File was not found: sysedit");
  ASSERT_EQ(programs.starts.size(), 1u);
  EXPECT_EQ(programs.starts[0].program, "sysedit");
  EXPECT_EQ(programs.starts[0].arguments, std::vector<std::string>{"c:\\config.sys"});
  EXPECT_EQ(programs.starts[0].show, show_state::kNormal);
}

TEST_F(RunningProgramsTest, UtilityThatStartsSaysNothing) {
  EXPECT_TRUE(RunUtility(context, 2001));
  ASSERT_EQ(programs.starts.size(), 1u);
  EXPECT_EQ(programs.starts[0].program, "notepad");
  EXPECT_TRUE(host.boxes().empty());
}

// 1999 lies just below the first utility and 2002 just past the second of the two configured. 2019
// would be the twentieth, which is not configured either. Such commands return false without a
// message.
TEST_F(RunningProgramsTest, OtherCommandsStartNothing) {
  for (int command : {0, 1013, 1999, 2002, 2019}) EXPECT_FALSE(RunUtility(context, command)) << command;
  EXPECT_TRUE(programs.starts.empty());
  EXPECT_TRUE(host.boxes().empty());
}

// The blank in the path must not split it, unlike in a utility's command line, which is divided
// into program and arguments.
TEST_F(RunningProgramsTest, EditorGetsThePathAsOneArgument) {
  EXPECT_TRUE(RunEditor(context, "C:\\MY RULES\\DEMO.KOR"));
  ASSERT_EQ(programs.starts.size(), 1u);
  EXPECT_EQ(programs.starts[0].program, "vornedit");
  EXPECT_EQ(programs.starts[0].arguments, std::vector<std::string>{"C:\\MY RULES\\DEMO.KOR"});
  EXPECT_EQ(programs.starts[0].show, show_state::kNormal);
}

TEST_F(RunningProgramsTest, EditorThatCannotStartIsReported) {
  // The editor shares the failure texts of the utilities. The report names the program and leaves
  // out the path that was to be edited.
  programs.answer = 11;
  const std::string text =
      "Executable file was invalid. Either it was not a Windows application or there was an error "
      "in the .EXE image: vornedit";
  ExpectReport(text);
  EXPECT_FALSE(RunEditor(context, "C:\\KOR\\DEMO.KOR"));
  CheckReport(text);
}

}  // namespace
}  // namespace vorn

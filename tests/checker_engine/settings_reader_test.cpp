/*
 * Checks how ReadSettings fills the settings from VORN.INI and VORN.CFG, and from the PATH of the
 * machine. WIN.INI may name other places for the two files; if one of them is missing, the reader
 * shows a stop message and returns false. Keys that are missing, empty or out of range mostly fall
 * back to defaults, and the tables of cases below fix which of these applies to which key. Each of
 * those cases builds a fixture of its own, so that no file or message is carried over to the next.
 */
#include "checker/engine/settings/settings_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class SettingsReaderTest : public ::testing::Test, public CheckerFixture {
 protected:
  // Reads with the given VORN.INI and VORN.CFG; expects success.
  void ReadWith(std::string_view ini, std::string_view cfg) {
    WriteSettingsFiles(ini, cfg);
    // ASSERT_TRUE leaves only this helper. After a failed read the calling test still goes on to
    // its own checks.
    ASSERT_TRUE(ReadSettings(context()));
  }
};

TEST_F(SettingsReaderTest, EmptyFilesGiveEveryDefault) {
  ReadWith("", "");
  const Settings& s = settings();
  // Both paths are stored in lower case.
  EXPECT_EQ(s.initialization_file, "c:\\vorn\\vorn.ini");
  EXPECT_EQ(s.configuration_file, "c:\\vorn\\vorn.cfg");
  EXPECT_EQ(s.user_name, "Unknown");
  EXPECT_EQ(s.machine_name, "Unknown");
  EXPECT_EQ(s.selected, (std::array<std::uint16_t, 3>{1, 1, 1}));
  EXPECT_EQ(s.work_directory, "c:\\vorn\\work\\");
  // These directories come from the PATH of the fixture's machine, not from either settings file.
  EXPECT_EQ(s.dos_path, (std::vector<std::string>{"C:\\DOS", "C:\\UTIL"}));
  EXPECT_TRUE(s.environment_files.empty());
  EXPECT_EQ(s.archive, "on_request");
  EXPECT_EQ(s.tab_stops, (std::vector<std::int16_t>{45, 85}));
  EXPECT_EQ(s.change_span, 50);
  for (const LogSettings& log : s.logs) {
    EXPECT_EQ(log.enabled, 1);
    EXPECT_EQ(log.max_size, 32000);
  }
  EXPECT_EQ(s.logs[0].path, "versions.log");
  EXPECT_EQ(s.logs[1].path, "changes.log");
  EXPECT_EQ(s.logs[2].path, "valid.log");
  EXPECT_TRUE(s.utilities.empty());
  EXPECT_EQ(s.enable_auto_processing, 0);
  // -1 tells a missing key from an explicit 0, which the neighbouring flags do not do.
  EXPECT_EQ(s.run_at_windows_startup, -1);
  EXPECT_EQ(s.terminate_upon_completion, 0);
  EXPECT_EQ(s.schedules, (std::array<std::string, 3>{"always", "always", "always"}));
  EXPECT_EQ(s.maximize, "on_errors");
  // A successful read shows the user nothing, even when every value had to be made up from
  // defaults.
  EXPECT_TRUE(host().events().empty());
}

TEST_F(SettingsReaderTest, EveryKeyIsRead) {
  ReadWith(
      "[general]\nuser_name=Ada\nmachine_name=PC7\nversions=0\nchanges=1\nvalidations=2\n"
      "work_directory=d:\\work\n",
      "[general]\narchive=daily\ntabs=10 20\nchange_span=7\n"
      "[logging]\nversions=0\nchanges=1\nvalidations=0\nversions_log=c:\\v.log\nchanges_log=\n"
      "validations_log=x.log\nversions_size=100\nchanges_size=70000\nvalidations_size=5\n"
      "[utilities]\ntitle1=Edit\ncommand_line1=sysedit.exe\n"
      "[automatic_processing]\nenable_auto_processing=1\nrun_at_windows_startup=0\n"
      "terminate_upon_completion=1\nversions=daily\nchanges=\nvalidations=hourly\nmaximize=never\n");
  const Settings& s = settings();
  EXPECT_EQ(s.user_name, "Ada");
  EXPECT_EQ(s.machine_name, "PC7");
  // The numbers are kept as read, so 2 stays 2 and is not reduced to a yes or no.
  EXPECT_EQ(s.selected, (std::array<std::uint16_t, 3>{0, 1, 2}));
  EXPECT_EQ(s.work_directory, "d:\\work\\");
  EXPECT_EQ(s.archive, "daily");
  EXPECT_EQ(s.tab_stops, (std::vector<std::int16_t>{10, 20}));
  EXPECT_EQ(s.change_span, 7);
  EXPECT_EQ(s.logs[0].enabled, 0);
  EXPECT_EQ(s.logs[0].path, "c:\\v.log");
  EXPECT_EQ(s.logs[1].path, "changes.log");  // empty: the default
  EXPECT_EQ(s.logs[2].path, "x.log");
  EXPECT_EQ(s.logs[0].max_size, 100);
  // 70000 does not fit into 16 bits. What remains is 70000 - 65536 = 4464.
  EXPECT_EQ(s.logs[1].max_size, static_cast<std::uint16_t>(70000));  // an unsigned 16-bit value
  EXPECT_EQ(s.logs[2].max_size, 5);
  ASSERT_EQ(s.utilities.size(), 1u);
  EXPECT_EQ(s.utilities[0].title, "Edit");
  EXPECT_EQ(s.utilities[0].command_line, "sysedit.exe");
  EXPECT_EQ(s.enable_auto_processing, 1);
  EXPECT_EQ(s.run_at_windows_startup, 0);
  EXPECT_EQ(s.terminate_upon_completion, 1);
  // Empty words take the default; unknown words are kept for their users to judge.
  EXPECT_EQ(s.schedules, (std::array<std::string, 3>{"daily", "always", "hourly"}));
  EXPECT_EQ(s.maximize, "never");
}

// The user name Grace proves that the files named in WIN.INI were read and not the usual ones.
// Their paths are turned to lower case like the default paths.
TEST_F(SettingsReaderTest, WinIniNamesTheSettingsFiles) {
  Write("C:\\WINDOWS\\WIN.INI", "[vorn]\nvorn_ini=D:\\CONF\\MY.INI\nvorn_cfg=D:\\CONF\\My.Cfg\n");
  Write("D:\\CONF\\MY.INI", "[general]\nuser_name=Grace\n");
  Write("D:\\CONF\\My.Cfg", "");
  ASSERT_TRUE(ReadSettings(context()));
  EXPECT_EQ(settings().initialization_file, "d:\\conf\\my.ini");
  EXPECT_EQ(settings().configuration_file, "d:\\conf\\my.cfg");
  EXPECT_EQ(settings().user_name, "Grace");
}

TEST_F(SettingsReaderTest, MissingSettingsFileEndsTheStart) {
  struct Case {
    bool ini_present;
    int text;
  };
  // In the first case both files are missing, yet there is a single box with text 506: the reader
  // gives up at VORN.INI. Text 519 appears once that file exists and VORN.CFG does not. The
  // caption is text 509 in both.
  for (const Case& c : {Case{false, 506}, Case{true, 519}}) {
    CheckerFixture fixture;
    if (c.ini_present) fixture.Write("C:\\VORN\\VORN.INI", "");
    fixture.host().ExpectMessageBox(Answer::kOk, fixture.String(509), fixture.String(c.text));
    EXPECT_FALSE(ReadSettings(fixture.context())) << c.text;
    ASSERT_EQ(fixture.host().boxes().size(), 1u);
    EXPECT_EQ(fixture.host().boxes()[0].request.icon, MessageIcon::kStop);
    EXPECT_EQ(fixture.host().beeps(), std::vector<Beep>{Beep::kStop});
  }
}

// Code that appends a file name to this directory can rely on the backslash. It is added when
// absent and not doubled, as "c:\" shows, and an empty value counts as a missing one.
TEST_F(SettingsReaderTest, WorkDirectoryAlwaysEndsInBackslash) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"work_directory=c:\\", "c:\\"},
      {"work_directory=c:\\data\\", "c:\\data\\"},
      {"work_directory=c:\\data", "c:\\data\\"},
      {"work_directory=", "c:\\vorn\\work\\"},
      {"user_name=x", "c:\\vorn\\work\\"},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles(std::string("[general]\n") + c.value + "\n", "");
    ASSERT_TRUE(ReadSettings(fixture.context()));
    EXPECT_EQ(fixture.settings().work_directory, c.expected) << c.value;
  }
}

// A value made of blanks is treated like an empty one.
TEST_F(SettingsReaderTest, EmptyUserAndMachineNamesAreUnknown) {
  ReadWith("[general]\nuser_name=\nmachine_name=  \n", "");
  EXPECT_EQ(settings().user_name, "Unknown");
  EXPECT_EQ(settings().machine_name, "Unknown");
}

// Blanks and commas both separate the stops, and empty pieces between them are skipped. Ten stops
// are kept at most, and the eleventh piece is not even judged: -5 in that place does no harm,
// while a 0 among the first ten brings back the default pair. "abc" reads as 0 and so has the same
// effect.
TEST_F(SettingsReaderTest, TabStops) {
  struct Case {
    const char* line;
    std::vector<std::int16_t> expected;
  };
  const Case cases[] = {
      {"tabs=30,0,90", {45, 85}},  // a stop below 1 replaces the whole value
      {"tabs=,,", {45, 85}},       // no piece at all
      {"tabs=", {45, 85}},
      {"", {45, 85}},
      {"tabs=10 20 30 40 50 60 70 80 90 100 110 120", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"tabs=10 20 30 40 50 60 70 80 90 100 -5", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {"tabs= , 12,,  34 ,", {12, 34}},
      {"tabs=12x 34", {12, 34}},  // the atol rule: digits up to the first other character
      {"tabs=abc", {45, 85}},
      {"tabs=-3", {45, 85}},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", std::string("[general]\n") + c.line + "\n");
    ASSERT_TRUE(ReadSettings(fixture.context()));
    EXPECT_EQ(fixture.settings().tab_stops, c.expected) << c.line;
  }
}

// The number is read up to the first other character, so "12 lines" gives 12 and "abc" gives 0.
// Any result below 1 becomes 50; 1 itself is the smallest value kept.
TEST_F(SettingsReaderTest, ChangeSpanBelowOneIsFifty) {
  struct Case {
    const char* line;
    int expected;
  };
  for (const Case& c : {Case{"change_span=0", 50}, Case{"change_span=abc", 50}, Case{"", 50},
                        Case{"change_span=-4", 50}, Case{"change_span=12 lines", 12},
                        Case{"change_span=1", 1}}) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", std::string("[general]\n") + c.line + "\n");
    ASSERT_TRUE(ReadSettings(fixture.context()));
    EXPECT_EQ(fixture.settings().change_span, c.expected) << c.line;
  }
}

// Missing and empty are different here: without the key the word is "on_request", with an empty
// value it is "always". A word that is present is kept as it stands.
TEST_F(SettingsReaderTest, ArchiveKeyMissingOrEmpty) {
  struct Case {
    const char* cfg;
    const char* expected;
  };
  for (const Case& c : {Case{"[general]\n", "on_request"}, Case{"[general]\narchive=\n", "always"},
                        Case{"[general]\narchive=weekly\n", "weekly"}}) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", c.cfg);
    ASSERT_TRUE(ReadSettings(fixture.context()));
    EXPECT_EQ(fixture.settings().archive, c.expected) << c.cfg;
  }
}

// The pairs are numbered from 1, and reading stops at the first number whose title or command line
// is missing or empty. In the third case number 2 is absent, so number 3 is not reached. Titles
// are cut to 19 characters, as the last case shows.
TEST_F(SettingsReaderTest, UtilitiesStopAtTheFirstIncompletePair) {
  struct Case {
    const char* utilities;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"title1=A\ncommand_line1=a.exe\ntitle2=B\n", {"A"}},
      {"title1=A\ncommand_line1=a.exe\ntitle2=B\ncommand_line2=b.exe\n", {"A", "B"}},
      {"title1=A\ncommand_line1=a.exe\ntitle3=C\ncommand_line3=c.exe\n", {"A"}},
      {"title1=\ncommand_line1=a.exe\n", {}},
      {"title1=A\ncommand_line1=\ntitle2=B\ncommand_line2=b.exe\n", {}},
      {"title1=A very long title indeed\ncommand_line1=a.exe\n", {"A very long title i"}},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", std::string("[utilities]\n") + c.utilities);
    ASSERT_TRUE(ReadSettings(fixture.context()));
    std::vector<std::string> titles;
    for (const Utility& utility : fixture.settings().utilities) titles.push_back(utility.title);
    EXPECT_EQ(titles, c.titles) << c.utilities;
  }
}

TEST_F(SettingsReaderTest, TwentyUtilitiesAtMost) {
  std::string utilities = "[utilities]\n";
  // Writes 21 complete pairs, one more than the limit, so that the limit and not an incomplete
  // pair ends the reading.
  for (int i = 1; i <= 21; ++i) {
    utilities += "title" + std::to_string(i) + "=T\ncommand_line" + std::to_string(i) + "=t.exe\n";
  }
  ReadWith("", utilities);
  EXPECT_EQ(settings().utilities.size(), 20u);
}

// A trailing semicolon adds no directory, and an empty name in the middle drops all that follow.
// In the last case 250 characters and the semicolon make 251, so 4 characters of the next name
// still fit into 255 and "C:\DOS" becomes "C:\D".
TEST(SettingsReaderPathTest, DosPathListEndsAtTheFirstEmptyName) {
  struct Case {
    std::optional<std::string> path;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {std::nullopt, {}},
      {"", {}},
      {"C:\\DOS;;C:\\UTIL", {"C:\\DOS"}},
      {"C:\\DOS;C:\\WINDOWS;", {"C:\\DOS", "C:\\WINDOWS"}},
      {std::string(250, 'A') + ";C:\\DOS", {std::string(250, 'A'), "C:\\D"}},  // 255 characters kept
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    MachineDescription description = fixture.machine().description();
    description.environment.clear();
    // Without a value the variable is left out altogether, which is a different case from a PATH
    // that is set but empty.
    if (c.path) description.environment.emplace_back("PATH", *c.path);
    // The machine is replaced before the settings files are written, so that they are written to
    // the new one.
    fixture.machine() = Machine(description);
    fixture.WriteSettingsFiles("", "");
    ASSERT_TRUE(ReadSettings(fixture.context()));
    EXPECT_EQ(fixture.settings().dos_path, c.expected) << c.path.value_or("(unset)");
  }
}

}  // namespace
}  // namespace vorn

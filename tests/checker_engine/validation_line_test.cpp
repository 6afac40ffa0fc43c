/*
 * Runs the whole validation pass over one SYSTEM.INI and checks how its section, line and
 * parameter rules are applied. A test hands over rule records and perhaps its own file text; the
 * helper writes both to the test machine, builds a group with one found entry and validates it.
 * The tests then compare the complete log and result file, so an extra or missing message fails as
 * surely as a wrong one. Several also check the level left in the entry or the record id counter
 * left in the context.
 */
#include "checker/engine/validation/line_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/validation_fixture.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

constexpr std::string_view kSystemIni =
    "[boot]\r\n"
    "shell=progman.exe\r\n"
    "device=*vpd\r\n"
    "\r\n"
    "[386Enh]\r\n"
    "device=*vmd\r\n"
    "\tdevice=*int13\r\n"
    "[drivers]\r\n"
    "device=*vpd\r\n";

class LineValidationTest : public ::testing::Test, public ValidationFixture {
 protected:
  // Validates C:\WINDOWS\SYSTEM.INI (or the given text) against the records of one file rule.
  void ValidateSystemIni(std::string_view records, std::string_view text = kSystemIni) {
    Write("C:\\WINDOWS\\SYSTEM.INI", text);
    // The 10 record has to come first, since the section, line and parameter records passed in
    // belong to the file rule above them.
    const int index = Configure("C:\\KOR\\WIN.KOR", "10|r|2|0|0|SYSTEM.INI|0|0|0|0|\n" + std::string(records));
    groups.push_back(MakeGroup(index, {Found("C:\\WINDOWS\\SYSTEM.INI")}));
    Validate(groups);
  }
  // Valid only after ValidateSystemIni has put a group in place; before that, groups is empty.
  std::int16_t level() const { return groups[0].entries[0].level; }

  // Call the helper once per test: a second call would append another group and validate the first
  // one again.
  std::vector<Group<ValidationEntry>> groups;
};

constexpr std::string_view kLineOpening =
    "\nThe following lines have been validated using C:\\KOR\\WIN.KOR:\n\n\tC:\\WINDOWS\\SYSTEM.INI\n";

TEST_F(LineValidationTest, SearchStaysInsideItsSection) {
  ValidateSystemIni(
      "20\n20|r|2|5|[386Enh]|0|0|0|\n"
      "30|r|2|3|0|device=*vpd| |0|0|0|\n\n"
      "30|r|1|0|0|device=*vmd| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) +
                           "\nLine 00005:\t'[386Enh]'\n"
                           "\nLine ?????: \t'device=*vpd'\n\tError 0003:\tRequired line not found.\n"
                           "\nLine 00006:\t'device=*vmd'\n"));
  // A line's own record has -1 as its second field, while a message record carries the level
  // there: 2 error, 1 warning, 0 OK. The first field is the line number, or the negative counter
  // value for a line that was not found. Line ends are spelled out here because only LogWith
  // converts them.
  EXPECT_EQ(Results(),
            "5,-1,0,0,[386Enh]\r\n"
            "-1,-1,0,0,device=*vpd\r\n"
            "-1,2,3,0,Required line not found.\r\n"
            "6,-1,0,0,device=*vmd\r\n"
            "\r\n");
  EXPECT_EQ(level(), 2);
  // Each line search that ended without a match counted down once.
  EXPECT_EQ(context().run.validation_record_id, -2);
}

TEST_F(LineValidationTest, LineNumbersCountEveryPhysicalLineAndTabsBecomeBlanks) {
  ValidateSystemIni("20\n30|f|1|4|0|device=*int13| |0|0|0|\n\n",
                    "\r\n[boot]\r\n\r\n\r\n,,\r\nkeyboard=x\r\n\tdevice=*int13\t/q\r\n");
  // Blank lines and the line of bare commas count too, which makes the device line number 7. Its
  // leading tab is dropped and the inner one shows as a blank.
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) +
                           "\nLine 00007:\t'device=*int13 /q'\n\tWarning 0004:\tLine not allowed.\n"));
  EXPECT_EQ(Results(), "7,-1,0,0,device=*int13 /q\r\n7,1,4,0,Line not allowed.\r\n\r\n");
}

TEST_F(LineValidationTest, EveryForbiddenOccurrenceIsReported) {
  // The Forbidden rule's parameter records are passed over; the next rule lines up.
  ValidateSystemIni(
      "20\n30|f|2|0|0|device=*vpd| |0|0|0|\n40|r|2|0|2|0|p|X|a|0|\n\n"
      "30|r|1|0|80|shell| |0|0|0|\n40|r|1|2|1|2|p|Program|=|1|p|progman.exe|\n\n",
      "device=*vpd\r\nshell=c:\\windows\\progman.exe\r\ndevice=*vpd\r\n[x]\r\ndevice=*vpd\r\n");
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) +
                           "\nLine 00001:\t'device=*vpd'\n\tError 0000:\tLine not allowed.\n"
                           "\nLine 00003:\t'device=*vpd'\n\tError 0000:\tLine not allowed.\n"
                           "\nLine 00005:\t'device=*vpd'\n\tError 0000:\tLine not allowed.\n"
                           "\nLine 00002:\t'shell=c:\\windows\\progman.exe'\n"
                           "\tOK 0000:\t'Program' is equal to 'progman.exe'.\n"));
  EXPECT_EQ(Results(),
            "1,-1,0,0,device=*vpd\r\n1,2,0,0,Line not allowed.\r\n"
            "3,-1,0,0,device=*vpd\r\n3,2,0,0,Line not allowed.\r\n"
            "5,-1,0,0,device=*vpd\r\n5,2,0,0,Line not allowed.\r\n"
            "2,-1,0,0,shell=c:\\windows\\progman.exe\r\n2,0,0,0,'Program' is equal to 'progman.exe'.\r\n"
            "\r\n");
  EXPECT_EQ(level(), 2);
}

TEST_F(LineValidationTest, OptionalAndForbiddenLinesThatAreAbsentWriteNothing) {
  ValidateSystemIni("20|r|2|0|[drivers]|\n"
                    "30|o|2|0|0|wave=x.drv| |0|0|0|\n40|r|2|0|2|0|p|X|a|0|\n\n"
                    "30|f|2|0|0|midi=y.drv| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith("\nThe following lines have been validated using C:\\KOR\\WIN.KOR:\n"));
  EXPECT_EQ(Results(), "\r\n");
  EXPECT_EQ(level(), 0);
  // The counter drops for both absent lines even though neither is reported.
  EXPECT_EQ(context().run.validation_record_id, -2);
}

TEST_F(LineValidationTest, FaultyAndUnknownLineRecordsArePassedOverWithTheirParameters) {
  ValidateSystemIni("20\n"
                    "30|r|2|0|0|\n40|r|2|0|2|0|p|X|a|0|\n\n"                  // no line text
                    "30|x|2|0|0|device=*vpd| |0|0|0|\n40|r|2|0|2|0|p|X|a|0|\n\n"  // no such requirement
                    "30|r|2|0|80|shell| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) + "\nLine 00002:\t'shell=progman.exe'\n"));
  EXPECT_EQ(Results(), "2,-1,0,0,shell=progman.exe\r\n\r\n");
}

TEST_F(LineValidationTest, LineRuleWithoutWorkAreaIsPassedOver) {
  int failures = 1;
  // The seam answers true once, as failures goes from 1 to 0, and false from then on. Only the
  // first allocation fails, and the shell rule gets its work area.
  context().allocator.SetFailureSeam([&] { return failures-- > 0; });
  // Must be queued before the pass runs, because the fixture turns an unexpected box into a test
  // failure. The count of unused answers at the end proves that the box did appear.
  host().ExpectMessageBox(Answer::kCancel, std::nullopt, "out of memory");
  ValidateSystemIni("20\n"
                    "30|r|2|0|0|missing=line| |0|0|0|\n40|r|2|0|2|0|p|X|a|0|\n\n"
                    "30|r|2|0|80|shell| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) + "\nLine 00002:\t'shell=progman.exe'\n"));
  // missing=line is a required line that the file lacks; had its rule been applied, the level
  // would be 2.
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(host().unused_answers(), 0u);
}

TEST_F(LineValidationTest, EachLineRuleTestsOnlyItsOwnParameterRules) {
  // The second rule has fewer parameter records than the first: none of the first's is left
  // over for it.
  ValidateSystemIni("20\n"
                    "30|r|1|0|80|shell| |0|0|0|\n40|r|1|0|1|0|p|Program|a|0|\n"
                    "40|r|2|0|2|0|p|Switch|a|0|\n40|f|1|0|1|0|k|/Q|a|0|\n\n"
                    "30|r|1|0|80|device| |0|0|0|\n40|r|1|0|1|0|p|Driver|a|0|\n\n");
  const std::string driver = "\tOK 0000:\t'Driver' is defined.\n";
  // The forbidden /Q is absent and so writes nothing. Were the shell rule's parameters still in
  // force, the device lines would report the missing 'Switch' as well.
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) +
                           "\nLine 00002:\t'shell=progman.exe'\n\tOK 0000:\t'Program' is defined.\n"
                           "\tError 0000:\tRequired parameter not found. - 'Switch'.\n"
                           "\nLine 00003:\t'device=*vpd'\n" + driver +
                           "\nLine 00006:\t'device=*vmd'\n" + driver +
                           "\nLine 00007:\t'device=*int13'\n" + driver +
                           "\nLine 00009:\t'device=*vpd'\n" + driver));
  EXPECT_EQ(level(), 2);
}

TEST_F(LineValidationTest, FaultyParameterRecordKeepsTheRestLinedUp) {
  ValidateSystemIni("20\n"
                    "30|r|2|0|80|shell| |0|0|0|\n40|r|1|0|1|0|p|Program|a|0|\n40|r|1|0|1|0|p|Broken|\n"
                    "40|r|1|0|1|0|p|Skipped|=|1|n|1|\n\n"
                    "30|r|3|0|0|device=*vmd| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kLineOpening) +
                           "\nLine 00002:\t'shell=progman.exe'\n\tOK 0000:\t'Program' is defined.\n"
                           "\nLine 00006:\t'device=*vmd'\n"));
  EXPECT_EQ(level(), 0);
}

}  // namespace
}  // namespace vorn

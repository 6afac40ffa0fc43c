/*
 * Runs section validation over a small WIN.INI and compares the log, the result records and the
 * entry's level with exact values. ValidateWinIni writes the file, configures the records it is
 * given, puts one found entry in a group and validates it, so a test calls it once and then only
 * reads. Records starting with 20 open a section, and those starting with 30 give the lines looked
 * for in it.
 */
#include "checker/engine/validation/section_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/validation_fixture.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

// The expected output counts these lines from one: [windows] is 1, load= 2, run= 3, [boot] 4 and
// shell= 5.
constexpr std::string_view kWinIni =
    "[windows]\r\n"
    "load=\r\n"
    "run=\r\n"
    "[boot] ; the boot section\r\n"
    "shell=progman.exe\r\n";

class SectionValidationTest : public ::testing::Test, public ValidationFixture {
 protected:
  // start_level goes in before Validate, so a test can tell a level that was kept from one that
  // was reset to 0.
  void ValidateWinIni(std::string_view records, std::int16_t start_level = 0) {
    Write("C:\\WINDOWS\\WIN.INI", kWinIni);
    const int index = Configure("C:\\KOR\\WIN.KOR", "10|r|2|0|0|WIN.INI|0|0|0|0|\n" + std::string(records));
    ValidationEntry entry = Found("C:\\WINDOWS\\WIN.INI");
    groups.push_back(MakeGroup(index, {entry}));
    groups[0].entries[0].level = start_level;
    Validate(groups);
  }
  std::int16_t level() const { return groups[0].entries[0].level; }

  std::vector<Group<ValidationEntry>> groups;
};

constexpr std::string_view kSectionOpening =
    "\nThe following lines have been validated using C:\\KOR\\WIN.KOR:\n";
constexpr std::string_view kFileHeading = "\n\tC:\\WINDOWS\\WIN.INI\n";

// The fields 3 and 7 of the [network] record come back as "Critical 0007", and the good [BOOT]
// section afterwards does not lower the level again.
TEST_F(SectionValidationTest, RequiredSectionNotFound) {
  // Its lines are passed over; the next section is still validated.
  ValidateWinIni("20|r|3|7|[network]|0|0|0|\n30|r|2|0|0|net=1| |0|0|0|\n\n"
                 "20|r|2|0|[BOOT]|0|0|0|\n30|r|2|0|80|shell| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kSectionOpening) + std::string(kFileHeading) +
                           "\nLine ????: \t'[network]'\n\tCritical 0007:\tRequired section not found.\n"
                           "\nLine 00004:\t'[BOOT]'\n"
                           "\nLine 00005:\t'shell=progman.exe'\n"));
  EXPECT_EQ(Results(),
            "-1,-1,0,0,[network]\r\n-1,3,7,0,Required section not found.\r\n"
            "4,-1,0,0,[BOOT]\r\n5,-1,0,0,shell=progman.exe\r\n\r\n");
  EXPECT_EQ(level(), 3);
  EXPECT_EQ(outcome(), 3);
}

// The section is there, so its own level 1 applies; the load= record below it leaves no trace in
// the log.
TEST_F(SectionValidationTest, ForbiddenSectionPresent) {
  ValidateWinIni("20|f|1|2|[windows]|0|0|0|\n30|r|2|0|0|load=| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kSectionOpening) + std::string(kFileHeading) +
                           "\nLine 00001:\t'[windows]'\n\tWarning 0002:\tLine not allowed.\n"));
  EXPECT_EQ(Results(), "1,-1,0,0,[windows]\r\n1,1,2,0,Line not allowed.\r\n\r\n");
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(context().run.validation_record_id, -1);
}

// Both records carry level 3, so a level still at 1 shows that neither they nor their lines were
// graded.
TEST_F(SectionValidationTest, AbsentOptionalAndForbiddenSectionsLeaveTheLevel) {
  ValidateWinIni("20|o|3|0|[fonts]|\n30|r|3|0|0|x| |0|0|0|\n\n"
                 "20|f|3|0|[ports]|\n30|r|3|0|0|y| |0|0|0|\n\n",
                 1);
  EXPECT_EQ(Log(), LogWith(kSectionOpening));
  EXPECT_EQ(Results(), "\r\n");
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(context().run.validation_record_id, 0);
}

TEST_F(SectionValidationTest, UnknownRequirementValidatesNothing) {
  ValidateWinIni("20|x|3|0|[boot]|\n30|r|3|0|0|missing| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(kSectionOpening));
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(context().run.validation_record_id, -1);
}

TEST_F(SectionValidationTest, UnnamedSectionIsTheWholeFileWithoutHeading) {
  ValidateWinIni("20\n30|r|2|0|80|shell| |0|0|0|\n\n30|r|2|0|0|[windows]| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kSectionOpening) + std::string(kFileHeading) +
                           "\nLine 00005:\t'shell=progman.exe'\n"
                           "\nLine 00001:\t'[windows]'\n"));
  EXPECT_EQ(Results(), "5,-1,0,0,shell=progman.exe\r\n1,-1,0,0,[windows]\r\n\r\n");
}

// A line missing from a section is recorded as line -3, where a missing section gets -1.
TEST_F(SectionValidationTest, SectionHeadingIsWrittenOnceForItsFindings) {
  ValidateWinIni("20|r|2|0|[windows]|\n30|o|2|0|80|load| |0|0|0|\n\n30|r|1|0|80|run| |0|0|0|\n\n"
                 "30|r|1|0|80|spooler| |0|0|0|\n\n");
  EXPECT_EQ(Log(), LogWith(std::string(kSectionOpening) + std::string(kFileHeading) +
                           "\nLine 00001:\t'[windows]'\n"
                           "\nLine 00002:\t'load='\n"
                           "\nLine 00003:\t'run='\n"
                           "\nLine ?????: \t'spooler'\n\tWarning 0000:\tRequired line not found.\n"));
  EXPECT_EQ(Results(),
            "1,-1,0,0,[windows]\r\n2,-1,0,0,load=\r\n3,-1,0,0,run=\r\n"
            "-3,-1,0,0,spooler\r\n-3,1,0,0,Required line not found.\r\n\r\n");
}

}  // namespace
}  // namespace vorn

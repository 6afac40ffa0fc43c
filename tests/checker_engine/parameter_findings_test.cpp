/*
 * Runs whole validations of a CONFIG.SYS file and compares the exact log text and result records
 * written for its parameters. Each test supplies the file's lines, one line rule and the parameter
 * records below it; the fixture writes both files, validates a group and gives back the log, the
 * results and the outcome. A parameter record carries two pairs of level and message: the first is
 * reported when the parameter's presence is wrong, the second when its value fails the condition.
 * A satisfied condition reports level OK and message 0000 instead.
 */
#include "checker/engine/validation/parameter_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/validation_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

class ParameterFindingsTest : public ::testing::Test, public ValidationFixture {
 protected:
  // Validates C:\CONFIG.SYS holding the lines against one line rule of the unnamed section
  // followed by the parameter records.
  void ValidateLines(std::string_view config, std::string_view line_record, std::string_view parameters) {
    // The file must exist before Validate runs, and the index that Configure returns ties the
    // group to the rules just written.
    Write("C:\\CONFIG.SYS", config);
    const int index = Configure("C:\\KOR\\NET.KOR", "10|r|2|0|0|CONFIG.SYS|0|0|0|0|\n20\n" +
                                                         std::string(line_record) + "\n" +
                                                         std::string(parameters) + "\n");
    // The group is kept in the fixture because the tests read the entry's level from it
    // afterwards. One call adds one group, so groups[0] belongs to the first call.
    groups.push_back(MakeGroup(index, {Found("C:\\CONFIG.SYS")}));
    Validate(groups);
  }
  std::vector<Group<ValidationEntry>> groups;
};

// The head of the log, followed by one block for each matched line.
constexpr std::string_view kOpening =
    "\nThe following lines have been validated using C:\\KOR\\NET.KOR:\n\n\tC:\\CONFIG.SYS\n";

// The worked example: DEVICE=C:\NET\NETDRV.SYS 5 320 /S:3 under a Device and Path rule.
TEST_F(ParameterFindingsTest, NetworkDriverLine) {
  ValidateLines("REM network\r\nDEVICE=C:\\NET\\NETDRV.SYS 5 320 /S:3\r\n",
                "30|r|2|0|22|NETDRV.SYS| |0|0|0|",
                "40|r|2|0|2|0|k|/S:|=|1|n|3|0|0|0|\n"
                "40|r|2|0|2|0|p|Buffers|=|1|n|5|0|0|0|\n"
                "40|r|2|0|2|0|p|Size|r|2|n|100|n|500|0|0|0|\n"
                "40|r|1|1|1|1|p|Slots|a|0|0|0|0|\n");
  EXPECT_EQ(Log(), LogWith(std::string(kOpening) +
                           "\nLine 00002:\t'DEVICE=C:\\NET\\NETDRV.SYS 5 320 /S:3'\n"
                           "\tOK 0000:\t'/S:' is equal to '3'.\n"
                           "\tOK 0000:\t'Buffers' is equal to '5'.\n"
                           "\tOK 0000:\t'Size' is in range '100'..'500'.\n"
                           "\tWarning 0001:\tRequired parameter not found. - 'Slots'.\n"));
  // A result record holds the line number, level, message number, a field that is 0 throughout
  // these tests, and the text. Level -1 marks the record that quotes the line itself, and an empty
  // line ends the entry.
  EXPECT_EQ(Results(),
            "2,-1,0,0,DEVICE=C:\\NET\\NETDRV.SYS 5 320 /S:3\r\n"
            "2,0,0,0,'/S:' is equal to '3'.\r\n"
            "2,0,0,0,'Buffers' is equal to '5'.\r\n"
            "2,0,0,0,'Size' is in range '100'..'500'.\r\n"
            "2,1,1,0,Required parameter not found. - 'Slots'.\r\n"
            "\r\n");
  // The entry takes the worst finding: three OKs and one Warning give 1, and the outcome follows
  // it.
  EXPECT_EQ(groups[0].entries[0].level, 1);
  EXPECT_EQ(outcome(), 1);
}

// Each finding format: the condition's text, the rule's values, hexadecimal values with 0x,
// and the value level and message of a failed condition.
struct FindingCase {
  const char* line;
  // Fields after the 40: requirement, presence level and message, value level and message, style
  // (k for keyword, p for positional), name, condition, number of values, then a type and a text
  // for each value.
  const char* parameter;
  const char* log;     // the slot's log line
  const char* record;  // its result record
};

class ParameterFindingFormatTest : public ParameterFindingsTest,
                                   public ::testing::WithParamInterface<FindingCase> {};

TEST_P(ParameterFindingFormatTest, WritesTheFinding) {
  const FindingCase& c = GetParam();
  // The line rule is the same for each case, so only the config line and the parameter record
  // decide the finding.
  ValidateLines(std::string(c.line) + "\r\n", "30|r|2|0|80|BUFFERS| |0|0|0|", c.parameter);
  EXPECT_EQ(Log(), LogWith(std::string(kOpening) + "\nLine 00001:\t'" + c.line + "'\n" + c.log));
  EXPECT_EQ(Results(), "1,-1,0,0," + std::string(c.line) + "\r\n" + c.record + "\r\n\r\n");
}

// In "BUFFERS=20" against h|1F|h|2F the 20 is read as hexadecimal because the rule's values are:
// 0x20 lies within 0x1F..0x2F, while decimal 20 would not. Values of type h are shown with 0x
// added unless they already have it. The two blanks in "should  be less than" are part of the
// expected text. A keyword is found without regard to case but reported as the rule spells it,
// hence '/x' for /X. In the last row /X is missing, so the presence pair 1 and 5 is reported and
// not the value pair 2 and 6.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ParameterFindingFormatTest,
    ::testing::Values(
        FindingCase{"BUFFERS=30K", "40|r|2|7|2|7|p|Count|<|1|n|40|", "\tOK 0000:\t'Count' is less than '40'.\n",
                    "1,0,0,0,'Count' is less than '40'."},
        FindingCase{"BUFFERS=50", "40|r|2|7|2|7|p|Count|<|1|n|40|",
                    "\tError 0007:\t'Count' should  be less than '40'.\n",
                    "1,2,7,0,'Count' should  be less than '40'."},
        FindingCase{"BUFFERS=50", "40|r|2|7|1|8|p|Count|>|1|n|40|", "\tOK 0000:\t'Count' is greater than '40'.\n",
                    "1,0,0,0,'Count' is greater than '40'."},
        FindingCase{"BUFFERS=30", "40|r|2|7|1|8|p|Count|>|1|n|40|",
                    "\tWarning 0008:\t'Count' should be greater than '40'.\n",
                    "1,1,8,0,'Count' should be greater than '40'."},
        FindingCase{"BUFFERS=30", "40|r|2|7|3|9|p|Count|=|1|n|40|", "\tCritical 0009:\t'Count' should equal '40'.\n",
                    "1,3,9,0,'Count' should equal '40'."},
        FindingCase{"BUFFERS=30", "40|r|2|7|2|7|p|Count|!|1|n|40|", "\tOK 0000:\t'Count' does not equal '40'.\n",
                    "1,0,0,0,'Count' does not equal '40'."},
        FindingCase{"BUFFERS=40", "40|r|2|7|2|7|p|Count|!|1|n|40|", "\tError 0007:\t'Count' should not equal '40'.\n",
                    "1,2,7,0,'Count' should not equal '40'."},
        FindingCase{"BUFFERS=0x1f", "40|r|2|7|2|7|p|Mask|=|1|h|1F|", "\tOK 0000:\t'Mask' is equal to '0x1F'.\n",
                    "1,0,0,0,'Mask' is equal to '0x1F'."},
        FindingCase{"BUFFERS=0X1f", "40|r|2|7|2|7|p|Mask|=|1|h|0x1F|", "\tOK 0000:\t'Mask' is equal to '0x1F'.\n",
                    "1,0,0,0,'Mask' is equal to '0x1F'."},
        FindingCase{"BUFFERS=20", "40|r|2|7|2|7|p|Mask|r|2|h|1F|h|2F|",
                    "\tOK 0000:\t'Mask' is in range '0x1F'..'0x2F'.\n", "1,0,0,0,'Mask' is in range '0x1F'..'0x2F'."},
        FindingCase{"BUFFERS=22", "40|r|2|7|2|7|p|Count|r|2|n|5|n|22|", "\tOK 0000:\t'Count' is in range '5'..'22'.\n",
                    "1,0,0,0,'Count' is in range '5'..'22'."},
        FindingCase{"BUFFERS=23", "40|r|2|7|2|7|p|Count|r|2|n|5|n|22|", "\tError 0007:\t'Count' not in range '5'..'22'.\n",
                    "1,2,7,0,'Count' not in range '5'..'22'."},
        FindingCase{"BUFFERS=6", "40|r|2|7|2|7|p|Count|l|3|n|1|n|6|n|8|",
                    "\tOK 0000:\t'Count' is one of the following: '1', '6', '8'.\n",
                    "1,0,0,0,'Count' is one of the following: '1', '6', '8'."},
        FindingCase{"BUFFERS=7", "40|r|2|7|2|7|p|Mode|l|2|h|A|t|0xB|",
                    "\tError 0007:\t'Mode' should be one of the following: '0xA', '0xB'.\n",
                    "1,2,7,0,'Mode' should be one of the following: '0xA', '0xB'."},
        FindingCase{"BUFFERS=7", "40|r|2|7|2|7|p|Count|a|0|", "\tOK 0000:\t'Count' is defined.\n",
                    "1,0,0,0,'Count' is defined."},
        FindingCase{"BUFFERS=7 /X", "40|r|2|7|2|7|k|/X|n|0|", "\tOK 0000:\t'/X' was found.\n",
                    "1,0,0,0,'/X' was found."},
        FindingCase{"BUFFERS=7 /X=5", "40|r|2|7|2|7|k|/X|n|0|", "\tError 0007:\t'/X' should be blank.\n",
                    "1,2,7,0,'/X' should be blank."},
        FindingCase{"BUFFERS=7 /X", "40|f|3|4|3|4|k|/x|a|0|", "\tCritical 0004:\t'/x' not allowed.\n",
                    "1,3,4,0,'/x' not allowed."},
        FindingCase{"BUFFERS=7", "40|r|1|5|2|6|k|/X|=|1|n|1|",
                    "\tWarning 0005:\tRequired parameter not found. - '/X'.\n",
                    "1,1,5,0,Required parameter not found. - '/X'."}),
    [](const auto& info) {
      const auto& p = info.param;
      // Several cases share a config line, so the name is built from the line and the parameter
      // together.
      return test::CaseName(info, p.line, p.parameter);
    });

TEST_F(ParameterFindingsTest, NothingIsWrittenForSlotsThatNeedNoFinding) {
  // The unknown condition on /Q writes nothing, yet the keyword is still taken out of the line.
  // Otherwise /Q would be left for the forbidden positional Spare, which would then be reported as
  // not allowed.
  ValidateLines("FILES=30 /Q\r\n", "30|r|2|0|80|FILES| |0|0|0|",
                "40|o|2|1|2|1|k|/B:|=|1|n|4|\n"       // Optional and absent
                "40|f|2|1|2|1|k|/Z|a|0|\n"           // Forbidden and absent
                "40|r|2|1|2|1|k|/Q|?|0|\n"           // a condition the tests do not know
                "40|r|2|1|2|1|p|Handles|=|1|n|30|\n"
                "40|f|2|1|2|1|p|Spare|a|0|\n");     // Forbidden, nothing left at its place
  EXPECT_EQ(Log(), LogWith(std::string(kOpening) + "\nLine 00001:\t'FILES=30 /Q'\n"
                                                   "\tOK 0000:\t'Handles' is equal to '30'.\n"));
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=30 /Q\r\n1,0,0,0,'Handles' is equal to '30'.\r\n\r\n");
  // Slots without a finding leave the level alone, so the single OK gives 0.
  EXPECT_EQ(groups[0].entries[0].level, 0);
}

TEST_F(ParameterFindingsTest, ForbiddenPositionalValueEqualToTheRuleIsNotAllowed) {
  // For a forbidden positional parameter the condition says which value is banned. Here 40 equals
  // the rule's 40, so the finding is "not allowed" and not "is equal to".
  ValidateLines("FILES=40\r\n", "30|r|2|0|80|FILES| |0|0|0|", "40|f|2|3|2|3|p|Count|=|1|n|40|\n");
  EXPECT_EQ(Log(), LogWith(std::string(kOpening) + "\nLine 00001:\t'FILES=40'\n\tError 0003:\t'Count' not allowed.\n"));
  EXPECT_EQ(Results(), "1,-1,0,0,FILES=40\r\n1,2,3,0,'Count' not allowed.\r\n\r\n");
  EXPECT_EQ(groups[0].entries[0].level, 2);
}

// A satisfied condition shows level OK and message 0000; when the line occurs again and the
// condition fails there, the rule's own value message is reported.
TEST_F(ParameterFindingsTest, EveryOccurrenceIsJudgedAfresh) {
  // One rule matches both lines: 1024 is above 1000 and gives OK, while 512 fails and gives the
  // value pair 2 and 6. The second result must not inherit the satisfied state of the first.
  ValidateLines("DEVICE=C:\\DOS\\EMM386.EXE 1024\r\nDEVICE=C:\\DOS\\EMM386.EXE 512\r\n",
                "30|o|2|0|22|EMM386.EXE| |0|0|0|", "40|r|2|1|2|6|p|Memory|>|1|n|1000|\n");
  EXPECT_EQ(Log(), LogWith(std::string(kOpening) +
                           "\nLine 00001:\t'DEVICE=C:\\DOS\\EMM386.EXE 1024'\n"
                           "\tOK 0000:\t'Memory' is greater than '1000'.\n"
                           "\nLine 00002:\t'DEVICE=C:\\DOS\\EMM386.EXE 512'\n"
                           "\tError 0006:\t'Memory' should be greater than '1000'.\n"));
  // Both occurrences belong to the same entry, so the closing empty line comes once, after the
  // second.
  EXPECT_EQ(Results(),
            "1,-1,0,0,DEVICE=C:\\DOS\\EMM386.EXE 1024\r\n1,0,0,0,'Memory' is greater than '1000'.\r\n"
            "2,-1,0,0,DEVICE=C:\\DOS\\EMM386.EXE 512\r\n2,2,6,0,'Memory' should be greater than '1000'.\r\n"
            "\r\n");
}

}  // namespace
}  // namespace vorn

#include "checker/engine/environment/rules_record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_engine/validation_fixture.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

class RulesRecordReaderTest : public ::testing::Test, public ValidationFixture {
 protected:
  RulesRecordReader Open(std::string_view text) {
    Write("C:\\KOR\\RULES.KOR", text);
    return RulesRecordReader(machine(), "C:\\KOR\\RULES.KOR");
  }
};

TEST_F(RulesRecordReaderTest, EachLevelReadsItsOwnKind) {
  RulesRecordReader rules = Open(
      "[general]\nx=1\n[validate1]\nENABLED=1\nva_begin\n"
      "10|r|2|0|0|CONFIG.SYS|\n20\n30|r|2|0|80|FILES|\n40|r|1|0|1|0|p|N|a|0|\n\n"
      " 30|r|indented, skipped|\n;30|a comment, skipped|\n"
      "30|r|2|0|80|BUFFERS|\n20|r|2|0|[boot]|\n10|r|2|0|0|SYSTEM.INI|\nva_end\n10|after|the|end|\n");
  ASSERT_TRUE(rules.FindValidationBlock());
  ASSERT_TRUE(rules.ReadNext(10));
  EXPECT_EQ(rules.record(), "10|r|2|0|0|CONFIG.SYS|");
  ASSERT_TRUE(rules.ReadNext(20));
  EXPECT_EQ(rules.record(), "20");
  ASSERT_TRUE(rules.ReadNext(30));
  EXPECT_EQ(rules.record(), "30|r|2|0|80|FILES|");
  // The line's parameter is passed over by the next line read; blank and comment lines too.
  ASSERT_TRUE(rules.ReadNext(30));
  EXPECT_EQ(rules.record(), "30|r|2|0|80|BUFFERS|");
  // A section record ends the lines and stays for the section level.
  EXPECT_FALSE(rules.ReadNext(30));
  EXPECT_TRUE(rules.Holds(20));
  EXPECT_EQ(rules.record(), "20|r|2|0|[boot]|");
  EXPECT_FALSE(rules.ReadNext(20));
  EXPECT_TRUE(rules.Holds(10));
  EXPECT_EQ(rules.record(), "10|r|2|0|0|SYSTEM.INI|");
  // VA_END ends the block for good: nothing after it is a record.
  EXPECT_FALSE(rules.ReadNext(10));
  EXPECT_FALSE(rules.ReadNext(10));
  EXPECT_FALSE(rules.Holds(10));
}

TEST_F(RulesRecordReaderTest, EndOfFileEmptiesTheBuffer) {
  RulesRecordReader rules = Open("[VALIDATE1]\nVA_BEGIN\n10|r|2|0|0|A|\n40|x|");
  ASSERT_TRUE(rules.FindValidationBlock());
  ASSERT_TRUE(rules.ReadNext(10));
  EXPECT_FALSE(rules.ReadNext(20));
  EXPECT_EQ(rules.record(), "");
  EXPECT_FALSE(rules.Holds(10));
}

TEST_F(RulesRecordReaderTest, AnOverlongRecordIsCutAndItsRestDropped) {
  // A parameter record of 300 characters: its continuation would otherwise read as a record
  // of kind 0 and end the line's parameters.
  const std::string long_record = "40|r|1|0|1|0|p|N|l|1|t|" + std::string(277, 'v') + "|";
  RulesRecordReader rules = Open("[VALIDATE1]\nVA_BEGIN\n30|r|2|0|0|X|\n" + long_record + "\n40|o|1|0|1|0|p|M|a|0|\n" +
                                 std::string(255, '4') + "\n30|o|2|0|0|Y|\n");
  ASSERT_TRUE(rules.FindValidationBlock());
  ASSERT_TRUE(rules.ReadNext(30));
  ASSERT_TRUE(rules.ReadNext(40));
  EXPECT_EQ(rules.record(), long_record.substr(0, 255));
  ASSERT_TRUE(rules.ReadNext(40));
  EXPECT_EQ(rules.record(), "40|o|1|0|1|0|p|M|a|0|");
  // A line of exactly 255 characters is whole, and its line end is no line of its own.
  EXPECT_FALSE(rules.ReadNext(40));
  EXPECT_EQ(rules.record(), "30|o|2|0|0|Y|");
}

TEST_F(RulesRecordReaderTest, BlockNeedsTheSectionAndTheMarker) {
  EXPECT_FALSE(Open("[GENERAL]\nVA_BEGIN\n10|r|2|0|0|A|\n").FindValidationBlock());
  EXPECT_FALSE(Open("[VALIDATE1]\n10|r|2|0|0|A|\nVA_END\n").FindValidationBlock());
  // The marker may stand after another section heading.
  RulesRecordReader rules = Open("[VALIDATE1]\nENABLED=1\n[MESSAGES]\nVA_BEGIN\n10|r|2|0|0|A|\n");
  ASSERT_TRUE(rules.FindValidationBlock());
  EXPECT_TRUE(rules.ReadNext(10));
  RulesRecordReader missing(machine(), "C:\\KOR\\NONE.KOR");
  EXPECT_FALSE(missing.is_open());
  EXPECT_FALSE(missing.FindValidationBlock());
}

TEST(RecordFieldsTest, RunsOfSeparatorsCountAsOne) {
  EXPECT_EQ(SplitRecordFields("10|r|2|0|0|CONFIG.SYS|0|0|0|0|"),
            (std::vector<std::string_view>{"10", "r", "2", "0", "0", "CONFIG.SYS", "0", "0", "0", "0"}));
  EXPECT_EQ(SplitRecordFields("30|r|2|0|0|| |0|"), (std::vector<std::string_view>{"30", "r", "2", "0", "0", " ", "0"}));
  EXPECT_EQ(SplitRecordFields("20"), (std::vector<std::string_view>{"20"}));
  EXPECT_EQ(SplitRecordFields("||"), (std::vector<std::string_view>{}));
  EXPECT_EQ(RecordLevel("-1"), -1);
  EXPECT_EQ(RecordMessage("65537"), 1);
  EXPECT_EQ(RecordFlags("a2"), 0xa2u);
  EXPECT_EQ(RecordFlags("22 "), 0x22u);
  EXPECT_EQ(RecordFlags("x"), 0u);
}

}  // namespace
}  // namespace vorn

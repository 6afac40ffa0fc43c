/*
 * Checks how the parameter records below a line rule are read into the slots of a work area. Each
 * test places its records between two line rules, moves the reader to the first one and lets
 * ReadParameterRules run until it meets a record of another kind. That record must stay in the
 * reader's buffer, because the caller goes on with it as the next line rule.
 */
#include "checker/engine/validation/parameter_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "checker/engine/environment/rules_record_reader.h"
#include "checker_engine/validation_fixture.h"

namespace vorn {
namespace {

using testing::ValidationFixture;

class ParameterRulesTest : public ::testing::Test, public ValidationFixture {
 protected:
  // Reads the parameter records that follow one line record; the reader is left as the
  // reading leaves it.
  void Read(std::string_view parameters) {
    // Parameters that end in a newline leave an empty line before the NEXT rule, so the reader
    // also has to pass over empty lines.
    Write("C:\\KOR\\RULES.KOR", "[VALIDATE1]\nVA_BEGIN\n30|r|2|0|0|X|\n" + std::string(parameters) +
                                    "\n30|o|2|0|0|NEXT|\nVA_END\n");
    rules_ = std::make_unique<RulesRecordReader>(machine(), "C:\\KOR\\RULES.KOR");
    ASSERT_TRUE(rules_->FindValidationBlock());
    ASSERT_TRUE(rules_->ReadNext(30));
    // A fresh work area for each reading, so slots beyond the count still hold their initial
    // values when the tests look at them.
    area_ = std::make_unique<ParameterWorkArea>();
    ReadParameterRules(*rules_, *area_);
  }
  const ParameterSlot& slot(int i) const { return area_->slots[static_cast<std::size_t>(i)]; }

  std::unique_ptr<RulesRecordReader> rules_;
  std::unique_ptr<ParameterWorkArea> area_;
};

TEST_F(ParameterRulesTest, FillsOneSlotPerRecordInOrder) {
  Read("40|r|1|2|3|4|k|/S:|r|2|n|5|h|1F|0|0|0|\n40|f|2|0|2|0|p|Name|a|0|0|0|0|\n");
  ASSERT_EQ(area_->count, 2);
  const ParameterSlot& first = slot(0);
  EXPECT_EQ(first.requirement, 'r');
  EXPECT_EQ(first.presence_level, 1);
  EXPECT_EQ(first.presence_message, 2);
  EXPECT_EQ(first.value_level, 3);
  EXPECT_EQ(first.value_message, 4);
  EXPECT_EQ(first.style, 'k');
  EXPECT_EQ(first.name, "/S:");
  EXPECT_EQ(first.condition, 'r');
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(first.types[0], 'n');
  EXPECT_EQ(first.values[0], "5");
  EXPECT_EQ(first.types[1], 'h');
  EXPECT_EQ(first.values[1], "1F");
  EXPECT_EQ(slot(1).requirement, 'f');
  EXPECT_EQ(slot(1).count, 0);
  // The slot after the last record is untouched, and a requirement of 0 marks it as unused.
  EXPECT_EQ(slot(2).requirement, 0);
  EXPECT_TRUE(rules_->Holds(30));
  EXPECT_EQ(rules_->record(), "30|o|2|0|0|NEXT|");
}

TEST_F(ParameterRulesTest, MissingValuesKeepTheCountAsRead) {
  Read("40|r|1|0|1|0|p|List|l|3|n|1|n|\n40|o|1|0|1|0|p|Other|a|0|\n");
  ASSERT_EQ(area_->count, 2);
  // The record announces three values but holds one complete pair. The count stays 3, and the
  // second n is dropped because no value follows it, so type and value stay empty together.
  EXPECT_EQ(slot(0).count, 3);
  EXPECT_EQ(slot(0).values[0], "1");
  EXPECT_EQ(slot(0).types[1], 0);
  EXPECT_EQ(slot(0).values[1], "");
}

TEST_F(ParameterRulesTest, AFaultyRecordEndsTheReadingAndIsPassedOver) {
  // "Short" ends after its name, without a condition or count. Slots are filled only up to that
  // point: "After" is well formed but is skipped with the rest.
  Read("40|r|1|0|1|0|p|Good|a|0|\n40|r|1|0|1|0|p|Short|\n40|o|1|0|1|0|p|After|a|0|\n");
  EXPECT_EQ(area_->count, 1);
  EXPECT_EQ(slot(0).name, "Good");
  EXPECT_EQ(slot(1).requirement, 0);
  // The record after the parameters is in the buffer, so the next line rule lines up.
  EXPECT_EQ(rules_->record(), "30|o|2|0|0|NEXT|");
}

TEST_F(ParameterRulesTest, SurplusRecordsAndValuesAreIgnored) {
  std::string records;
  // With the long record in front these make 46 records, more than there are slots. P0 goes to
  // slot 1, which puts P38 in slot 39.
  for (int i = 0; i < 45; ++i) records += "40|o|1|0|1|0|p|P" + std::to_string(i) + "|a|0|\n";
  std::string values;
  for (int i = 0; i < 12; ++i) values += "n|" + std::to_string(i) + "|";
  Read("40|r|1|0|1|0|p|ABCDEFGHIJKLMNOPQRSTUVWXYZ|l|12|" + values + "\n" + records);
  ASSERT_EQ(area_->count, kMaxParameterSlots);
  // The name of 26 letters is cut to its first 20.
  EXPECT_EQ(slot(0).name, "ABCDEFGHIJKLMNOPQRST");
  // Unlike a count with missing values, a count above the limit is lowered, so loops over the
  // values stay inside the arrays.
  EXPECT_EQ(slot(0).count, kMaxParameterValues);
  EXPECT_EQ(slot(0).values[9], "9");
  EXPECT_EQ(slot(39).name, "P38");
  EXPECT_EQ(rules_->record(), "30|o|2|0|0|NEXT|");
}

}  // namespace
}  // namespace vorn

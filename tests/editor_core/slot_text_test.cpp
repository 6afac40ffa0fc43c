/*
 * Puts texts of 0, 1, 20, 21 and 300 characters through SlotText and compares the results with the
 * std::string they came from. One test takes each length through construction, copying and
 * assignment over each of the lengths. The others assign a slot from its own text and compare and
 * join slots as text.
 */
#include "editor/core/slot_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace vorn {
namespace {

// Texts on both sides of what a slot holds in itself: none is ever cut.
const std::vector<std::string> kTexts = {"", "0", std::string(20, 'a'), std::string(21, 'b'),
                                         std::string(300, 'c')};

class SlotTextKeeps : public ::testing::TestWithParam<std::string> {};

TEST_P(SlotTextKeeps, EveryTextWholeThroughCopiesAndAssignments) {
  const std::string& text = GetParam();
  const SlotText held(text);
  EXPECT_EQ(held.view(), text);
  EXPECT_EQ(std::strlen(held.c_str()), text.size());
  EXPECT_EQ(held.size(), text.size());
  for (const std::string& before : kTexts) {
    SlotText slot(before);
    slot = held;
    EXPECT_EQ(slot, held) << before.size();
    slot = text;
    EXPECT_EQ(slot.view(), text) << before.size();
    SlotText copy(slot);
    // Overwriting slot after copy was made from it shows whether the two share storage: copy has
    // to go on reading text.
    slot = before;
    EXPECT_EQ(slot.view(), before);
    EXPECT_EQ(copy.view(), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SlotTextKeeps, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return test::CaseName(info, static_cast<int>(info.param.size()));
                         });

TEST(SlotText, TakesPartsOfItsOwnText) {
  for (const std::string& text : kTexts) {
    SlotText slot(text);
    // The view points into the slot being assigned, so the old text must stay readable until the
    // new one is built. For 21 characters the view starts at 10 and leaves 11.
    slot = slot.view().substr(slot.size() / 2);
    EXPECT_EQ(slot.view(), text.substr(text.size() / 2));
    SlotText same(text);
    const SlotText& itself = same;
    same = itself;
    EXPECT_EQ(same.view(), text);
  }
}

TEST(SlotText, ComparesAndJoinsAsText) {
  const SlotText slot("1F");
  EXPECT_TRUE(slot == "1F");
  EXPECT_FALSE(slot == "1f");
  EXPECT_TRUE(slot != SlotText("1F0"));
  EXPECT_EQ("0x" + slot, "0x1F");
}

}  // namespace
}  // namespace vorn

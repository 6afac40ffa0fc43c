// The width a tabbed row takes in a list: the last column's tab position and its characters.
#include "dialogs/text_extent.h"

#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_fixture.h"

namespace vorn {
namespace {

class TextExtentTest : public testing::DialogFixture {
 protected:
  TextExtentTest() { dialog_ = dialogs_.ShowModeless(100, procedure_, nullptr, Placement::kWindow); }

  testing::RecordingProcedure procedure_;
  Dialog* dialog_ = nullptr;
};

TEST_F(TextExtentTest, TheLastColumnStartsAtItsTabStop) {
  ASSERT_NE(dialog_, nullptr);
  Control& list = dialog_->item(testing::sample::kFiles);
  const int average = dialog_->base_units().x;
  EXPECT_EQ(TabbedTextExtent(list, ""), 0);
  EXPECT_EQ(TabbedTextExtent(list, "abc"), 3 * average);
  EXPECT_EQ(TabbedTextExtent(list, "a\tbcd"), 48 + 3 * average);  // every 32 units
  list.SetTabStops({45, 85});
  EXPECT_EQ(TabbedTextExtent(list, " \tError:\tLine not allowed."), 127 + 17 * average);
  EXPECT_EQ(TabbedTextExtent(list, "a\t"), 67);
}

}  // namespace
}  // namespace vorn

/*
 * Exercises the controls of sample dialog 100 directly, without simulated user input. The fixture
 * opens the dialog once per test, and control() hands out its items by id. The tests cover what
 * the template sets up, the index bookkeeping of list boxes, tab stops, and what edit fields
 * accept as typed text.
 */
#include "dialogs/control.h"

#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/dialog_fixture.h"

namespace vorn {
namespace {

namespace sample = testing::sample;

class ControlTest : public testing::DialogFixture {
 protected:
  // The base fixture is complete when this body runs, so the host and the templates are ready. A
  // failed opening leaves dialog_ null, which control() does not check.
  ControlTest() { dialog_ = dialogs_.ShowModeless(100, procedure_, nullptr, Placement::kWindow); }

  Control& control(int id) { return dialog_->item(id); }

  testing::RecordingProcedure procedure_;
  Dialog* dialog_ = nullptr;
};

TEST_F(ControlTest, TemplateGivesKindsStateAndPixelRects) {
  ASSERT_NE(dialog_, nullptr);
  struct Case {
    int id;
    ControlKind kind;
  };
  const Case cases[] = {
      {sample::kName, ControlKind::kEdit},          {sample::kCount, ControlKind::kNumber},
      {sample::kVersions, ControlKind::kCheckBox},  {sample::kChanges, ControlKind::kCheckBox},
      {sample::kDaily, ControlKind::kRadioButton},  {sample::kWeekly, ControlKind::kRadioButton},
      {sample::kSchedule, ControlKind::kGroupBox},  {sample::kFiles, ControlKind::kListBox},
      {sample::kLevel, ControlKind::kComboBox},     {sample::kTable, ControlKind::kTable},
      {sample::kLight, ControlKind::kBitmap},       {sample::kPanel, ControlKind::kFrame},
      {sample::kShade, ControlKind::kFrame},        {sample::kCentred, ControlKind::kText},
      {sample::kIcon, ControlKind::kIcon},          {sample::kScroll, ControlKind::kScrollBar},
      {sample::kStatus, ControlKind::kText},        {kIdOk, ControlKind::kPushButton},
  };
  for (const Case& c : cases) EXPECT_EQ(control(c.id).kind(), c.kind) << c.id;
  // 8-point font: 6 by 13 pixels per character, so 1.5 by 1.625 pixels per unit
  EXPECT_EQ(control(sample::kName).rect(), (Rect{75, 6, 150, 19}));
  // At 1.5 by 1.625 pixels per unit this is 260 by 200 units.
  EXPECT_EQ(dialog_->client_size(), (Size{390, 325}));
  EXPECT_TRUE(control(kIdOk).is_default());
  EXPECT_EQ(dialog_->default_button(), kIdOk);
  EXPECT_FALSE(control(sample::kDetails).enabled());
  EXPECT_TRUE(control(sample::kNotes).read_only());
  EXPECT_EQ(control(sample::kLight).image(), "blklite");
  EXPECT_EQ(control(sample::kIcon).image(), "fancy");
  EXPECT_EQ(control(sample::kIcon).rect().width, 32);  // an icon takes the icon's size
  const Rect client{0, 0, dialog_->client_size().width, dialog_->client_size().height};
  for (const std::unique_ptr<Control>& each : dialog_->controls()) {
    EXPECT_TRUE(client.Contains(each->rect())) << "control " << each->id() << " lies outside";
  }
}

TEST_F(ControlTest, DeletingRowsKeepsSelectionCaretAndTopOnTheirRows) {
  Control& list = control(sample::kFiles);
  for (const char* row : {"a", "b", "c", "d", "e"}) list.AddString(row);
  list.SetCurSel(3);
  list.SetTopIndex(2);
  // Deleting "b" moves the rows below it up by one: the selected "d" goes from 3 to 2 and the top
  // row "c" from 2 to 1. The answer is the number of rows left.
  EXPECT_EQ(list.DeleteString(1), 4);
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(list.GetText(2), "d");
  EXPECT_EQ(list.GetTopIndex(), 1);
  // This deletes the selected row itself, so the selection is cleared and does not pass to a
  // neighbour.
  list.DeleteString(2);
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(list.DeleteString(9), kListError);
  EXPECT_FALSE(list.SetCurSel(7));  // out of range clears
  EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(ControlTest, SortedListAddsInOrderWithoutRegardToCase) {
  Control& list = control(sample::kRules);
  // "Alpha" and "alpha" compare equal, and the one added later goes behind the earlier one.
  for (const char* row : {"delta", "Alpha", "charlie", "Bravo", "alpha"}) list.AddString(row);
  std::vector<std::string> rows;
  for (const ListItem& item : list.items()) rows.push_back(item.text);
  EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "alpha", "Bravo", "charlie", "delta"}));
  EXPECT_EQ(list.InsertString(0, "zulu"), 0);  // InsertString does not sort
  // The inserted row has pushed "charlie" from 3 to 4. A search begins after the given index, so
  // -1 starts at the top, and 4 looks at "delta" before it comes round to row 0.
  EXPECT_EQ(list.FindStringExact(-1, "CHARLIE"), 4);
  EXPECT_EQ(list.FindStringExact(4, "zulu"), 0);  // wraps
  EXPECT_EQ(list.FindStringExact(-1, "echo"), kListError);
}

TEST_F(ControlTest, AFullListRefusesMoreRows) {
  Control& list = control(sample::kFiles);
  for (int i = 0; i < kMaxListItems; ++i) ASSERT_GE(list.AddString("row"), 0);
  EXPECT_EQ(list.AddString("one too many"), kListErrorSpace);
  EXPECT_EQ(list.InsertString(0, "one too many"), kListErrorSpace);
  EXPECT_EQ(list.GetCount(), kMaxListItems);
}

TEST_F(ControlTest, MultipleSelectionKeepsMarksAndRefusesCurSel) {
  Control& list = control(sample::kRules);
  for (const char* row : {"a", "b", "c"}) list.AddString(row);
  EXPECT_TRUE(list.IsMultipleSelection());
  // A multiple-selection list has no single current row, so the call is refused and rows are
  // marked through SetSel.
  EXPECT_FALSE(list.SetCurSel(1));
  list.SetSel(true, 0);
  list.SetSel(true, 2);
  EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetSelCount(), 2);
  // Index -1 applies the mark to the whole list, here to clear it and below to set it.
  list.SetSel(false, -1);
  EXPECT_EQ(list.GetSelCount(), 0);
  list.SetSel(true, -1);
  EXPECT_EQ(list.GetSelCount(), 3);
  EXPECT_TRUE(list.SetItemData(1, 77));
  EXPECT_EQ(list.GetItemData(1), 77);
  EXPECT_EQ(list.GetItemData(5), kListError);
}

TEST_F(ControlTest, TabStopsGiveColumnPositionsInPixels) {
  Control& list = control(sample::kFiles);
  EXPECT_EQ(list.TabPositions(3), (std::vector<int>{0, 48, 96}));  // every 32 units
  list.SetTabStops({2});
  // A single stop repeats: 2 units are 3 pixels, so the columns stand at 0, 3 and 6.
  EXPECT_EQ(list.TabPositions(3), (std::vector<int>{0, 3, 6}));
  list.SetTabStops({45, 85});
  // Fractions are cut off: 45 units are 67.5 pixels and give 67, and 85 give 127. Past the last
  // stop the default step of 32 units goes on, so 117 units give 175.
  EXPECT_EQ(list.TabPositions(4), (std::vector<int>{0, 67, 127, 175}));
}

TEST_F(ControlTest, TypingKeepsLimitReadOnlyAndNumberRules) {
  Control& name = control(sample::kName);
  name.LimitText(5);
  EXPECT_TRUE(name.InsertTyped("abc"));
  // Three characters more would make six. The whole text is refused, not cut to the two that still
  // fit.
  EXPECT_FALSE(name.InsertTyped("def"));  // would pass the limit
  EXPECT_EQ(name.text(), "abc");
  EXPECT_TRUE(name.GetModify());
  name.SetText("xy");  // the program's text is not the user's change
  EXPECT_FALSE(name.GetModify());
  EXPECT_EQ(name.GetEditSelection(), (EditSelection{0, 0}));

  EXPECT_FALSE(control(sample::kNotes).InsertTyped("x"));  // read-only

  struct Case {
    int id;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {sample::kCount, "123", true},  {sample::kCount, "1a", false},
      {sample::kCount, "-1", false},  {sample::kRatio, "-1.5", true},
      {sample::kRatio, "1.2.3", false}, {sample::kRatio, "1-", false},
  };
  for (const Case& c : cases) {
    Control& field = control(c.id);
    // Starts each case from an empty field, so that text accepted earlier cannot decide the next
    // answer. The count field takes digits alone, the ratio field also a leading minus and one
    // decimal point.
    field.SetText("");
    EXPECT_EQ(field.InsertTyped(c.typed), c.accepted) << c.typed;
  }
}

}  // namespace
}  // namespace vorn

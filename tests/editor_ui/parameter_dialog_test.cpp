/*
 * Tests the dialog that adds or edits one parameter of a line rule: the syntax of its values, the
 * typing limits of its fields, and how the keyword and positional styles change its controls. Run
 * queues a script and calls EditParameter on a record owned by the test and the fixture's line_.
 * Inside the script the controls, hint and preview are checked; after it, the record, the result
 * and the modified flag. A script whose OK is refused must end the dialog with Escape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/rules/parameter_dialog.h"
#include "editor_ui/rules_fixture.h"

namespace vorn {
namespace {

using testing::MakePositional;

// Rows of the condition list.
constexpr int kEqual = 0;
constexpr int kRange = 4;
constexpr int kList = 5;
constexpr int kAnything = 6;
// The last of eight rows, there for keyword parameters. The list of a positional parameter has
// seven entries, so this row does not exist in it.
constexpr int kNothing = 7;

class ParameterDialogTest : public testing::RulesFixture {
 protected:
  // The preview assertions below begin with this text, so changing it means changing them too.
  ParameterDialogTest() { line_.text = "DEVICE=NETDRV.SYS"; }

  // Runs the dialog on record over line_; answers its result.
  int Run(ParameterRule& record, bool editing, std::function<void(Dialog&)> script) {
    // The script has to be queued first, because EditParameter does not return until the dialog
    // has ended. The result is 1 when OK is accepted and 0 after Escape, and the record is filled
    // in place.
    dialogs_.ExpectDialog(900, std::move(script));
    return EditParameter(services_, nullptr, record, line_, editing);
  }
  static std::string Hint(Dialog& d) { return d.GetDlgItemText(parameter_item::kHint); }

  LineRule line_;
};

// --- the value syntax in the dialog ---

struct ValueCase {
  const char* name;
  int condition_row;
  const char* value;
  // When set, the script clicks kPathPrefix before entering the value; accepted values are then
  // stored with type p and checked as file names.
  bool path_prefix;
  const char* error;                 // the hint after OK; empty: accepted
  std::vector<std::string> values;   // type letter and text of each value when accepted
};

class ParameterValueTest : public ParameterDialogTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ParameterValueTest, OkChecksTheValueAndShowsARefusalInTheHintLine) {
  const ValueCase& c = GetParam();
  ParameterRule record;
  const int result = Run(record, false, [&c](Dialog& d) {
    // A name is given in each case, since OK refuses a record without one and the hint would then
    // not be about the value.
    ASSERT_TRUE(TypeText(d, parameter_item::kName, "/S:"));
    ASSERT_TRUE(SelectItem(d, parameter_item::kCondition, c.condition_row));
    if (c.path_prefix) {
      ASSERT_TRUE(Click(d, parameter_item::kPathPrefix));
    }
    // Anything and Nothing hide the value field.
    if (d.item(parameter_item::kValue).visible()) {
      ASSERT_TRUE(EditText(d, parameter_item::kValue, c.value));
    }
    ASSERT_TRUE(Click(d, kIdOk));
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(d.ended()) << Hint(d);
      return;
    }
    // A refusal keeps the dialog open, shows its reason in the hint and puts the focus on the
    // value field. Escape then ends the dialog so that Run can return.
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(Hint(d), c.error);
    EXPECT_EQ(d.focus_id(), parameter_item::kValue);
    ASSERT_TRUE(PressKey(d, vk::kEscape));
  });
  if (std::string(c.error).empty()) {
    ASSERT_EQ(result, 1);
    std::vector<std::string> values;
    // Joins type letter, blank and text, giving "n 5" and "n 22" for the range 5..22. Entries from
    // value_count on are not part of the result, so the loop stops there.
    for (int i = 0; i < record.value_count; ++i) values.push_back(record.values[i].type + std::string(" ") + record.values[i].text);
    EXPECT_EQ(values, c.values);
    EXPECT_TRUE(editor_.settings.modified);
  } else {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(record.name, "");  // the record is untouched
    EXPECT_FALSE(editor_.settings.modified);
  }
}

// Several rows sit just outside a limit: one and eleven entries around the allowed 2 to 10, a text
// of 21 letters, A to U, against 20, and 2000000001 against 2000000000. A range may be written
// with two dots or a comma, and its first value must be the smaller, so 22..5 fails. The letters
// of the accepted values are n for numbers, h for hex, t for quoted text and p for file names. Hex
// is stored without 0x, while quoted text keeps its quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterValueTest,
    ::testing::Values(
        ValueCase{"RangeOfTwoNumbers", kRange, "5..22", false, "", {"n 5", "n 22"}},
        ValueCase{"RangeWithAComma", kRange, "5,22", false, "", {"n 5", "n 22"}},
        ValueCase{"RangeOutOfOrder", kRange, "22..5", false,
                  "ERROR: The first value in a range must be less than the second value", {}},
        ValueCase{"RangeOfTwoTypes", kRange, "5..ABC", false,
                  "ERROR: A range may only contain one type of value ( Numeric, Hex, or Text)", {}},
        ValueCase{"ListLosesItsBlanks", kList, "1, 6, 8", false, "", {"n 1", "n 6", "n 8"}},
        ValueCase{"ListOfOne", kList, "1", false,
                  "ERROR: A list must have between two and 10 entries (e.g. 1,6,8)", {}},
        ValueCase{"ListOfEleven", kList, "1,2,3,4,5,6,7,8,9,10,11", false,
                  "ERROR: A list must have between two and 10 entries (e.g. 1,6,8)", {}},
        ValueCase{"ListItemTooLong", kList, "1,ABCDEFGHIJKLMNOPQRSTU", false,
                  "ERROR: A specified value was greater than 20 characters in length", {}},
        ValueCase{"EqualTwoItems", kEqual, "1,2", false, "ERROR: Too many items in the value field", {}},
        ValueCase{"EqualNothing", kEqual, "", false,
                  "ERROR: No value specified, please provide one or select Anything or Nothing", {}},
        ValueCase{"NumberTooBig", kEqual, "2000000001", false,
                  "ERROR: An integer value is too big.  The maximum allowed is 2000000000", {}},
        ValueCase{"HexKeptWithoutItsPrefix", kEqual, "0x1F", false, "", {"h 1F"}},
        ValueCase{"HexTooBig", kEqual, "0x80000000", false,
                  "ERROR: A hex value is too big.  The maximum value allowed is 0x7FFFFFF", {}},
        ValueCase{"QuotedTextKeepsItsBlank", kEqual, "\"two words\"", false, "", {"t \"two words\""}},
        ValueCase{"OpenQuote", kEqual, "\"two", false,
                  "ERROR: No closing double quote ( \" ) for specified text string", {}},
        ValueCase{"PathPrefixMakesFileNames", kList, "network.drv,net.drv", true, "", {"p network.drv", "p net.drv"}},
        ValueCase{"PathPrefixRefusesAWildcard", kEqual, "*.drv", true,
                  "ERROR: VORN PRO does not support wildcard characters \"*  ?\"", {}},
        ValueCase{"AnythingHasNoValue", kAnything, "", false, "", {}}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// --- typing, names, styles ---

TEST_F(ParameterDialogTest, TheFieldsRefuseTheSeparatorAndALeadingBlank) {
  ParameterRule record;
  Run(record, false, [this](Dialog& d) {
    // The leading blank and the bar are dropped as they are typed, so " /S|:" leaves "/S:".
    TypeText(d, parameter_item::kName, " /S|:");
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kName), "/S:");
    TypeText(d, parameter_item::kValue, "3|");
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kValue), "3");
    // Three characters were dropped in the two fields but two beeps are recorded, so the count is
    // not one per dropped character.
    EXPECT_EQ(host_.beeps(), (std::vector<Beep>{Beep::kExclamation, Beep::kExclamation}));
    // The preview is the line text, two blanks and the keyword; the value 3 does not appear in it.
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kPreview), "DEVICE=NETDRV.SYS  /S:");
    ASSERT_TRUE(Click(d, kIdOk));
  });
  EXPECT_EQ(record.name, "/S:");
  // A keyword parameter has position 0; positional ones count from 1.
  EXPECT_EQ(record.position, 0);
  EXPECT_EQ(record.values[0].text, "3");
}

TEST_F(ParameterDialogTest, OkWithoutANameSaysWhatIsMissing) {
  ParameterRule record;
  Run(record, false, [](Dialog& d) {
    ASSERT_TRUE(Click(d, kIdOk));
    EXPECT_EQ(Hint(d), "ERROR: A keyword, left side of parameter, is required for a keyword parm");
    EXPECT_EQ(d.focus_id(), parameter_item::kName);
    // Switching the style changes what the name field means, so the same empty field is now
    // refused with a message about a description.
    ASSERT_TRUE(Click(d, parameter_item::kPositional));
    ASSERT_TRUE(Click(d, kIdOk));
    EXPECT_EQ(Hint(d), "ERROR: A description must be given for a positional parameter");
    ASSERT_TRUE(PressKey(d, vk::kEscape));
  });
}

TEST_F(ParameterDialogTest, MakingAParameterPositionalDropsNothingAndOptional) {
  // One positional parameter is already on the line, which is why the new one can take position 1
  // or 2.
  line_.parameters = {MakePositional("A", 1)};
  ParameterRule record;
  Run(record, false, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Add Parameter");
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kNameLabel), "&Keyword");
    EXPECT_FALSE(d.item(parameter_item::kPosition).enabled());
    // This choice and the click on Optional below set up the two states that a positional
    // parameter cannot keep.
    ASSERT_TRUE(SelectItem(d, parameter_item::kCondition, kNothing));
    EXPECT_FALSE(d.item(parameter_item::kValue).visible());
    EXPECT_EQ(Hint(d), "The actual parameter may have no value");
    ASSERT_TRUE(Click(d, parameter_item::kOptional));
    ASSERT_TRUE(TypeText(d, parameter_item::kName, "mode"));
    // The switch undoes both: the condition falls back to row 0 with the value field visible
    // again, and Required is checked while Optional is disabled. The position list, disabled for a
    // keyword, becomes available.
    ASSERT_TRUE(Click(d, parameter_item::kPositional));
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kNameLabel), "&Descriptive Name");
    EXPECT_EQ(d.item(parameter_item::kCondition).GetCount(), 7);  // no Nothing
    EXPECT_EQ(d.item(parameter_item::kCondition).GetCurSel(), kEqual);
    EXPECT_TRUE(d.item(parameter_item::kValue).visible());
    EXPECT_EQ(d.IsDlgButtonChecked(parameter_item::kRequired), 1);
    EXPECT_FALSE(d.item(parameter_item::kOptional).enabled());
    const Control& positions = d.item(parameter_item::kPosition);
    EXPECT_TRUE(positions.enabled());
    EXPECT_EQ(positions.GetCount(), 2);  // 1 and 2
    // Index 1 stands for position 2, so the place after A is preselected, and that position
    // reaches the record.
    EXPECT_EQ(positions.GetCurSel(), 1);
    // Positional parameters appear in braces and upper case, in order of position, so the typed
    // "mode" shows as {MODE} after {A}.
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kPreview), "DEVICE=NETDRV.SYS  {A}  {MODE}");
    ASSERT_TRUE(Click(d, kIdOk));
  });
  EXPECT_EQ(record.style, 'p');
  EXPECT_EQ(record.position, 2);
  // The record receives the state after the switch, not the Nothing and Optional chosen earlier.
  EXPECT_EQ(record.condition, '=');
  EXPECT_EQ(record.requirement, 'r');
}

TEST_F(ParameterDialogTest, TheHintLineExplainsTheFocusedFieldForEachStyle) {
  ParameterRule record;
  // A positional record makes the hint for the name field speak of a Descriptive Name. The hint
  // then follows the focus, and the message field has none, which shows as a single blank.
  record.style = 'p';
  record.position = 1;
  record.name = "size";
  Run(record, true, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Edit Parameter");
    EXPECT_EQ(d.GetDlgItemText(kIdOk), "S&ave");
    EXPECT_EQ(d.focus_id(), parameter_item::kName);
    // Just the opening characters are compared, so the rest of the explanation can be reworded
    // without breaking the test.
    EXPECT_EQ(Hint(d).substr(0, 21), "The Descriptive Name ");
    ASSERT_TRUE(FocusControl(d, parameter_item::kValue));
    EXPECT_EQ(Hint(d).substr(0, 31), "This field lists the valid valu");
    ASSERT_TRUE(FocusControl(d, parameter_item::kMessage));
    EXPECT_EQ(Hint(d), " ");
    ASSERT_TRUE(PressKey(d, vk::kEscape));
  });
  EXPECT_FALSE(editor_.settings.modified);
}

TEST_F(ParameterDialogTest, AnUnchangedEditDoesNotMarkTheDocumentModified) {
  ParameterRule record;
  record.name = "/S:";
  record.position = 0;
  // Pressing OK on an existing parameter is not enough to mark the document modified; here, unlike
  // in the monitoring dialog, something must have changed.
  Run(record, true, [](Dialog& d) { ASSERT_TRUE(Click(d, kIdOk)); });
  EXPECT_FALSE(editor_.settings.modified);
  // The frame records one help context, 97, for the whole run of the dialog.
  EXPECT_EQ(frame_.help_contexts, std::vector<int>{97});
}

}  // namespace
}  // namespace vorn

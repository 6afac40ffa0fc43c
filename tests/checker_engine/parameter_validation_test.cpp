/*
 * Checks the judging of one line's parameters without files or logs. A test builds slots by hand,
 * passes them with the rest of the line to TestParameters, and looks at the returned level, the
 * state bits of each slot and the working copy. Keyword slots are handled first and positional
 * slots then take what is left, each test blanking what it has used. The state bits record
 * separately whether a keyword was found, whether a value was present and whether the condition
 * was satisfied.
 */
#include "checker/engine/validation/parameter_validation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorn {
namespace {

using namespace slot_state;

struct Value {
  char type;
  const char* text;
};

// A slot as a parameter record gives it, with presence level 1 and value level 2.
ParameterSlot Slot(char requirement, char style, const char* name, char condition,
                   std::vector<Value> values = {}) {
  ParameterSlot slot;
  slot.requirement = requirement;
  // The two levels differ so that the returned number tells the cause: 1 for a presence fault, 2
  // for a failed condition, 0 for neither.
  slot.presence_level = 1;
  slot.value_level = 2;
  slot.style = style;
  slot.name = name;
  slot.condition = condition;
  slot.count = static_cast<int>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    slot.types[i] = values[i].type;
    slot.values[i] = values[i].text;
  }
  return slot;
}

class ParameterValidationTest : public ::testing::Test {
 protected:
  std::int16_t Test(std::string_view rest, std::vector<ParameterSlot> slots) {
    area_ = std::make_unique<ParameterWorkArea>();
    // The count serves as the next free index and ends as the number of slots, keeping them in the
    // order given.
    for (ParameterSlot& slot : slots) area_->slots[static_cast<std::size_t>(area_->count++)] = std::move(slot);
    return TestParameters(*area_, rest);
  }
  std::uint8_t State(int slot) const { return area_->slots[static_cast<std::size_t>(slot)].state; }
  const std::string& working_copy() const { return area_->working_copy; }

  std::unique_ptr<ParameterWorkArea> area_;
};

TEST_F(ParameterValidationTest, WorkedExampleBlanksWhatEachTestConsumes) {
  const std::int16_t level = Test(" 5 320 /S:3", {Slot('r', 'k', "/S:", '=', {{'n', "3"}}),
                                                 Slot('r', 'p', "First", '=', {{'n', "5"}}),
                                                 Slot('r', 'p', "Second", 'r', {{'n', "100"}, {'n', "500"}}),
                                                 Slot('r', 'p', "Third", 'a')});
  EXPECT_EQ(State(0), kKeywordFound | kValuePresent | kSatisfied);
  EXPECT_EQ(State(1), kValuePresent | kSatisfied);
  EXPECT_EQ(State(2), kValuePresent | kSatisfied);
  EXPECT_EQ(State(3), 0);
  EXPECT_EQ(level, 1);  // the Required third one's presence level
  // Used text is overwritten with blanks and not removed, so the copy keeps the 11 characters of
  // the input.
  EXPECT_EQ(working_copy(), std::string(11, ' '));
}

TEST_F(ParameterValidationTest, KeywordIsFoundAsThePrefixOfAWord) {
  // /S finds /SIZE=5 and the value test starts at IZE=5.
  Test(" /SIZE=5", {Slot('r', 'k', "/S", 'n'), Slot('r', 'k', "/s", '=', {{'t', "IZE=5"}})});
  // The n condition wants nothing after the keyword, but IZE=5 follows /S. The second slot spells
  // the keyword in lower case and still finds it.
  EXPECT_EQ(State(0), kKeywordFound | kValuePresent);  // IZE=5 is not blank
  EXPECT_EQ(State(1), kKeywordFound | kValuePresent | kSatisfied);
  // A keyword inside a word is not found.
  EXPECT_EQ(Test(" X/S:3", {Slot('r', 'k', "/S:", 'a')}), 1);
  EXPECT_EQ(State(0), 0);
  // At the very start of the rest, and after a comma.
  Test("/A:1,/B:2", {Slot('r', 'k', "/A:", '=', {{'n', "1"}}), Slot('r', 'k', "/B:", '=', {{'n', "2"}})});
  EXPECT_EQ(State(0) & kSatisfied, kSatisfied);
  EXPECT_EQ(State(1) & kSatisfied, kSatisfied);
}

TEST_F(ParameterValidationTest, TwoKeywordRulesFindTheSameOccurrence) {
  // The first rule's match does not hide /S:3 from the second rule, which therefore compares 3
  // with 4 and fails. /S:4 is never tried.
  EXPECT_EQ(Test(" /S:3 /S:4", {Slot('r', 'k', "/S:", '=', {{'n', "3"}}), Slot('r', 'k', "/S:", '=', {{'n', "4"}})}), 2);
  EXPECT_EQ(State(0), kKeywordFound | kValuePresent | kSatisfied);
  EXPECT_EQ(State(1), kKeywordFound | kValuePresent);
}

TEST_F(ParameterValidationTest, PositionalRulesSeeOnlyWhatIsLeft) {
  // The keyword pass runs first, whatever the order of the slots.
  Test(" /X:7 9", {Slot('r', 'p', "Count", '=', {{'n', "9"}}), Slot('r', 'k', "/X:", '=', {{'n', "7"}})});
  // Count is listed first but gets the 9, because /X:7 was already blanked when the positional
  // slots ran.
  EXPECT_EQ(State(0), kValuePresent | kSatisfied);
  EXPECT_EQ(working_copy(), "       ");
  // A Required positional rule with nothing left is at its presence level.
  EXPECT_EQ(Test(" 5", {Slot('r', 'p', "First", 'a'), Slot('r', 'p', "Second", 'a')}), 1);
  EXPECT_EQ(State(1), 0);
  // An Optional one is satisfied.
  EXPECT_EQ(Test(" 5", {Slot('r', 'p', "First", 'a'), Slot('o', 'p', "Second", 'a')}), 0);
}

TEST_F(ParameterValidationTest, NothingConditionWantsTheKeywordAlone) {
  // The end of the line, a blank, a comma and a semicolon all end the keyword, and what follows
  // them does not count as its value.
  for (const char* rest : {" /Q", " /Q,x", " /Q;x", " /Q y"}) {
    EXPECT_EQ(Test(rest, {Slot('r', 'k', "/Q", 'n')}), 0) << rest;
    // The value bit is set even though nothing follows the keyword; only the satisfied bit tells
    // success from the /Q=5 case below.
    EXPECT_EQ(State(0), kKeywordFound | kValuePresent | kSatisfied) << rest;
  }
  EXPECT_EQ(Test(" /Q=5", {Slot('r', 'k', "/Q", 'n')}), 2);
  EXPECT_EQ(State(0), kKeywordFound | kValuePresent);
}

TEST_F(ParameterValidationTest, ConditionsCompareWithTheRuleValues) {
  struct Case {
    const char* rest;
    ParameterSlot slot;
    std::int16_t level;
  };
  // A number is read up to its suffix, so 30K equals 30. Type p compares only the file name,
  // without its folder: EMM386.EXE lies between A.EXE and F.EXE. A forbidden keyword is at fault
  // as soon as it appears, as /Z without a value shows, but a forbidden positional value only when
  // it meets the condition: 3 is banned and 4 passes. An unknown condition silences even a
  // required keyword that is absent.
  const Case cases[] = {
      {" 30K", Slot('r', 'p', "Buffers", '=', {{'n', "30"}}), 0},
      {" 0x1F", Slot('r', 'p', "Mask", '=', {{'h', "1F"}}), 0},
      {" 1f", Slot('r', 'p', "Mask", '=', {{'h', "0x1F"}}), 0},
      {" 22", Slot('r', 'p', "Range", 'r', {{'n', "5"}, {'n', "22"}}), 0},
      {" 23", Slot('r', 'p', "Range", 'r', {{'n', "5"}, {'n', "22"}}), 2},
      {" 4", Slot('r', 'p', "Range", 'r', {{'n', "5"}, {'n', "22"}}), 2},
      {" 6", Slot('r', 'p', "List", 'l', {{'n', "1"}, {'n', "6"}, {'n', "8"}}), 0},
      {" 7", Slot('r', 'p', "List", 'l', {{'n', "1"}, {'n', "6"}, {'n', "8"}}), 2},
      {" C:\\WIN\\EMM386.EXE", Slot('r', 'p', "Driver", 'r', {{'p', "A.EXE"}, {'p', "F.EXE"}}), 0},
      {" C:\\WIN\\EMM386.EXE", Slot('r', 'p', "Driver", '=', {{'p', "emm386.exe"}}), 0},
      {" ON", Slot('o', 'p', "Switch", '!', {{'t', "off"}}), 0},
      {" 3", Slot('o', 'p', "Count", '<', {{'n', "3"}}), 2},
      {" 3", Slot('o', 'p', "Count", '>', {{'n', "2"}}), 0},
      {" 3", Slot('f', 'p', "Count", '=', {{'n', "3"}}), 1},
      {" 4", Slot('f', 'p', "Count", '=', {{'n', "3"}}), 0},
      {" /Z", Slot('f', 'k', "/Z", '=', {{'n', "3"}}), 1},
      {" /Z", Slot('r', 'k', "/Z", '?'), 0},  // a condition the tests do not know raises nothing
      {"", Slot('r', 'k', "/Z", '?'), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Test(c.rest, {c.slot}), c.level) << c.slot.name << " '" << c.rest << "'";
  }
}

TEST_F(ParameterValidationTest, EachOccurrenceStartsAfresh) {
  // Built by hand because Test makes a new work area on each call, and this test needs the same
  // one used twice.
  area_ = std::make_unique<ParameterWorkArea>();
  area_->slots[0] = Slot('r', 'p', "Count", '=', {{'n', "3"}});
  area_->count = 1;
  EXPECT_EQ(TestParameters(*area_, " 3"), 0);
  EXPECT_EQ(State(0), kValuePresent | kSatisfied);
  // The second call has to clear the state left by the first; otherwise the slot would still count
  // as satisfied and the missing value would go unnoticed.
  EXPECT_EQ(TestParameters(*area_, ""), 1);
  EXPECT_EQ(State(0), 0);
}

}  // namespace
}  // namespace vorn

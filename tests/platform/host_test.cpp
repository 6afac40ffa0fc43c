/*
 * Checks two free functions with tables: one splits a filter string into description and pattern
 * pairs, the other picks the answer that stands for doing nothing with a given set of buttons. The
 * rows are independent of one another.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vorn {
namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

TEST(ParseFileFilter, SplitsAtTheBarsIntoPairs) {
  // The bar after the last pattern is optional. A pair counts when both halves are there: "A||"
  // has an empty pattern, so it yields no pair.
  const struct {
    const char* filter;
    Filters expected;
  } cases[] = {
      {"Environment Files(*.kor)|*.kor|", {{"Environment Files(*.kor)", "*.kor"}}},
      {"Environment Files(*.kor)|*.kor", {{"Environment Files(*.kor)", "*.kor"}}},
      {"Text (*.txt)|*.txt|All Files (*.*)|*.*|",
       {{"Text (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}},
      {"Ini|*.ini;*.cfg|", {{"Ini", "*.ini;*.cfg"}}},
      {"A|*.a||B|*.b|", {{"A", "*.a"}}},  // an empty piece ends the list
      {"A|*.a|B", {{"A", "*.a"}}},        // a description without its pattern
      {"A||", {}},
      {"", {}},
      {"|", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseFileFilter(c.filter), c.expected) << c.filter;
  }
}

TEST(HostTest, NeutralAnswerIsTheOneThatChangesNothing) {
  struct Case {
    MessageButtons buttons;
    Answer answer;
  };
  for (const Case& c : {Case{MessageButtons::kOk, Answer::kOk},
                        Case{MessageButtons::kOkCancel, Answer::kCancel},
                        Case{MessageButtons::kYesNo, Answer::kNo},
                        Case{MessageButtons::kYesNoCancel, Answer::kCancel},
                        Case{MessageButtons::kRetryCancel, Answer::kCancel},
                        Case{MessageButtons::kAbortRetryIgnore, Answer::kAbort}}) {
    EXPECT_EQ(NeutralAnswer(c.buttons), c.answer);
  }
}

}  // namespace
}  // namespace vorn

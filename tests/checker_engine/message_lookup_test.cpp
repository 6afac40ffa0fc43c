/*
 * Checks FindMessage, which looks up a numbered text in the [MESSAGES] section of a file and falls
 * back to string 504 when there is none. The parameterised cases cover how a line is matched, cut
 * and limited to the width, each on a new machine with empty catalogs. The last test keeps one
 * MessageCatalogs through several look-ups, to show that a remembered file is read again once it
 * has changed.
 */
#include "checker/engine/environment/message_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "loading_fixture.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"

namespace vorn {
namespace {

using testing::LoadingMachine;
using testing::StrictHost;

constexpr const char* kMessagesFile = "C:\\KOR\\TEST.KOR";
constexpr const char* kNoInformation = "No further information available.";

struct MessageCase {
  const char* name;
  std::string text;
  unsigned number;
  // The width includes the terminating null: 6 leaves the five characters of "Himem", and 8 cuts
  // the fallback to "No furt".
  int width;
  bool found;
  std::string message;
};

class FindMessageTest : public ::testing::TestWithParam<MessageCase> {
 protected:
  FindMessageTest() { table_.Add(504, kNoInformation); }

  LoadingMachine fixture_;
  StrictHost host_;
  StringTable table_;
  // The loader is built from table_ and host_, so both have to be declared before it.
  StringLoader strings_{table_, host_, "resource failure"};
  MessageCatalogs catalogs_;
};

TEST_P(FindMessageTest, FindsTheText) {
  const MessageCase& c = GetParam();
  fixture_.Write(kMessagesFile, c.text);
  // Starts with a text so that a look-up that fails without setting the message is noticed.
  std::string message = "old";
  EXPECT_EQ(FindMessage(fixture_.machine(), strings_, catalogs_, kMessagesFile, c.number, c.width, message),
            c.found);
  EXPECT_EQ(message, c.message);
}

// 600 also stands in [VALIDATE1] and 605 in [OTHER], to show that only the lines of [MESSAGES]
// count. Exactly one character after the number is dropped, so 601 keeps its leading blank.
const std::string kMessages =
    "[GENERAL]\r\nKOR_NAME=x\r\n[VALIDATE1]\r\n600,not here\r\n\r\n[MESSAGES]\r\n"
    "1,Himem is missing.\r\n"
    "600 The driver is too old.\r\n"
    "601, Leading blank|kept\r\n"
    "  +602,signed and indented\r\n"
    "603\r\n"
    "604,first\r\n"
    "604,second\r\n"
    "[OTHER]\r\n"
    "605,after the section\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FindMessageTest,
    ::testing::Values(
        MessageCase{"comma", kMessages, 1, 257, true, "Himem is missing."},
        MessageCase{"blank", kMessages, 600, 257, true, "The driver is too old."},
        MessageCase{"one character cut", kMessages, 601, 257, true, " Leading blank|kept"},
        MessageCase{"atol rule", kMessages, 602, 257, true, "signed and indented"},
        MessageCase{"first of two", kMessages, 604, 257, true, "first"},
        MessageCase{"cut to the width", kMessages, 1, 6, true, "Himem"},
        MessageCase{"number alone", kMessages, 603, 257, false, kNoInformation},
        MessageCase{"after the section", kMessages, 605, 257, false, kNoInformation},
        MessageCase{"not there", kMessages, 9, 257, false, kNoInformation},
        MessageCase{"number 0", kMessages, 0, 257, false, kNoInformation},
        MessageCase{"504 cut to the width", kMessages, 0, 8, false, "No furt"},
        MessageCase{"heading must be the whole line", "[MESSAGES] \r\n1,x\r\n", 1, 257, false,
                    kNoInformation},
        MessageCase{"heading without regard to case", "[messages]\r\n1,x\r\n", 1, 257, true, "x"},
        MessageCase{"no section", "[GENERAL]\r\n1,x\r\n", 1, 257, false, kNoInformation}),
    [](const auto& info) {
      // googletest allows only letters, digits and underscores in test names, so blanks are
      // replaced.
      std::string name;
      for (char c : std::string(info.param.name)) name += (c == ' ') ? '_' : c;
      return name;
    });

TEST(FindMessage, AFileThatCannotBeOpenedGives504) {
  LoadingMachine fixture;
  StrictHost host;
  StringTable table;
  table.Add(504, kNoInformation);
  StringLoader strings(table, host, "resource failure");
  MessageCatalogs catalogs;
  std::string message;
  EXPECT_FALSE(
      FindMessage(fixture.machine(), strings, catalogs, "C:\\MISSING.KOR", 1, 257, message));
  EXPECT_EQ(message, kNoInformation);
}

// The catalogs keep a file's messages between look-ups; a change of the file, even one that
// keeps its size, is seen at the next look-up.
TEST(FindMessage, SeesTheFileChangedSinceTheLastLookUp) {
  LoadingMachine fixture;
  StrictHost host;
  StringTable table;
  table.Add(504, kNoInformation);
  StringLoader strings(table, host, "resource failure");
  MessageCatalogs catalogs;
  const auto find = [&](unsigned number) {
    std::string message;
    FindMessage(fixture.machine(), strings, catalogs, kMessagesFile, number, 257, message);
    return message;
  };
  fixture.Write(kMessagesFile, "[MESSAGES]\r\n1,old\r\n");
  fixture.SetDate(kMessagesFile, 1994, 6, 1, 10, 0);
  EXPECT_EQ(find(1), "old");
  EXPECT_EQ(catalogs.size(), 1u);

  // Same size as before, so only the date, one minute later, gives the change away.
  fixture.Write(kMessagesFile, "[MESSAGES]\r\n1,new\r\n");
  fixture.SetDate(kMessagesFile, 1994, 6, 1, 10, 1);
  EXPECT_EQ(find(1), "new");

  // Now the date stays at 10:01 and only the size differs, so either sign alone must be enough.
  fixture.Write(kMessagesFile, "[MESSAGES]\r\n1,newer text\r\n2,two\r\n");
  fixture.SetDate(kMessagesFile, 1994, 6, 1, 10, 1);
  EXPECT_EQ(find(1), "newer text");
  EXPECT_EQ(find(2), "two");
  // Still one catalog: the changed file replaced its old messages instead of adding a second set.
  EXPECT_EQ(catalogs.size(), 1u);
}

}  // namespace
}  // namespace vorn

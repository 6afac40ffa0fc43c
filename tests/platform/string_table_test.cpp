/*
 * Checks how a StringTable is built from resource scripts and how it hands out its strings.
 * FromScripts gathers the strings of several embedded files into one table, or returns nothing and
 * sets an error naming file and line. LoadString then cuts a string to a width, and answers
 * nullopt for an unknown id.
 */
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

TEST(StringTable, GathersTheStringsOfEveryScript) {
  const EmbeddedFile files[] = {
      {"ids.h", "#define IDS_HELLO 10\n"},
      {"main.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_HELLO, \"Hello\" END\n"},
      {"picture.bmp", "BM\x01\x02 not a script {"},
      {"MORE.RC", "STRINGTABLE BEGIN 11, \"World\" END\n"},
  };
  std::string error;
  const std::optional<StringTable> table = StringTable::FromScripts(files, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->size(), 2u);
  EXPECT_EQ(table->LoadString(10, 128), "Hello");
  EXPECT_EQ(table->LoadString(11, 128), "World");
  EXPECT_EQ(table->LoadString(12, 128), std::nullopt);
}

TEST(StringTable, CutsToTheWidthLessTheTerminator) {
  StringTable table;
  table.Add(1, "Environment");
  table.Add(2, "");
  const struct {
    int id;
    int width;
    // "Environment" has 11 characters, so width 12 holds it whole and 11 drops the last letter. An
    // empty string that exists gives "", unlike the missing id 3.
    std::optional<std::string> expected;
  } cases[] = {
      {1, 128, "Environment"}, {1, 12, "Environment"}, {1, 11, "Environmen"},
      {1, 2, "E"},             {1, 1, ""},             {1, 0, ""},
      {1, -5, ""},             {2, 10, ""},            {3, 10, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.LoadString(c.id, c.width), c.expected) << c.id << " width " << c.width;
  }
}

TEST(StringTable, RefusesAnIdDefinedTwice) {
  const struct {
    std::vector<EmbeddedFile> files;
    const char* error;
  } cases[] = {
      {{{"a.rc", "STRINGTABLE BEGIN\n1, \"x\"\nEND\n"}, {"b.rc", "\n\nSTRINGTABLE { 1 \"y\" }"}},
       "b.rc:3: string 1 defined twice (first at a.rc:2)"},
      {{{"a.rc", "STRINGTABLE { 1 \"x\" }\nSTRINGTABLE { 0x1 \"y\" }"}},
       "a.rc:2: string 1 defined twice (first at a.rc:1)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(StringTable::FromScripts(c.files, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(StringTable, PassesOnTheFaultOfAMalformedScript) {
  const EmbeddedFile files[] = {{"good.rc", "STRINGTABLE { 1 \"x\" }"},
                                {"bad.rc", "STRINGTABLE\nBEGIN\n2 \"unterminated\nEND"}};
  std::string error;
  // One bad script refuses the whole load, though good.rc parses.
  EXPECT_FALSE(StringTable::FromScripts(files, error));
  EXPECT_EQ(error, "bad.rc:3: unterminated string");
}

}  // namespace
}  // namespace vorn

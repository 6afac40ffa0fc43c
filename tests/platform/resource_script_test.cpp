/*
 * Checks that ReadResourceScript collects the string table entries of a resource script and passes
 * over its other statements. Scripts are EmbeddedFile values in memory, so a test supplies the
 * text, the files it may include and a string for the fault message. A successful read is
 * flattened by Strings into id and text pairs and compared whole, which catches lost, invented and
 * reordered entries alike. A refused read must return no script and leave a message of the form
 * script:line: reason.
 */
#include "platform/resource_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vorn {
namespace {

using Entries = std::vector<std::pair<int, std::string>>;

// Keeps the script's order and drops each entry's location, which has to be checked separately.
Entries Strings(const ResourceScript& script) {
  Entries entries;
  for (const ResourceString& entry : script.strings) entries.emplace_back(entry.id, entry.text);
  return entries;
}

// What a program's script holds beside its strings; each statement must be stepped over by its
// structure without disturbing the string tables around it.
constexpr std::string_view kFullScript = R"rc(#include <windows.h>
#include "ids.h"

LANGUAGE 9, 1
VORN ICON vorn.ico
grnlite BITMAP MOVEABLE PURE "grnlite.bmp"

STRINGTABLE DISCARDABLE
LANGUAGE 9, 1
BEGIN
  IDS_FIRST, "First"
  IDS_FIRST + 1 "Second, with ""quotes"" and END"
END

ABOUT DIALOG 10, 10, 200, 100
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
CAPTION "About { BEGIN"
FONT 8, "Helv"
BEGIN
  CONTROL "Text", 101, "pvString", WS_CHILD, 4, 4, 100, 8
  DEFPUSHBUTTON "OK", IDOK, 80, 80, 40, 14
END

MAINMENU MENU
{
  POPUP "&File"
  {
    MENUITEM "&Open...\tCtrl+O", 201
    POPUP "Recent" BEGIN MENUITEM "x", 202 END
  }
}

KEYS ACCELERATORS
BEGIN
  "^O", 201
  VK_F1, 300, VIRTKEY
END

1 VERSIONINFO
FILEVERSION 2, 0, 6, 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    VALUE "FileDescription", "VORN PRO\0"
  END
END

ABOUT RCDATA
BEGIN
  1, 2, "three"
END

help HELPPAGE "vornpro.htm"
DATA 300 { 1 2 3 }

STRINGTABLE { 9998, "Last" }
)rc";

TEST(ResourceScript, ReadsStringTablesAndStepsOverEverythingElse) {
  // Both files double as the include library, where ids.h gives IDS_FIRST the value 506. IDS_FIRST
  // + 1 therefore becomes 507, though no comma separates it from its text.
  const EmbeddedFile files[] = {{"vornpro.rc", kFullScript}, {"ids.h", "#define IDS_FIRST 506\n"}};
  std::string error;
  const std::optional<ResourceScript> script = ReadResourceScript(files[0], files, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->name, "vornpro.rc");
  const Entries expected = {
      {506, "First"}, {507, "Second, with \"quotes\" and END"}, {9998, "Last"}};
  EXPECT_EQ(Strings(*script), expected);
  EXPECT_EQ(script->strings[0].location, "vornpro.rc:11");
  EXPECT_EQ(script->strings[2].location, "vornpro.rc:56");
}

TEST(ResourceScript, KeepsEveryEntryEvenARepeatedId) {
  // The ids reach both ends of the range, 0 and 65535, and id 1 comes twice, so a result keyed by
  // id would lose "x" or "y".
  const EmbeddedFile file{"a.rc", "STRINGTABLE BEGIN 1 \"x\" 1 \"y\" 65535 \"\" 0 \"zero\" END"};
  std::string error;
  const std::optional<ResourceScript> script = ReadResourceScript(file, {}, error);
  ASSERT_TRUE(script) << error;
  const Entries expected = {{1, "x"}, {1, "y"}, {65535, ""}, {0, "zero"}};
  EXPECT_EQ(Strings(*script), expected);
}

struct FaultCase {
  const char* script;
  const char* error;
};

TEST(ResourceScript, RefusesMalformedStatementsNamingTheLine) {
  const FaultCase cases[] = {
      {"STRINGTABLE\n", "bad.rc:1: STRINGTABLE without BEGIN"},
      {"STRINGTABLE \"x\" BEGIN END",
       "bad.rc:1: BEGIN expected after STRINGTABLE, found string \"x\""},
      {"STRINGTABLE\nBEGIN\n1, \"one\"\n", "bad.rc:1: STRINGTABLE without END"},
      {"STRINGTABLE BEGIN\n1,\n2, \"two\" END", "bad.rc:3: string expected after id 1, found 2"},
      {"STRINGTABLE BEGIN\n\"orphan\" END", "bad.rc:2: number expected, found string \"orphan\""},
      {"STRINGTABLE BEGIN\n65536, \"x\" END", "bad.rc:2: string id 65536 outside 0 to 65535"},
      {"STRINGTABLE BEGIN\n-1, \"x\" END", "bad.rc:2: string id -1 outside 0 to 65535"},
      {"STRINGTABLE BEGIN\nIDS_X, \"x\" END", "bad.rc:2: 'IDS_X' is not defined"},
      {"\nX DIALOG 0, 0, 10, 10\nSTYLE 0\n", "bad.rc:2: DIALOG without BEGIN"},
      {"X MENU\nBEGIN\n POPUP \"a\" BEGIN\nEND\n", "bad.rc:2: BEGIN without END"},
      {"X ICON a.ico\nEND\n", "bad.rc:2: END without BEGIN"},
      {"\n\"text\"", "bad.rc:2: resource statement expected, found string \"text\""},
      {"END", "bad.rc:1: resource statement expected, found END"},
      {"X \"file.bin\"", "bad.rc:1: resource type expected after 'X', found string \"file.bin\""},
      {"X", "bad.rc:1: resource type expected after 'X', found end of script"},
      {"X ICON \"open", "bad.rc:1: unterminated string"},
  };
  for (const FaultCase& c : cases) {
    const EmbeddedFile file{"bad.rc", c.script};
    std::string error;
    EXPECT_FALSE(ReadResourceScript(file, {}, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

}  // namespace
}  // namespace vorn

/*
 * Checks that the values ListedValues picks up from the list's own lines, while
 * ReadNameListFromText walks them, are the ones the profile lookup gives. Compare writes one text,
 * reads its names together with the listed values and asks a profile snapshot for the same names;
 * it returns one letter per name and the mismatches. ExpectTheVersionGroupOfTheProfileLookups
 * repeats the check one level up, on the parsed entries that ReadVersionGroup makes of the file.
 * The hand-made cases run through both, and so do 400 files put together by a seeded generator.
 */
#include "checker/engine/environment/listed_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/environment/expected_version.h"
#include "checker/engine/environment/group_reader.h"
#include "checker_fixture.h"
#include "platform/profile.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

constexpr const char* kListedFile = "C:\\KOR\\LISTED.KOR";

// A name's listed value against what the profile lookup gives for it.
struct Comparison {
  std::string pattern;  // per name: 'L' listed from its line, 'I' left to the index
  std::vector<std::string> mismatches;
};

// Reads the version list of text with its listed values, and compares each listed value with
// the profile's value of that name in [FILES1].
Comparison Compare(CheckerFixture& checker, const std::string& text) {
  checker.Write(kListedFile, text);
  Profiles profiles(checker.machine());
  // One snapshot supplies both the text the list is read from and the profile's answers, so a
  // difference comes from the two ways of reading and not from two states of the file. It is
  // declared before listed and names, which are built from its text, and so outlives them.
  const ProfileSnapshot file = profiles.Snapshot(kListedFile);
  ListedValues listed(file.text(), kVersionRecordList.section);
  const std::optional<NameList> names =
      ReadNameListFromText(checker.context().allocator, file.text(), kVersionRecordList, &listed);
  Comparison result;
  // A text that gives no name list leaves the pattern empty and reports no mismatch. The random
  // test takes an empty pattern to mean that the file must give no version group either.
  if (!names) return result;
  std::size_t i = 0;
  names->ForEach([&](std::string_view name) {
    // Values are asked for by the name's position in the list, so the index has to advance for
    // names without a listed value too. Position also keeps apart two names that differ only in
    // case.
    const std::optional<std::string_view> value = listed.value(i++);
    result.pattern += value ? 'L' : 'I';
    const std::optional<std::string_view> profile = file.Value(kVersionRecordList.section, name);
    // A name without a listed value is no mismatch: it is merely left to the index. Comparing the
    // two optionals also catches a listed value for a name the profile does not find at all, which
    // is then reported as "(none)".
    if (value && value != profile) {
      result.mismatches.push_back(std::string(name) + ": listed \"" + std::string(*value) +
                                  "\", profile \"" + std::string(profile.value_or("(none)")) +
                                  "\"");
    }
  });
  return result;
}

struct ListedCase {
  const char* name;
  std::string list;     // the lines of [FILES1] from its header to FS_END
  const char* pattern;  // which names are listed from their line
};

// googletest builds a new fixture for each test, so a case starts with profile functions that have
// not read the file yet. One test below asserts this, and the other ends it with a lookup of its
// own.
class ListedValuesTest : public ::testing::TestWithParam<ListedCase> {
 protected:
  CheckerFixture checker_;
};

// a.exe also stands in [GENERAL], ahead of the list and with other numbers (99, 9), so a listed
// value taken without regard to the section would differ from the profile's.
const std::string kHead = "[GENERAL]\r\nKOR_NAME=x\r\na.exe=1, 0, 0, 99, 9\r\n";
// One less than the 128 passed as the size in the lookups below; as a name it fills a whole
// 127-character piece of its line, and the equals sign falls into the next piece.
const std::string k127(127, 'n');

// Thousands of distinct names, then each of a few of them again in another case.
std::string ManyNamesThenRepeats() {
  std::string list = "[FILES1]\r\nFS_BEGIN\r\n";
  for (int i = 0; i < 3000; ++i) list += "f" + std::to_string(i) + ".exe=1, 0, 0, 5, 5\r\n";
  // The profile lookup ignores case and gives the first line of a name, so F1234.EXE has to get
  // the 5, 5 of f1234.exe and not the 6, 6 beside it. The repeats pick the first, a middle and the
  // last name, so an earlier name must be recognised however far back it stands.
  list += "F0.EXE=1, 0, 0, 6, 6\r\nF1234.EXE=1, 0, 0, 6, 6\r\nF2999.EXE=1, 0, 0, 6, 6\r\nFS_END\r\n";
  return list;
}
// 3000 first occurrences are listed and the three repeats are not. The string lives at namespace
// scope because ListedCase keeps only a pointer to its characters.
const std::string kManyNamesPattern = std::string(3000, 'L') + "III";

TEST_P(ListedValuesTest, TakesTheValueTheProfileLookupGives) {
  const Comparison result = Compare(checker_, kHead + GetParam().list);
  // The pattern is compared exactly, since values alone would prove little: a reader that left all
  // names to the index would never show a mismatch.
  EXPECT_EQ(result.pattern, GetParam().pattern);
  EXPECT_TRUE(result.mismatches.empty()) << ::testing::PrintToString(result.mismatches);
}

// Reads the version group of the file written last (whether the profile functions hold it
// or not) and compares each entry with what the profile lookup of its name gives; a file
// without names has to give no group.
void ExpectTheVersionGroupOfTheProfileLookups(CheckerFixture& checker, bool has_names) {
  CheckerContext& context = checker.context();
  // Replaces whatever environment files the settings held with this single one, which is why index
  // 0 names it in the next call.
  context.settings.environment_files = {{0, "3.00", kListedFile, {}}};
  const std::optional<Group<VersionEntry>> group = ReadVersionGroup(context, 0);
  // The assertion leaves only this helper, not the calling test. Past it, a missing group is the
  // expected result and there is nothing to compare.
  ASSERT_EQ(group.has_value(), has_names);
  if (!group) return;
  Profiles profiles(checker.machine());
  const ProfileSnapshot file = profiles.Snapshot(kListedFile);
  for (const VersionEntry& entry : group->entries) {
    SCOPED_TRACE(entry.path);
    VersionEntry looked_up;
    // The entry's path is the key, so for a repeated name both entries are held against the first
    // line's value. Parsing the looked-up text with the same parser leaves the source of the text
    // as the only difference between the two entries.
    ParseExpectedVersion(file.GetStringView("FILES1", entry.path, "", 128), looked_up);
    EXPECT_EQ(entry.checks, looked_up.checks);
    EXPECT_EQ(entry.status, looked_up.status);
    EXPECT_EQ(entry.expected_size, looked_up.expected_size);
    EXPECT_EQ(entry.size_level, looked_up.size_level);
    EXPECT_EQ(entry.expected, looked_up.expected);
    EXPECT_EQ(entry.older_level, looked_up.older_level);
    EXPECT_EQ(entry.same_level, looked_up.same_level);
    EXPECT_EQ(entry.newer_level, looked_up.newer_level);
  }
}

TEST_P(ListedValuesTest, GivesTheVersionGroupOfTheProfileLookups) {
  checker_.Write(kListedFile, kHead + GetParam().list);
  // If the profile functions already held the file, this test would take the same way as the next
  // one and the direct reading would go untested.
  ASSERT_FALSE(checker_.profiles().IsWatched(kListedFile));
  ExpectTheVersionGroupOfTheProfileLookups(checker_, true);
}

TEST_P(ListedValuesTest, GivesTheSameGroupFromAFileTheProfilesHold) {
  checker_.Write(kListedFile, kHead + GetParam().list);
  // The lookup is made only for its side effect of having the profile functions read the file;
  // neither the key nor the answer matters.
  checker_.profiles().GetPrivateProfileString("FILES1", "x", "", 2, kListedFile);
  // Holding the file depends on a change watch. Where there is none, the test would only repeat
  // the one above, so it is skipped.
  if (!checker_.profiles().IsWatched(kListedFile)) GTEST_SKIP() << "no change watch here";
  ExpectTheVersionGroupOfTheProfileLookups(checker_, true);
}

// Patterns count names, not lines. A line is read in pieces of 127 characters, so the
// 127-character name gives "LI": the rest of its line counts as a second name. In the second-piece
// case, "x.exe=" and 121 blanks fill the first piece, so the a.exe behind them is I, being part of
// x.exe's value, while the a.exe on its own line is L. A header does not end the list, but the
// names after it are I, as they no longer belong to [FILES1]. Ctrl-Z does end it: the b.exe after
// one has no letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListedValuesTest,
    ::testing::Values(
        ListedCase{
            "plain",
            "[FILES1]\r\nFS_BEGIN\r\na.exe= 1, 0, 0, 5, 2\r\nB.DLL=1, 0, 0, 6, 2\r\nFS_END\r\n",
            "LL"},
        ListedCase{"blanks and tabs around the equals",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe \t=\t 1, 0, 0, 7, 1 \t\r\nFS_END\r\n", "L"},
        ListedCase{
            "quotes",
            "[FILES1]\r\nFS_BEGIN\r\na.exe=\"1, 0, 0, 8, 2\"\r\nb.exe= \" 1, 0, 0, 9, 2 \" \r\n"
            "c.exe=\"1, 0, 0, 10, 2\r\nd.exe=\"\"\r\ne.exe=\"\r\nFS_END\r\n",
            "LLLLL"},
        ListedCase{"empty values", "[FILES1]\r\nFS_BEGIN\r\na.exe=\r\nb.exe= \t \r\nFS_END\r\n",
                   "LL"},
        ListedCase{
            "duplicate in the list, in another case",
            "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 1, 1\r\nA.EXE=1, 0, 0, 2, 2\r\nFS_END\r\n",
            "LI"},
        ListedCase{"duplicates of every length in another case",
                   "[FILES1]\r\nFS_BEGIN\r\na=1\r\nab.c=2\r\nabcd.exe=3\r\nc:\\abcd.exe=4\r\n"
                   "c:\\dos\\abcd.exe=5\r\nA=6\r\nAB.C=7\r\nABCD.EXE=8\r\nC:\\ABCD.EXE=9\r\n"
                   "C:\\DOS\\ABCD.EXE=10\r\nFS_END\r\n",
                   "LLLLLIIIII"},
        ListedCase{
            "duplicate before the begin marker",
            "[FILES1]\r\nA.Exe=1, 0, 0, 3, 3\r\nFS_BEGIN\r\na.exe=1, 0, 0, 4, 4\r\nFS_END\r\n",
            "I"},
        ListedCase{
            "indented key first",
            "[FILES1]\r\nFS_BEGIN\r\n  a.exe=1, 0, 0, 1, 1\r\na.exe=1, 0, 0, 2, 2\r\nFS_END\r\n",
            "II"},
        ListedCase{"comments",
                   "[FILES1]\r\nFS_BEGIN\r\n;a.exe=1, 0, 0, 1, 1\r\na.exe=1, 0, 0, 2, 2\r\n"
                   " ;b.exe=1, 0, 0, 3, 3\r\nb.exe=1, 0, 0, 4, 4\r\nFS_END\r\n",
                   "LIL"},
        ListedCase{"key spelt otherwise on its line",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe x=1, 0, 0, 1, 1\r\na.exe=1, 0, 0, 2, 2\r\n"
                   "b.exe\tx=1, 0, 0, 3, 3\r\nFS_END\r\n",
                   "ILI"},
        ListedCase{"name without equals",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe\r\na.exe=1, 0, 0, 2, 2\r\nFS_END\r\n", "IL"},
        ListedCase{"bracket without its pair",
                   "[FILES1]\r\nFS_BEGIN\r\n[a.exe=1, 0, 0, 2, 2\r\nFS_END\r\n", "I"},
        ListedCase{"header inside the list",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 1, 1\r\n[OTHER]\r\nb.exe=1, 0, 0, 2, "
                   "2\r\nFS_END\r\n",
                   "LII"},
        ListedCase{"indented header of the section earlier",
                   "  [files1]\r\nc.exe=1, 0, 0, 9, 9\r\n[X]\r\n[FILES1]\r\nFS_BEGIN\r\nc.exe=1, "
                   "0, 0, 1, 1\r\n"
                   "FS_END\r\n",
                   "I"},
        ListedCase{"header with text after it",
                   "[FILES1] ; versions\r\nFS_BEGIN\r\na.exe=1, 0, 0, 1, 1\r\nFS_END\r\n", "L"},
        ListedCase{
            "begin marker in a later section",
            "[FILES1]\r\nENABLED=1\r\n[OTHER]\r\nFS_BEGIN\r\nlate.exe=1, 0, 0, 10, 2\r\nFS_END\r\n",
            "I"},
        ListedCase{
            "second section of the same name",
            "[FILES1]\r\nENABLED=1\r\n[files1]\r\nFS_BEGIN\r\nb.exe=1, 0, 0, 10, 2\r\nFS_END\r\n",
            "I"},
        ListedCase{"name of 127 characters",
                   "[FILES1]\r\nFS_BEGIN\r\n" + k127 + "=1, 0, 0, 5, 5\r\nFS_END\r\n", "LI"},
        ListedCase{"value beyond the piece",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5" + std::string(200, ' ') +
                       "7\r\nFS_END\r\n",
                   "LI"},
        ListedCase{"line of exactly 127 characters",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5," + std::string(107, '0') +
                       "\r\nFS_END\r\n",
                   "L"},
        ListedCase{"second piece of a long line",
                   "[FILES1]\r\nFS_BEGIN\r\nx.exe=" + std::string(121, ' ') +
                       "a.exe=1, 0, 0, 5, 5\r\n"
                       "a.exe=1, 0, 0, 6, 6\r\nFS_END\r\n",
                   "LIL"},
        ListedCase{
            "carriage returns as data",
            "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5\r\r\nb.exe=1, 0, 0, 6\r6\r\nFS_END\r\n",
            "LL"},
        ListedCase{"line feeds alone",
                   "[FILES1]\nFS_BEGIN\na.exe=1, 0, 0, 5, 5\nb.exe=\"x\"\nFS_END\n", "LL"},
        ListedCase{"Ctrl-Z in a line",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5\x1a"
                   "9\r\nb.exe=1, 0, 0, 6, 6\r\nFS_END\r\n",
                   "L"},
        ListedCase{"Ctrl-Z after a carriage return",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5\r\x1a\n", "L"},
        ListedCase{"last line without its end", "[FILES1]\r\nFS_BEGIN\r\na.exe=1, 0, 0, 5, 5", "L"},
        ListedCase{"long last line ending in a carriage return",
                   "[FILES1]\r\nFS_BEGIN\r\na.exe=" + std::string(130, '1') + "\r", "LI"},
        ListedCase{"repeats after thousands of names", ManyNamesThenRepeats(),
                   kManyNamesPattern.c_str()},
        ListedCase{"upper case",
                   "[FILES1]\r\nFS_BEGIN\r\nC:\\APP\\A.EXE=1, 0, 0, 5, 5\r\nFS_END\r\n", "L"}),
    [](const auto& info) { return test::CaseName(info, info.param.name); });

// Files put together at random from the pieces the cases above are made of: every listed
// value must be the profile's.
TEST(ListedValues, EveryListedValueOfMixedFilesIsTheProfiles) {
  // Besides proper headers there are indented, unclosed and trailing-text ones. The markers are in
  // here too, so a random file may end its list early or hold no name at all.
  const std::vector<std::string> heads = {"[FILES1]", "  [files1]", "[ FILES1 ]x", "[OTHER]",
                                          "[files1",  "FS_BEGIN",   "fs_begin",    "FS_END"};
  // The long name passes the 127-character piece only together with a value: 120 characters, the
  // equals sign and "1, 0, 0, 5, 2" make 134. The value of 130 digits does so with any name.
  const std::vector<std::string> names = {
      "a.exe", "A.EXE", "b.dll", "", " ", "\t", ";", "[", "x.exe", std::string(120, 'n')};
  const std::vector<std::string> gaps = {"", " ", "\t", " x", "x"};
  const std::vector<std::string> values = {
      "1, 0, 0, 5, 2",      "\"1, 0, 0, 6, 2\"", " \" 7 \" ", "", " 1, 1, 1, 3, 2, 93, 6, 15 \t",
      std::string(130, '1')};
  // A lone carriage return does not end a line, so picking it runs the next line's text onto this
  // one.
  const std::vector<std::string> ends = {"\r\n", "\n", "\r\r\n", "\r"};
  // The fixed seed makes a failure repeatable. The engine's numbers are the same everywhere, but
  // how the distributions map them is left to the standard library, so another one may build other
  // files.
  std::mt19937 random(20261226);
  const auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  // One fixture serves all 400 files, which overwrite each other under the same path; anything
  // remembered from an earlier file would show up as a difference.
  CheckerFixture checker;
  int listed = 0;
  for (int file = 0; file < 400; ++file) {
    std::string text = "[FILES1]\r\nFS_BEGIN\r\n";
    const int lines = std::uniform_int_distribution<int>(1, 14)(random);
    for (int line = 0; line < lines; ++line) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(random);
      // Of the ten kinds, 0 gives a header or marker line, 1 a name without an equals sign, and 2
      // to 9 a name with a value, so about eight lines in ten can be listed or looked up.
      if (kind == 0) {
        text += pick(heads);
      } else {
        text += pick(names) + pick(gaps);
        if (kind > 1) text += "=" + pick(values);
      }
      // Ctrl-Z ends the text for the list, so it is kept rare: only kind 9 on the seventh or
      // fourteenth line adds one, and the first six lines always stay readable.
      text += kind == 9 && line % 7 == 6 ? "\x1a" : "";
      text += pick(ends);
    }
    // A failure prints the whole text with its control characters escaped, enough to turn it into
    // a case of its own.
    SCOPED_TRACE(::testing::PrintToString(text));
    const Comparison result = Compare(checker, text);
    EXPECT_TRUE(result.mismatches.empty()) << ::testing::PrintToString(result.mismatches);
    for (char c : result.pattern) listed += c == 'L';
    // And so does the whole group, read here or (after an earlier file sent it to the
    // profile functions) from them.
    ExpectTheVersionGroupOfTheProfileLookups(checker, !result.pattern.empty());
  }
  // The shortcut is taken, not only avoided.
  EXPECT_GT(listed, 200) << listed;
}

}  // namespace
}  // namespace vorn

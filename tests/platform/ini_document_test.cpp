/*
 * Reads and edits INI text held in memory by an IniDocument. Lookups go by section and key, ignore
 * ASCII case, and take the first section and the first key of a name; an absent name gives an
 * empty optional, while an empty value gives an empty string. The edit calls return a new text and
 * leave the document as it was. The later tests use long values, long names and many sections to
 * reach the limits of the index behind the lookups.
 */
#include "platform/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_path.h"

namespace vorn {
namespace {

// One profile with a line for each odd form that the tables below ask about. Line ends are CR LF
// at first and LF in [Other], and the last line has none. A new line here may also change the list
// expected from Keys("general").
const char kProfile[] =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[General]\r\n"
    "User_Name = Ann Smith  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "HalfQuoted=\"abc\r\n"
    "Single='abc'\r\n"
    "Empty=\r\n"
    "Blank=   \r\n"
    "Spaced Key = spaced value\r\n"
    "Tabs=\tvalue\t\r\n"
    "equals=a=b\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "NoEquals line\r\n"
    ";comment=hidden\r\n"
    "  ;indented=hidden\r\n"
    "=no key\r\n"
    "LoneCr=a\rb\r\n"
    "[unclosed\r\n"
    "after_unclosed=still general\r\n"
    "  [ Padded Section ]  trailing\r\n"
    "k=padded\r\n"
    "[general]\r\n"
    "late=in the second General\r\n"
    "User_Name=Other\r\n"
    "[Other]\n"
    "lf=line end LF only\n"
    "last=no line end";

struct ReadCase {
  const char* section;
  const char* key;
  // Empty when the lookup must find nothing, which differs from a key whose value is "".
  std::optional<std::string> value;
};

TEST(IniDocumentTest, FindsValuesByTheProfileRules) {
  const std::vector<ReadCase> cases = {
      {"General", "User_Name", "Ann Smith"},
      {"GENERAL", "user_name", "Ann Smith"},       // case-insensitive both ways
      {" general ", " USER_NAME\t", "Ann Smith"},  // arguments are trimmed
      {"general", "quoted", "  padded  "},         // one pair of double quotes removed
      {"general", "halfquoted", "\"abc"},
      {"general", "single", "'abc'"},
      {"general", "empty", ""},
      {"general", "blank", ""},
      {"general", "spaced key", "spaced value"},
      {"general", "tabs", "value"},
      {"general", "equals", "a=b"},  // the first '=' splits
      {"general", "dup", "first"},   // first key wins
      {"general", "NoEquals line", std::nullopt},
      {"general", ";comment", std::nullopt},
      {"general", ";indented", std::nullopt},
      {"general", "", std::nullopt},
      {"general", "lonecr", "a\rb"},
      {"general", "after_unclosed", "still general"},  // "[unclosed" is no header
      {"general", "late", std::nullopt},               // the second [general] is not read
      {"padded section", "k", "padded"},
      {"other", "lf", "line end LF only"},
      {"other", "last", "no line end"},
      {"", "orphan", std::nullopt},
      {"missing", "k", std::nullopt},
      {"general", "missing", std::nullopt},
  };
  IniDocument document(kProfile);
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    std::optional<std::string_view> value = document.Value(c.section, c.key);
    // The lookup gives a view, so it is copied into a string to compare it with the optional in
    // the table.
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.value);
  }
  EXPECT_TRUE(document.HasSection("OTHER"));
  EXPECT_FALSE(document.HasSection("unclosed"));
  // The lookups above must leave the text byte for byte as it was given.
  EXPECT_EQ(document.text(), kProfile);
}

// Names match whole, and only ASCII letters match without regard to case (also across the
// eight-byte steps in which names are hashed); a name can hold no '=' and no line end.
TEST(IniDocumentTest, NamesMatchWholeAndOnlyAsciiLettersIgnoreCase) {
  // A hex escape in C++ takes in all hex digits that follow it. These work because 'y' is not one;
  // a letter from a to f there would become part of the byte.
  const IniDocument document(
      "[A Long Section Name]\r\n"
      "A_Rather_Long_Key_Name=long\r\n"
      "my key = spaced\r\n"
      "k\xE4y=umlaut\r\n"
      "[A Long Section Name 2]\r\n");
  const std::vector<ReadCase> cases = {
      {"a long SECTION name", "a_rather_LONG_key_NAME", "long"},
      {"A LONG SECTION NAME", "MY KEY", "spaced"},
      {"a long section name", "my", std::nullopt},
      {"a long section name", "my k", std::nullopt},
      {"a long section name", "my key=", std::nullopt},
      {"a long section name", "my key\n", std::nullopt},
      {"a long section name", "K\xE4Y", "umlaut"},
      {"a long section name", "k\xC4y", std::nullopt},
      {"a long section nam", "my key", std::nullopt},
      {"a long sEKtion name", "my key", std::nullopt},  // differs past the first eight bytes
      {"a long section name", "a_rather_LUNG_key_NAME", std::nullopt},
      {"a long section name 2", "my key", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    std::optional<std::string_view> value = document.Value(c.section, c.key);
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.value);
  }
}

TEST(IniDocumentTest, ListsEachKeyOnceInFileOrder) {
  IniDocument document(kProfile);
  // Names keep the spelling of their first appearance. DUP is left out as a repeat of dup, and
  // "late" because it stands in the second [general]; comments, the line without '=' and the one
  // without a name give no key.
  EXPECT_EQ(document.Keys("general"),
            (std::vector<std::string>{"User_Name", "Quoted", "HalfQuoted", "Single", "Empty",
                                      "Blank", "Spaced Key", "Tabs", "equals", "dup", "LoneCr",
                                      "after_unclosed"}));
  EXPECT_TRUE(document.Keys("missing").empty());
}

TEST(IniDocumentTest, CtrlZEndsTheProfileButItsTailIsKept) {
  IniDocument document("[a]\r\nx=1\r\n\x1A[b]\r\ny=2\r\n");
  EXPECT_FALSE(document.HasSection("b"));
  // New lines go in front of the Ctrl-Z, where a reader of the profile still sees them. The next
  // call starts from the original text again, so its result holds no z=3; it also puts a blank
  // line before the new section.
  EXPECT_EQ(document.WithValue("a", "z", "3"), "[a]\r\nx=1\r\nz=3\r\n\x1A[b]\r\ny=2\r\n");
  EXPECT_EQ(document.WithValue("c", "k", "v"),
            "[a]\r\nx=1\r\n\r\n[c]\r\nk=v\r\n\x1A[b]\r\ny=2\r\n");
}

TEST(IniDocumentTest, EditsThatFindNothingReturnTheTextUnchanged) {
  const std::string text = "[a]\r\nx=1\r\n";
  IniDocument document(text);
  EXPECT_EQ(document.WithoutKey("a", "y"), text);
  EXPECT_EQ(document.WithoutKey("b", "x"), text);
  EXPECT_EQ(document.WithoutSection("b"), text);
  // Setting the value that is already there must not reformat the line either.
  EXPECT_EQ(document.WithValue("a", "x", "1"), text);
}

// The index places a value from its name in a byte's distance and length; farther or longer
// values, and names of every length around the word steps of the hash, read the same.
TEST(IniDocumentTest, ValuesOfAnyLengthAndDistanceFromTheirName) {
  struct Line {
    std::string key;
    std::string written;  // after the '='
    std::string value;
  };
  std::vector<Line> lines;
  // 253 to 256 lie on both sides of the largest number a byte holds, 255. Each length is used as a
  // plain value, inside quotes, and as a run of blanks or tabs before a short value.
  for (std::size_t length : {0u, 1u, 253u, 254u, 255u, 256u, 1000u}) {
    const std::string value(length, 'v');
    lines.push_back({"long" + std::to_string(length), value, value});
    lines.push_back({"quoted" + std::to_string(length), "\"" + value + "\"", value});
    lines.push_back({"far" + std::to_string(length), std::string(length, ' ') + "x", "x"});
    lines.push_back({"farquoted" + std::to_string(length), std::string(length, '\t') + "\"y\"  ", "y"});
  }
  // Keys "a", "ab" and so on up to 17 letters, so lengths just below, at and just above 8 and 16
  // occur.
  for (std::size_t length = 1; length <= 17; ++length) {
    std::string key;
    for (std::size_t i = 0; i < length; ++i) key += static_cast<char>('a' + i);
    lines.push_back({key, " n" + std::to_string(length), "n" + std::to_string(length)});
  }
  std::string text = "[S]\r\n";
  // Puts zero to two blanks before the '=', depending on the key's length, which shifts the value
  // further from its name: a key of 5 letters gets 2.
  for (const Line& line : lines) text += line.key + std::string(line.key.size() % 3, ' ') + "=" + line.written + "\r\n";
  const IniDocument document(text);
  for (const Line& line : lines) {
    SCOPED_TRACE(line.key);
    const std::string upper = ToUpperAscii(line.key);
    EXPECT_EQ(document.Value("s", upper), line.value);
    // Without its first letter the name must not match. For the key "a" this asks for the empty
    // name, which is not found either.
    EXPECT_EQ(document.Value("s", upper.substr(1)), std::nullopt);
  }
}

TEST(IniDocumentTest, LargeDocumentFindsEveryKeyAndTheFirstOfEachName) {
  // Every section has a later duplicate key in another case, and a later duplicate section
  // repeats each name with keys of its own: none of them may be found.
  std::string text;
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = 0; s < 300; ++s) {
      text += (pass == 0 ? "[Section" : "[SECTION") + std::to_string(s) + "]\r\n";
      for (int k = 0; k < 30; ++k) {
        // The number tells where a value came from: section 2, key 5 gives 205 in the first pass
        // and 100205 in the second. First-pass numbers end at 29929, so the two passes cannot be
        // confused.
        text += "Key" + std::to_string(k) + "=" + std::to_string(pass * 100000 + s * 100 + k) +
                "\r\n";
      }
      text += pass == 0 ? "KEY0=later\r\n" : "only_later=1\r\n";
    }
  }
  IniDocument document(text);
  for (int s = 0; s < 300; ++s) {
    for (int k = 0; k < 30; ++k) {
      ASSERT_EQ(document.Value("section" + std::to_string(s), "KEY" + std::to_string(k)),
                std::to_string(s * 100 + k));
    }
    ASSERT_EQ(document.Value("section" + std::to_string(s), "only_later"), std::nullopt);
    // Thirty, not more: KEY0 is a repeat of Key0, and the keys of the repeated section do not
    // count.
    ASSERT_EQ(document.Keys("Section" + std::to_string(s)).size(), 30u);
  }
  // Sections run from 0 to 299 and keys from 0 to 29, so these ask just past the end of both.
  EXPECT_EQ(document.Value("section300", "key0"), std::nullopt);
  EXPECT_EQ(document.Value("section1", "key30"), std::nullopt);
  EXPECT_EQ(document.Value("section1", "key1x"), std::nullopt);
  EXPECT_EQ(document.Value("", "key1"), std::nullopt);
}

}  // namespace
}  // namespace vorn

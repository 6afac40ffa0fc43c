#include "editor/core/selected_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/ini_document.h"
#include "tests/support/case_name.h"

namespace vorn {
namespace {

struct KeysCase {
  std::string_view name;
  std::string_view text;
};

// Texts where the lines left out could have mattered if the rule were wrong: headers among
// the lines of a list, a later section of the same name, keys in other spellings and with
// blanks, key-like lines before the first section and after a Ctrl-Z, comments, quotes.
const KeysCase kKeysCases[] = {
    {"plain", "[GENERAL]\r\nKOR_NAME=A\r\nPATH=1\r\n[FILES1]\r\nENABLED=1\r\n"},
    {"key after a list", "[FILES1]\r\nFS_BEGIN\r\nc:\\x.exe= 1, 0, 0\r\nFS_END\r\nSOURCE=s\r\n"},
    {"entry named like a key", "[FILES1]\r\nFS_BEGIN\r\nenabled= 1, 0, 0\r\nFS_END\r\nENABLED=0\r\n"},
    {"later section of a name", "[GENERAL]\r\nPATH=1\r\n[general]\r\nKOR_NAME=late\r\n"},
    {"header among records", "[VALIDATE1]\r\n10|r|2|\r\n [GENERAL] \r\nKOR_NAME=in\r\n"},
    {"header without bracket", "[GENERAL]\r\n[FILES1\r\nKOR_NAME=kept\r\n"},
    {"blanks and case", "  [ general ]\n\t kor_name\t = \"quoted\" \nPath = 3 \n"},
    {"before any section", "KOR_NAME=none\r\n[GENERAL]\r\nPATH=2\r\n"},
    {"comment and prefix", "[GENERAL]\r\n;KOR_NAME=c\r\nPATHS=9\r\nPATH\r\nPATH=4\r\n"},
    {"ctrl z", "[GENERAL]\r\nPATH=5\r\n\x1A\r\nKOR_NAME=hidden\r\n"},
    {"no line end", "[GENERAL]\r\nKOR_NAME=last"},
    {"lone cr", "[GENERAL]\rKOR_NAME=cr\r\nPATH=6\r\n"},
    {"empty", ""},
};

class SelectedKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SelectedKeysTest, ReadAsTheWholeFileIndexReadsThem) {
  const std::string_view text = GetParam().text;
  const IniDocument whole{std::string(text)};
  const SelectedKeys selected(text, {"KOR_NAME", "PATH", "ENABLED", "SOURCE"});
  for (std::string_view section : {"GENERAL", "general", "FILES1", "VALIDATE1", "NONE"}) {
    for (std::string_view key : {"KOR_NAME", "kor_name", "PATH", "ENABLED", "SOURCE"}) {
      EXPECT_EQ(selected.Value(section, key), whole.Value(section, key)) << section << " " << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, SelectedKeysTest, ::testing::ValuesIn(kKeysCases),
                         [](const ::testing::TestParamInfo<KeysCase>& info) {
                           return test::CaseName(info, info.param.name);
                         });

TEST(SelectedKeys, KeyNotSelectedReadsAsMissing) {
  const SelectedKeys selected("[GENERAL]\r\nKOR_NAME=A\r\nPATH=1\r\n", {"PATH"});
  EXPECT_EQ(selected.Value("GENERAL", "PATH"), std::optional<std::string_view>("1"));
  EXPECT_EQ(selected.Value("GENERAL", "KOR_NAME"), std::nullopt);
}

}  // namespace
}  // namespace vorn

/*
 * Drives ISVALIDKORFILE over environment files whose CHECKSUM line holds an encoded file name, and
 * checks both its answer and the text it shows. The fixture builds a scratch machine and points
 * VORN_MACHINE at it, and each test writes the files it needs before it calls the check. The
 * library's texts come back through VornCommMessageHook into one list shared by the whole process,
 * which has to be cleared before each call whose messages are compared. A result of 0 goes with an
 * empty list, a result of 1 with exactly one message. The last test reads the message templates
 * straight from the library's resources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/vorncomm.h"
#include "platform/scratch_directory.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace {

// The defaulted comparison lets a whole vector of messages be compared with EXPECT_EQ, so an extra
// or missing message fails as well as a wrong one.
struct Message {
  std::string caption;
  std::string text;
  bool operator==(const Message&) const = default;
};

// One list for the hook and the tests, built on first use. It outlives each fixture, which is why
// SetUp clears it.
std::vector<Message>& ShownMessages() {
  static std::vector<Message> messages;
  return messages;
}

}  // namespace

// The library finds this in its host program and shows its texts through it.
extern "C" void VornCommMessageHook(const char* text, const char* caption) {
  // The hook receives the text first while Message holds the caption first. Both pointers must be
  // non-null, since they become std::string copies here.
  ShownMessages().push_back(Message{caption, text});
}

namespace {

namespace fs = std::filesystem;

// Two characters per byte and a terminator: "rules.kor" has 9 bytes, so the buffer has 19 and the
// stamp keeps 18 after the terminator is dropped.
std::string Stamp(const std::string& name) {
  std::string stamp(2 * name.size() + 1, '\0');
  ENCRYPTSTRING(stamp.data(), name.c_str());
  stamp.pop_back();
  return stamp;
}

// Changes ASCII letters alone and does not depend on the locale, so the digits in a stamp stay as
// they are.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string NoStampText(const std::string& path) {
  return path + " does not contain a valid check-sum.";
}

std::string RenameText(const std::string& path, const std::string& name) {
  return "The file currently named " + path + " must be renamed to " + name +
         " in order to be processed.";
}

// A machine with drives C: and D: in a scratch directory, named by VORN_MACHINE for the
// library to find.
class KorFileCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* directory : {"drive_c/KOR/SUB", "drive_c/WINDOWS", "drive_d/ELSEWHERE"}) {
      fs::create_directories(scratch_ / directory);
    }
    scratch_.Write("machine.ini", "[drives]\nC=drive_c\nD=drive_d\n[machine]\ncurrent=C:\\\n");
    // The old value is copied before setenv replaces it, as the pointer from getenv may not
    // survive that call.
    if (const char* old = std::getenv("VORN_MACHINE")) old_machine_ = old;
    ::setenv("VORN_MACHINE", (scratch_ / "machine.ini").c_str(), 1);
    ShownMessages().clear();
  }
  // An empty old_machine_ means the variable was not set before the test, so it is removed again
  // and not left as an empty string.
  void TearDown() override {
    if (old_machine_) {
      ::setenv("VORN_MACHINE", old_machine_->c_str(), 1);
    } else {
      ::unsetenv("VORN_MACHINE");
    }
  }

  // An environment file at a host path below the scratch directory.
  void WriteKor(const std::string& host_path, std::optional<std::string> stamp) {
    std::string content = "[GENERAL]\r\nKOR_FORMAT=3.00\r\n";
    // No stamp leaves the key out, while an empty string still writes "CHECKSUM=". The cases below
    // test the two separately.
    if (stamp) content += "CHECKSUM=" + *stamp + "\r\n";
    content += "KOR_NAME=Rules\r\n";
    scratch_.Write(host_path, content);
  }

  vorn::testing::ScratchDirectory scratch_;
  std::optional<std::string> old_machine_;
};

struct CheckCase {
  const char* what;
  std::string host_file;               // written with stamp, unless empty
  std::optional<std::string> stamp;    // nullopt: no CHECKSUM key
  std::string path;                    // what the caller passes
  short result;
  std::optional<std::string> message;  // the one text shown, if any
};

// A rename text quotes the path just as the caller passed it and the name just as the stamp
// decodes, so the expected texts keep the letter case of both.
TEST_F(KorFileCheckTest, ComparesTheStampWithThePresentName) {
  const std::string rules = Stamp("rules.kor");
  // Stamp lengths follow from the names: "abcdefghi.kor" has 13 characters and gives 26, the
  // longest accepted, and "abcdefghij.kor" has 14 and gives 28. The 127-character case pads the 18
  // of "rules.kor" with 109 zeros.
  const CheckCase cases[] = {
      {"stamp names the file", "drive_c/KOR/RULES.KOR", rules, "C:\\KOR\\RULES.KOR", 0, {}},
      {"path in another case", "drive_c/KOR/RULES.KOR", rules, "c:\\kor\\rules.kor", 0, {}},
      {"relative path", "drive_c/KOR/RULES.KOR", rules, "KOR\\RULES.KOR", 0, {}},
      {"another drive and directory", "drive_d/ELSEWHERE/RULES.KOR", rules,
       "D:\\ELSEWHERE\\RULES.KOR", 0, {}},
      {"deeper directory", "drive_c/KOR/SUB/RULES.KOR", rules, "C:\\KOR\\SUB\\RULES.KOR", 0, {}},
      {"upper-case pairs", "drive_c/KOR/RULES.KOR", Upper(rules), "C:\\KOR\\RULES.KOR", 0, {}},
      {"stamped in upper case", "drive_c/KOR/RULES.KOR", Stamp("RULES.KOR"), "C:\\KOR\\rules.kor",
       0, {}},
      {"blanks around the value", "drive_c/KOR/RULES.KOR", "  " + rules + " \t",
       "C:\\KOR\\RULES.KOR", 0, {}},
      {"allowed punctuation", "drive_c/KOR/~`!@#$%^.KOR", Stamp("~`!@#$%^.kor"),
       "C:\\KOR\\~`!@#$%^.KOR", 0, {}},
      {"more allowed punctuation", "drive_c/KOR/&()_-{}'.KOR", Stamp("&()_-{}'.kor"),
       "C:\\KOR\\&()_-{}'.KOR", 0, {}},
      {"26 characters, the longest stamp", "drive_c/KOR/ABCDEFGHI.KOR", Stamp("abcdefghi.kor"),
       "C:\\KOR\\ABCDEFGHI.KOR", 0, {}},

      {"renamed file", "drive_c/KOR/RULES2.KOR", rules, "C:\\KOR\\RULES2.KOR", 1,
       RenameText("C:\\KOR\\RULES2.KOR", "rules.kor")},
      {"renamed, path as given", "drive_c/KOR/RULES2.KOR", Stamp("RULES.KOR"),
       "c:\\kor\\..\\KOR\\rules2.kor", 1, RenameText("c:\\kor\\..\\KOR\\rules2.kor", "RULES.KOR")},

      {"no CHECKSUM key", "drive_c/KOR/RULES.KOR", std::nullopt, "C:\\KOR\\RULES.KOR", 1,
       NoStampText("C:\\KOR\\RULES.KOR")},
      {"empty CHECKSUM", "drive_c/KOR/RULES.KOR", "", "C:\\KOR\\RULES.KOR", 1,
       NoStampText("C:\\KOR\\RULES.KOR")},
      {"missing file", "", std::nullopt, "C:\\KOR\\NONE.KOR", 1, NoStampText("C:\\KOR\\NONE.KOR")},
      {"missing drive", "", std::nullopt, "Q:\\RULES.KOR", 1, NoStampText("Q:\\RULES.KOR")},
      {"two full stops, even when they match", "drive_c/KOR/A.B.KOR", Stamp("A.B.KOR"),
       "C:\\KOR\\A.B.KOR", 1, NoStampText("C:\\KOR\\A.B.KOR")},
      {"a blank in the name", "drive_c/KOR/RULES.KOR", Stamp("a b.kor"), "C:\\KOR\\RULES.KOR", 1,
       NoStampText("C:\\KOR\\RULES.KOR")},
      {"a character above 127", "drive_c/KOR/RULES.KOR", Stamp("r\xE9gle.kor"),
       "C:\\KOR\\RULES.KOR", 1, NoStampText("C:\\KOR\\RULES.KOR")},
      {"a character outside the allowed ones", "drive_c/KOR/RULES.KOR", Stamp("a+b.kor"),
       "C:\\KOR\\RULES.KOR", 1, NoStampText("C:\\KOR\\RULES.KOR")},
      {"no extension", "drive_c/KOR/RULES", Stamp("rules"), "C:\\KOR\\RULES", 1,
       NoStampText("C:\\KOR\\RULES")},
      {"another extension", "drive_c/KOR/RULES.TXT", Stamp("rules.txt"), "C:\\KOR\\RULES.TXT", 1,
       NoStampText("C:\\KOR\\RULES.TXT")},
      {"a longer extension", "drive_c/KOR/RULES.KORX", Stamp("rules.korx"),
       "C:\\KOR\\RULES.KORX", 1, NoStampText("C:\\KOR\\RULES.KORX")},
      {"pairs that are no digits", "drive_c/KOR/RULES.KOR", "!!??**..!!", "C:\\KOR\\RULES.KOR", 1,
       NoStampText("C:\\KOR\\RULES.KOR")},
      {"27 characters", "drive_c/KOR/ABCDEFGHI.KOR", Stamp("abcdefghi.kor") + "0",
       "C:\\KOR\\ABCDEFGHI.KOR", 1, NoStampText("C:\\KOR\\ABCDEFGHI.KOR")},
      {"28 characters, more than the name buffer holds", "drive_c/KOR/ABCDEFGHIJ.KOR",
       Stamp("abcdefghij.kor"), "C:\\KOR\\ABCDEFGHIJ.KOR", 1,
       NoStampText("C:\\KOR\\ABCDEFGHIJ.KOR")},
      {"127 characters", "drive_c/KOR/RULES.KOR", rules + std::string(127 - rules.size(), '0'),
       "C:\\KOR\\RULES.KOR", 1, NoStampText("C:\\KOR\\RULES.KOR")},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty host_file writes nothing, which is how the missing file and missing drive cases are
    // made.
    if (!c.host_file.empty()) WriteKor(c.host_file, c.stamp);
    // Messages of the previous case would otherwise count against this one.
    ShownMessages().clear();
    EXPECT_EQ(ISVALIDKORFILE("Rules Editor", c.path.c_str()), c.result);
    std::vector<Message> expected;
    if (c.message) expected.push_back(Message{"Rules Editor", *c.message});
    EXPECT_EQ(ShownMessages(), expected);
    // Removed so that no case finds a file that an earlier one left behind.
    if (!c.host_file.empty()) fs::remove(scratch_ / c.host_file);
  }
}

// The variable now names a file that was never written, so drive C: cannot be resolved and the
// check answers as for a file without a stamp. TearDown undoes this change too, because SetUp has
// already saved the original value.
TEST_F(KorFileCheckTest, AMachineThatCannotBeFoundLeavesTheFileUnreadable) {
  WriteKor("drive_c/KOR/RULES.KOR", Stamp("rules.kor"));
  ::setenv("VORN_MACHINE", (scratch_ / "no-such-machine.ini").c_str(), 1);
  EXPECT_EQ(ISVALIDKORFILE("Check", "C:\\KOR\\RULES.KOR"), 1);
  const std::vector<Message> expected = {{"Check", NoStampText("C:\\KOR\\RULES.KOR")}};
  EXPECT_EQ(ShownMessages(), expected);
}

TEST_F(KorFileCheckTest, CutsALongTextToTheBufferOf128) {
  // The path has 7 + 150 + 4 = 161 characters, so the 127 that fit before the terminator hold the
  // drive, the directory and 120 of the X's. Nothing of the sentence after the path is left.
  const std::string path = "C:\\KOR\\" + std::string(150, 'X') + ".KOR";
  // A null caption must arrive at the hook as an empty string.
  EXPECT_EQ(ISVALIDKORFILE(nullptr, path.c_str()), 1);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].caption, "");
  EXPECT_EQ(ShownMessages()[0].text, NoStampText(path).substr(0, 127));
}

// Needs no machine, hence no fixture. The second text takes the path before the name, the order in
// which RenameText joins them.
TEST(VornCommResources, HoldTheTwoTextsOfTheCheck) {
  std::string error;
  const std::optional<vorn::StringTable> table =
      vorn::StringTable::FromScripts(vorn_comm_resources(), error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->LoadString(1, 128), "%s does not contain a valid check-sum.");
  EXPECT_EQ(table->LoadString(2, 128),
            "The file currently named %s must be renamed to %s in order to be processed.");
}

}  // namespace

/*
 * Checks that a profile snapshot, the contents of an INI file as read at one moment, answers by
 * the same rules as the profile functions that read by file name. The tests put files under the
 * scratch directory that stands for drive C:, take a snapshot through Profiles and compare
 * strings, integers, key lists and the raw text. They also cover names that lead to no readable
 * file, and that a later snapshot shows writes, outside changes and removal.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn {
namespace {

using testing::ScratchDirectory;

// Drive C: on a scratch directory with C:\WINDOWS in it.
class ProfileSnapshotTest : public ::testing::Test {
 protected:
  // The initialisers run in the order the members are declared: the directory must exist before
  // Description() links it to a drive, and the machine before the profiles that use it.
  ProfileSnapshotTest() : machine_(Description(dir_)), profiles_(machine_) {}

  static MachineDescription Description(const ScratchDirectory& dir) {
    std::filesystem::create_directory(dir / "WINDOWS");
    MachineDescription description;
    description.drives[2] = {dir.path(), drive_type::kFixed};
    return description;
  }

  ScratchDirectory dir_;
  Machine machine_;
  Profiles profiles_;
};

// First match of section and key, trimming, one pair of quotes, a later duplicate section,
// an empty value, text after a Ctrl-Z.
const char kRules[] =
    "[Keys]\r\n"
    "  name  =  Ann Smith  \r\n"
    "NAME=second\r\n"
    "quoted= \"  padded \" \r\n"
    "empty=\r\n"
    "number= -42abc\r\n"
    "big=99999999999\r\n"
    "[keys]\r\n"
    "late=5\r\n"
    "\x1A[keys]\r\nhidden=1\r\n";

TEST_F(ProfileSnapshotTest, ReadsAsTheProfileFunctionsRead) {
  dir_.Write("WINDOWS/RULES.INI", kRules);
  struct Case {
    const char* section;
    const char* key;
    const char* default_value;
    int width;
    std::string expected;
  };
  // The width counts the terminating zero of a C buffer: width 4 leaves three characters, "Ann" or
  // "Unk", and widths 1 and 0 leave none.
  const std::vector<Case> cases = {
      {"KEYS", "Name", "x", 80, "Ann Smith"},   {" keys ", " name ", "x", 80, "Ann Smith"},
      {"keys", "name", "x", 4, "Ann"},          {"keys", "name", "x", 1, ""},
      {"keys", "name", "x", 0, ""},             {"keys", "quoted", "x", 80, "  padded "},
      {"keys", "empty", "x", 80, ""},           {"keys", "late", "dflt", 80, "dflt"},
      {"keys", "hidden", "dflt", 80, "dflt"},   {"keys", "missing", "Unknown", 4, "Unk"},
      {"missing", "name", "Unknown", 80, "Unknown"},
  };
  const ProfileSnapshot snapshot = profiles_.Snapshot("rules.ini");
  ASSERT_TRUE(snapshot.exists());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key + " width " + std::to_string(c.width));
    EXPECT_EQ(snapshot.GetString(c.section, c.key, c.default_value, c.width), c.expected);
    EXPECT_EQ(snapshot.GetStringView(c.section, c.key, c.default_value, c.width), c.expected);
  }
  // A present key without a leading number gives 0, not the default, and 99999999999 is held at
  // INT_MAX.
  EXPECT_EQ(snapshot.GetInt("keys", "number", 7), -42);
  EXPECT_EQ(snapshot.GetInt("keys", "big", 7), INT_MAX);
  EXPECT_EQ(snapshot.GetInt("keys", "name", 7), 0);
  EXPECT_EQ(snapshot.GetInt("keys", "missing", 7), 7);
  // NAME is left out as a duplicate of name, and late because its section is a second [Keys].
  EXPECT_EQ(snapshot.GetKeys("KEYS"),
            (std::vector<std::string>{"name", "quoted", "empty", "number", "big"}));
  // The text keeps the bytes from Ctrl-Z on, although no lookup reaches them; the -1 drops the
  // literal's terminating zero.
  EXPECT_EQ(snapshot.text(), std::string(kRules, sizeof kRules - 1));

  // The profile functions are reads of a fresh snapshot: the same answers, name for name.
  for (const Case& c : cases) {
    EXPECT_EQ(profiles_.GetPrivateProfileString(c.section, c.key, c.default_value, c.width,
                                                "C:\\WINDOWS\\RULES.INI"),
              c.expected);
  }
}

TEST_F(ProfileSnapshotTest, AFileThatCannotBeReadIsEmpty) {
  std::filesystem::create_directory(dir_ / "WINDOWS" / "DIR.INI");
  for (const char* name : {"missing.ini", "dir.ini", "Q:\\NODRIVE.INI", ""}) {
    SCOPED_TRACE(name);
    const ProfileSnapshot snapshot = profiles_.Snapshot(name);
    EXPECT_FALSE(snapshot.exists());
    EXPECT_TRUE(snapshot.text().empty());
    // The default is cut like a stored value: width 4 leaves "def".
    EXPECT_EQ(snapshot.GetString("a", "x", "default", 4), "def");
    EXPECT_EQ(snapshot.GetInt("a", "x", 3), 3);
    EXPECT_TRUE(snapshot.GetKeys("a").empty());
  }
  EXPECT_FALSE(ProfileSnapshot().exists());
}

TEST_F(ProfileSnapshotTest, ANewSnapshotSeesWritesAndChangesOfTheFile) {
  dir_.Write("WINDOWS/VORN.INI", "[a]\r\nx=1\r\n");
  EXPECT_EQ(profiles_.Snapshot("vorn.ini").GetInt("a", "x", 0), 1);
  ASSERT_TRUE(profiles_.WritePrivateProfileString("a", "x", "2", "vorn.ini"));
  EXPECT_EQ(profiles_.Snapshot("vorn.ini").GetInt("a", "x", 0), 2);
  dir_.Write("WINDOWS/VORN.INI", "[a]\r\nx=345\r\n");  // behind the cache's back, another size
  // Both checks below use one snapshot, so the number and the text come from the same read.
  const ProfileSnapshot changed = profiles_.Snapshot("vorn.ini");
  EXPECT_EQ(changed.GetInt("a", "x", 0), 345);
  EXPECT_EQ(changed.text(), "[a]\r\nx=345\r\n");
  std::filesystem::remove(dir_ / "WINDOWS" / "VORN.INI");
  EXPECT_FALSE(profiles_.Snapshot("vorn.ini").exists());
}

}  // namespace
}  // namespace vorn

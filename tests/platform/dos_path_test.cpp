/*
 * Pins down the text handling of DOS paths: splitting, joining, normalising, drive numbers and
 * comparison without regard to ASCII case. The functions are given plain strings, so no file needs
 * to exist. Most checks run from tables that pair an input with its expected result, and the
 * comparison is also tried with every pair of byte values at chosen positions.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// One path and the parts expected of it. The drive keeps its colon, the directory its last
// separator and the extension its dot, so the four parts joined in order give the path back.
struct SplitCase {
  const char* path;
  const char* drive;
  const char* directory;
  const char* name;
  const char* extension;
};

TEST(DosPathTest, SplitDosPathFollowsTheCRuntime) {
  const SplitCase cases[] = {
      {"C:\\WINDOWS\\WIN.INI", "C:", "\\WINDOWS\\", "WIN", ".INI"},
      {"C:WIN.INI", "C:", "", "WIN", ".INI"},
      {"WIN.INI", "", "", "WIN", ".INI"},
      {"\\KOR\\RULES", "", "\\KOR\\", "RULES", ""},
      {"C:\\KOR\\", "C:", "\\KOR\\", "", ""},
      {"C:", "C:", "", "", ""},
      {"", "", "", "", ""},
      {"A.B\\NAME", "", "A.B\\", "NAME", ""},       // a dot in a directory is no extension
      {"ARCHIVE.TAR.GZ", "", "", "ARCHIVE.TAR", ".GZ"},  // the last dot
      {"NAME.", "", "", "NAME", "."},
      {".profile", "", "", "", ".profile"},
      {"C:\\KOR\\..", "C:", "\\KOR\\", "..", ""},
      {"c:/unix/style.txt", "c:", "/unix/", "style", ".txt"},
  };
  for (const SplitCase& c : cases) {
    const DosPathParts parts = SplitDosPath(c.path);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

TEST(DosPathTest, FileNameAndDriveNumber) {
  EXPECT_EQ(DosFileName("C:\\KOR\\RULES.KOR"), "RULES.KOR");
  EXPECT_EQ(DosFileName("C:RULES.KOR"), "RULES.KOR");
  EXPECT_EQ(DosFileName("RULES.KOR"), "RULES.KOR");
  EXPECT_EQ(DosFileName("C:\\KOR\\"), "");
  // Drives count from 0 at A in either case, so z gives 25. Text that does not begin with a letter
  // and a colon gives -1.
  EXPECT_EQ(DosDriveNumber("A:\\"), 0);
  EXPECT_EQ(DosDriveNumber("z:x"), 25);
  EXPECT_EQ(DosDriveNumber("C"), -1);
  EXPECT_EQ(DosDriveNumber("1:\\"), -1);
  EXPECT_EQ(DosDriveNumber("\\C:"), -1);
}

TEST(DosPathTest, CaseFoldingIsAsciiOnly) {
  // Bytes above 0x7F stay as they are, whatever letters a code page would make of them.
  EXPECT_EQ(ToUpperAscii("win.ini \xe4"), "WIN.INI \xe4");
  EXPECT_EQ(ToLowerAscii("WIN.INI \xc4"), "win.ini \xc4");
  EXPECT_TRUE(EqualsIgnoreCase("System.Ini", "SYSTEM.INI"));
  EXPECT_FALSE(EqualsIgnoreCase("\xe4", "\xc4"));
  EXPECT_FALSE(EqualsIgnoreCase("WIN", "WIN.INI"));
  EXPECT_TRUE(StartsWithIgnoreCase("C:\\Windows\\x", "c:\\WINDOWS"));
  EXPECT_FALSE(StartsWithIgnoreCase("C:", "C:\\"));
}

// Names are compared several bytes at a time: every pair of bytes, at the start, the middle
// and the end of names of every length the comparison treats apart, must compare as the
// bytes themselves do.
TEST(DosPathTest, NamesOfEveryLengthCompareByteForByteIgnoringAsciiCase) {
  const std::string base = "aBcDeFgHiJkLmNoPqRsTuVwXyZ0123456789!aBcD";
  for (std::size_t size : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 24, 25, 40}) {
    // For size 1 all three positions are 0, which only repeats the work.
    for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
      std::string a = base.substr(0, size);
      // The upper-case copy differs from a in case at other positions, which must still match, so
      // the byte pair at the chosen position alone decides the result.
      std::string b = ToUpperAscii(a);
      for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
          a[at] = static_cast<char>(x);
          b[at] = static_cast<char>(y);
          // Reports by hand and stops at the first mismatch, since this runs 15 * 3 * 65536 =
          // 2949120 times.
          if (EqualsIgnoreCase(a, b) != (ToUpperAscii(a[at]) == ToUpperAscii(b[at]))) {
            ADD_FAILURE() << "size " << size << " at " << at << ": bytes " << x << " and " << y;
            return;
          }
        }
      }
    }
  }
}

TEST(DosPathTest, JoinDosPathPutsExactlyOneBackslash) {
  EXPECT_EQ(JoinDosPath("C:\\", "X"), "C:\\X");
  EXPECT_EQ(JoinDosPath("C:\\WINDOWS", "WIN.INI"), "C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(JoinDosPath("C:\\WINDOWS\\\\", "\\WIN.INI"), "C:\\WINDOWS\\WIN.INI");
  EXPECT_EQ(JoinDosPath("", "WIN.INI"), "WIN.INI");
}

TEST(DosPathTest, NormalizeDosPath) {
  // An empty expected string means the path is refused. In C:\a\..\..\b the first .. removes a,
  // and the second has nothing left to remove.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\", "C:\\"},
      {"c:\\Windows\\", "C:\\Windows"},
      {"C:/a/b", "C:\\a\\b"},
      {"C:\\a\\\\b\\.\\c", "C:\\a\\b\\c"},
      {"C:\\a\\..\\b", "C:\\b"},
      {"C:\\a\\..", "C:\\"},
      {"C:\\..", ""},          // climbs above the root
      {"C:\\a\\..\\..\\b", ""},
      {"C:a", ""},             // not a full path
      {"\\a", ""},
      {"", ""},
      {"C:\\*.*", "C:\\*.*"},  // patterns pass through
      {"c:\\a\\b", "C:\\a\\b"},  // already normal but for the drive letter
      {"C:\\a\\b/", "C:\\a\\b"},
      {"C:\\a\\..b\\.c", "C:\\a\\..b\\.c"},  // names that only begin with dots
      {"C:\\a\\...", "C:\\a\\..."},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(NormalizeDosPath(path), expected) << path;
}

}  // namespace
}  // namespace vorn

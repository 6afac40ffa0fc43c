/*
 * Exercises the INI-file functions of Profiles against real files in a scratch directory that
 * stands for drive C:. Reads are checked for name matching, cutting to a width, number parsing and
 * defaults; writes for changing one entry and leaving the other bytes alone. The later tests aim
 * at the cache behind those calls: files are rewritten, replaced, renamed or removed without
 * Profiles being told, and the next read must give the current contents. Others count open
 * descriptors or make a step of the write fail, to check that descriptors are closed and that a
 * failed write changes neither file nor cache.
 */
#include "platform/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn {
namespace {

using testing::ScratchDirectory;

// Drive C: on a scratch directory with C:\WINDOWS in it.
class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() : machine_(Description(dir_)), profiles_(machine_) {}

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

// Sample for the two reading tests. The second section differs from the first only in case, so it
// is a duplicate and its key late is not found.
const char kVornIni[] =
    "[general]\r\n"
    "user_name = Ann Smith\r\n"
    "number= -42abc\r\n"
    "plus=+17\r\n"
    "lead=   12 apples\r\n"
    "garbage=abc\r\n"
    "empty=\r\n"
    "sign=-\r\n"
    "big=99999999999\r\n"
    "small=-99999999999\r\n"
    "quoted=\"7\"\r\n"
    "[GENERAL]\r\n"
    "late=5\r\n";

TEST_F(ProfileTest, StringReadsCutToWidthAndFallBackToTheDefault) {
  dir_.Write("WINDOWS/VORN.INI", kVornIni);
  struct Case {
    const char* section;
    const char* key;
    const char* default_value;
    int width;
    const char* file;
    std::string expected;
  };
  // The width includes the terminating zero, so 4 gives "Ann", and 1, 0 or a negative width gives
  // an empty string. Defaults are cut the same way. A missing file, drive or directory reads like
  // a missing key, without an error.
  const std::vector<Case> cases = {
      {"General", "USER_NAME", "x", 128, "vorn.ini", "Ann Smith"},
      {"general", "user_name", "x", 128, "C:\\WINDOWS\\VORN.INI", "Ann Smith"},
      {"general", "user_name", "x", 128, "c:/windows/vorn.ini", "Ann Smith"},
      {"general", "user_name", "x", 4, "vorn.ini", "Ann"},
      {"general", "user_name", "x", 1, "vorn.ini", ""},
      {"general", "user_name", "x", 0, "vorn.ini", ""},
      {"general", "user_name", "x", -3, "vorn.ini", ""},
      {"general", "empty", "x", 128, "vorn.ini", ""},  // present but empty is not missing
      {"general", "late", "dflt", 128, "vorn.ini", "dflt"},
      {"general", "missing", "Unknown", 128, "vorn.ini", "Unknown"},
      {"general", "missing", "Unknown", 4, "vorn.ini", "Unk"},
      {"missing", "user_name", "Unknown", 128, "vorn.ini", "Unknown"},
      {"general", "user_name", "Unknown", 128, "other.ini", "Unknown"},
      {"general", "user_name", "Unknown", 128, "Q:\\VORN.INI", "Unknown"},  // unmapped drive
      {"general", "user_name", "Unknown", 128, "", "Unknown"},
      {"general", "user_name", "Unknown", 128, "C:\\NODIR\\VORN.INI", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.section + "/" + c.key + " width " +
                 std::to_string(c.width));
    EXPECT_EQ(profiles_.GetPrivateProfileString(c.section, c.key, c.default_value, c.width, c.file),
              c.expected);
  }
}

TEST_F(ProfileTest, IntegerReadsTakeTheLeadingDecimalNumber) {
  dir_.Write("WINDOWS/VORN.INI", kVornIni);
  // Blanks and a sign may come before the digits, and reading stops at the first other character:
  // " -42abc" gives -42. Quotes are taken off first, so "7" in quotes gives 7. Without digits the
  // result is 0, the default 99 being kept for keys that are not found, and numbers out of range
  // stop at INT_MAX or INT_MIN.
  const std::vector<std::pair<const char*, int>> cases = {
      {"number", -42}, {"plus", 17},        {"lead", 12},           {"garbage", 0},
      {"empty", 0},    {"sign", 0},         {"big", INT_MAX},       {"small", INT_MIN},
      {"quoted", 7},   {"missing", 99},     {"late", 99},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(profiles_.GetPrivateProfileInt("general", key, 99, "vorn.ini"), expected);
  }
  EXPECT_EQ(profiles_.GetPrivateProfileInt("general", "plus", 99, "missing.ini"), 99);
}

TEST_F(ProfileTest, WinIniFunctionsUseTheWindowsDirectory) {
  dir_.Write("WINDOWS/win.ini", "[vorn]\r\nvorn_ini=c:\\vorn\\vorn.ini\r\n");
  EXPECT_EQ(profiles_.GetProfileString("VORN", "vorn_ini", "vorn.ini", 80), "c:\\vorn\\vorn.ini");
  EXPECT_EQ(profiles_.GetProfileInt("vorn", "vorn_ini", 3), 0);
  EXPECT_TRUE(profiles_.WriteProfileString("windows", "load", "vornpro"));
  EXPECT_EQ(dir_.Read("WINDOWS/win.ini"),
            "[vorn]\r\nvorn_ini=c:\\vorn\\vorn.ini\r\n\r\n[windows]\r\nload=vornpro\r\n");
  EXPECT_EQ(profiles_.ProfilePath("WIN.INI"), (dir_ / "WINDOWS" / "win.ini").string());
}

TEST_F(ProfileTest, ListsTheKeysOfASection) {
  dir_.Write("WINDOWS/VORN.INI", "[a]\r\nx=1\r\nY=2\r\nX=3\r\nnot a key\r\n;c=1\r\n[b]\r\nz=1\r\n");
  // X repeats x and is left out, as are the line without an equals sign and the comment; Y keeps
  // its own spelling.
  EXPECT_EQ(profiles_.GetPrivateProfileKeys("A", "vorn.ini"), (std::vector<std::string>{"x", "Y"}));
  EXPECT_TRUE(profiles_.GetPrivateProfileKeys("c", "vorn.ini").empty());
  EXPECT_TRUE(profiles_.GetPrivateProfileKeys("a", "missing.ini").empty());
}

// One call of WritePrivateProfileString with the file before and after it. Key and value select
// the operation: both set writes the key, no value deletes the key, no key deletes the whole
// section.
struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  const char* section;
  std::optional<std::string> key;
  std::optional<std::string> value;
  std::optional<std::string> after;  // nullopt: still no file
};

TEST_F(ProfileTest, WritesKeepEveryOtherByte) {
  const std::string two_sections = "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n";
  // Replacing changes only the first match and keeps the line up to the value, but a comment
  // behind the old value goes: "  X = 1 ; old" becomes "  X = new". Deleting must also remove the
  // duplicates that the first match hid, or an old entry would come to light: deleting x drops X=3
  // in the same section, while x=4 in the later [A] stays, as that section is hidden anyway. New
  // lines take the line end the file uses, or CR LF if the file has none yet.
  const std::vector<WriteCase> cases = {
      {"replace keeps key spelling, comments and CR LF", "; c\r\n[A]\r\n  X = 1 ; old\r\ny=2\r\n",
       "a", "x", "new", "; c\r\n[A]\r\n  X = new\r\ny=2\r\n"},
      {"replace keeps LF line ends", "[a]\nx=1\ny=2\n", "a", "y", "3", "[a]\nx=1\ny=3\n"},
      {"replace only the first of duplicate keys", "[a]\r\nx=1\r\nx=2\r\n", "a", "x", "3",
       "[a]\r\nx=3\r\nx=2\r\n"},
      {"replace in the first of duplicate sections", "[a]\r\nx=1\r\n[A]\r\nx=2\r\n", "a", "x",
       "3", "[a]\r\nx=3\r\n[A]\r\nx=2\r\n"},
      {"replace a quoted value", "[a]\r\nx=\"old\"\r\n", "a", "x", "new", "[a]\r\nx=new\r\n"},
      {"replace with an empty value", "[a]\r\nx=1\r\n", "a", "x", "", "[a]\r\nx=\r\n"},
      {"replace a blank value on a last line without line end", "[a]\r\nx =  ", "a", "x", "v",
       "[a]\r\nx =  v"},
      {"replace on a last line without line end", "[a]\r\nx=1", "a", "x", "2", "[a]\r\nx=2"},
      {"add key before the blank lines ending the section", two_sections, "A", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
      {"add key after the last key, before a comment that follows it",
       "[a]\r\nx=1\r\n; about b\r\n[b]\r\n", "a", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n; about b\r\n[b]\r\n"},
      {"add key to a section without keys", "[a]\r\n[b]\r\n", "a", "z", "3",
       "[a]\r\nz=3\r\n[b]\r\n"},
      {"add key after a last line without line end", "[a]\r\nx=1", "a", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n"},
      {"add key with blanks around its name", "[a]\r\n", "a", " z ", "3", "[a]\r\nz=3\r\n"},
      {"add section after a blank line", "[a]\r\nx=1\r\n", "b", "k", "v",
       "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
      {"add section to a file ending in a blank line", "[a]\r\nx=1\r\n\r\n", "b", "k", "v",
       "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
      {"add section to a file without final line end", "[a]\r\nx=1", "b", "k", "v",
       "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
      {"add section to an LF file", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
      {"add section to an empty file", "", "b", "k", "v", "[b]\r\nk=v\r\n"},
      {"create the file", std::nullopt, "b", "k", "v", "[b]\r\nk=v\r\n"},
      {"delete a key", "[a]\r\nx=1\r\nY=2\r\n", "a", "y", std::nullopt, "[a]\r\nx=1\r\n"},
      {"delete a key with its hidden duplicates", "[a]\r\nx=1\r\ny=2\r\nX=3\r\n[A]\r\nx=4\r\n",
       "a", "x", std::nullopt, "[a]\r\ny=2\r\n[A]\r\nx=4\r\n"},
      {"delete a missing key", "[a]\r\nx=1\r\n", "a", "z", std::nullopt, "[a]\r\nx=1\r\n"},
      {"delete a key of a missing file", std::nullopt, "a", "x", std::nullopt, std::nullopt},
      {"delete a section", two_sections, "A", std::nullopt, std::nullopt, "[b]\r\ny=2\r\n"},
      {"delete a section with its hidden duplicates", "[a]\r\nx=1\r\n[b]\r\n[A]\r\nx=2\r\n",
       "a", std::nullopt, std::nullopt, "[b]\r\n"},
      {"delete the last section", two_sections, "b", std::nullopt, std::nullopt,
       "[a]\r\nx=1\r\n\r\n"},
      {"delete a missing section", two_sections, "c", std::nullopt, std::nullopt, two_sections},
      {"delete a section of a missing file", std::nullopt, "a", std::nullopt, std::nullopt,
       std::nullopt},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_ / "WINDOWS" / "TEST.INI");
    if (c.before) dir_.Write("WINDOWS/TEST.INI", *c.before);
    // The views point into the strings of c, which outlive the call; an unset one stays nullopt
    // and asks for a deletion.
    std::optional<std::string_view> key, value;
    if (c.key) key = *c.key;
    if (c.value) value = *c.value;

    EXPECT_TRUE(profiles_.WritePrivateProfileString(c.section, key, value, "TEST.INI"));

    ASSERT_EQ(std::filesystem::exists(dir_ / "WINDOWS" / "TEST.INI"), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(dir_.Read("WINDOWS/TEST.INI"), *c.after);
    }
    if (c.key && c.value) {
      EXPECT_EQ(profiles_.GetPrivateProfileString(c.section, *c.key, "-", 80, "TEST.INI"),
                *c.value);
    }
  }
}

TEST_F(ProfileTest, WritesThatCouldNotBeReadBackAreRefused) {
  const std::string text = "[a]\r\nx=1\r\n";
  dir_.Write("WINDOWS/TEST.INI", text);
  // Each entry would read back as something else: a line break starts a new line, ] ends a section
  // name early, = ends a key early, ; or [ at the start makes a comment or a header, and Ctrl-Z
  // ends the text. A key of blanks trims to nothing.
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"a", "x", "1\r\n[b]"}, {"a", "x\ny", "1"}, {"a\nb", "x", "1"}, {"a]", "x", "1"},
      {"a", "x=y", "1"},      {"a", ";x", "1"},   {"a", "[x", "1"},   {"a", " ", "1"},
      {"a", "x", "1\x1A"},
  };
  for (const auto& [section, key, value] : cases) {
    SCOPED_TRACE(std::string(section) + "/" + key + "=" + value);
    EXPECT_FALSE(profiles_.WritePrivateProfileString(section, key, value, "TEST.INI"));
  }
  EXPECT_EQ(dir_.Read("WINDOWS/TEST.INI"), text);
}

TEST_F(ProfileTest, NamesResolveLikeDosPaths) {
  std::filesystem::create_directory(dir_ / "Data");
  EXPECT_TRUE(profiles_.WritePrivateProfileString("s", "k", "1", "C:\\DATA\\VORN.INI"));
  EXPECT_EQ(dir_.Read("Data/VORN.INI"), "[s]\r\nk=1\r\n");
  EXPECT_TRUE(profiles_.WritePrivateProfileString("s", "k", "2", "data\\vorn.ini"));  // from C:\ .
  EXPECT_EQ(dir_.Read("Data/VORN.INI"), "[s]\r\nk=2\r\n");
  EXPECT_EQ(profiles_.GetPrivateProfileInt("s", "k", 0, "c:\\data\\Vorn.Ini"), 2);
  EXPECT_FALSE(profiles_.WritePrivateProfileString("s", "k", "1", "Q:\\VORN.INI"));
  // A write creates the file but not the directory it belongs in.
  EXPECT_FALSE(profiles_.WritePrivateProfileString("s", "k", "1", "C:\\NODIR\\VORN.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "NODIR"));
}

TEST_F(ProfileTest, CreatedFileIsFoundThroughTheMachineAtOnce) {
  // This listing lets the machine remember the directory as empty; the write below must correct
  // that, or the new file would stay unknown.
  EXPECT_EQ(machine_.HostListing(dir_ / "WINDOWS").size(), 0u);
  EXPECT_TRUE(profiles_.WriteProfileString("vorn", "vorn_ini", "vorn.ini"));
  EXPECT_EQ(machine_.HostListing(dir_ / "WINDOWS").size(), 1u);
}

// Rewrites a file in place with text of the same size, its modification time moved later,
// as an editor saving over it would.
void RewriteInPlace(const std::filesystem::path& path, std::string_view text) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_EQ(static_cast<std::size_t>(before.st_size), text.size());
  {
    // Opening with both in and out keeps the file and its inode; out alone would truncate it
    // first.
    std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  timespec times[2] = {before.st_atim, before.st_mtim};
  // Ten seconds later, so the times differ however soon after the first write this runs.
  times[1].tv_sec += 10;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
}

// Replaces a file by another one of the same size and modification time renamed over it, as
// a safe write of another program that keeps the time does.
void ReplaceByRename(const std::filesystem::path& path, std::string_view text) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_EQ(static_cast<std::size_t>(before.st_size), text.size());
  // The temporary file lies in the same directory, so the rename stays within one file system and
  // replaces the target in one step.
  const std::filesystem::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // Copying both times from the old file leaves size and modification time equal, so a check of
  // those two alone would miss the change; the inode number differs.
  timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, temporary.c_str(), times, 0), 0);
  std::filesystem::rename(temporary, path);
}

// Open descriptors of this process.
std::size_t OpenDescriptorCount() {
  // Reading the directory opens a descriptor that is counted too. Each call has the same surplus
  // of one, so comparing two counts is right.
  auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST_F(ProfileTest, FileChangedBehindOurBackIsReadAgain) {
  const std::filesystem::path vorn_ini = dir_ / "WINDOWS" / "VORN.INI";
  // Bare and full names go to their cache entry directly, relative ones through the path.
  for (const char* name : {"vorn.ini", "C:\\WINDOWS\\VORN.INI", "c:/windows/Vorn.ini",
                           "windows\\vorn.ini", "C:windows\\vorn.ini"}) {
    SCOPED_TRACE(name);
    // Each round starts without the file and without a cached listing, so the state left by the
    // previous spelling does not decide the first read.
    std::filesystem::remove(dir_ / "WINDOWS" / "Vorn.Ini");
    machine_.DropListingCache();
    dir_.Write("WINDOWS/VORN.INI", "[a]\r\nx=1\r\n");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, name), 1);

    // The size stays the same in both of these steps: here the modification time moves, in the
    // next one another inode takes over the name.
    RewriteInPlace(vorn_ini, "[a]\r\nx=2\r\n");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, name), 2);

    ReplaceByRename(vorn_ini, "[a]\r\nx=3\r\n");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, name), 3);

    // Our own write, then another file appears behind it.
    EXPECT_TRUE(profiles_.WritePrivateProfileString("a", "y", "4", name));
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "y", 0, name), 4);
    dir_.Write("WINDOWS/VORN.INI", "[a]\r\ny=55\r\n");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "y", 0, name), 55);

    // The host file is renamed to another spelling: the name now stands for that file.
    std::filesystem::rename(vorn_ini, dir_ / "WINDOWS" / "Vorn.Ini");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "y", -1, name), 55);
    // The write has to go to Vorn.Ini, the spelling now on disk, though VORN.INI was the one in
    // use before.
    EXPECT_TRUE(profiles_.WritePrivateProfileString("a", "y", "7", "VORN.INI"));
    EXPECT_EQ(dir_.Read("WINDOWS/Vorn.Ini"), "[a]\r\ny=7\r\n");
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "y", -1, name), 7);

    std::filesystem::remove(dir_ / "WINDOWS" / "Vorn.Ini");
    // A removed file reads as missing, so the defaults come back rather than the 7 read just
    // before.
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "y", -1, name), -1);
    EXPECT_EQ(profiles_.GetPrivateProfileString("a", "y", "gone", 80, name), "gone");
  }
}

TEST_F(ProfileTest, RelativeNamesFollowTheCurrentDirectory) {
  std::filesystem::create_directories(dir_ / "ONE" / "CONF");
  std::filesystem::create_directories(dir_ / "TWO" / "CONF");
  dir_.Write("ONE/CONF/A.INI", "[a]\r\nx=1\r\n");
  dir_.Write("TWO/CONF/A.INI", "[a]\r\nx=2\r\n");
  // The same relative name must reach the file under ONE and then the one under TWO, so contents
  // cannot be remembered by the given name alone. C:conf, without a backslash after the colon,
  // also starts from the current directory of C:.
  for (const auto& [directory, expected] : {std::pair{"C:\\ONE", 1}, {"C:\\TWO", 2}}) {
    ASSERT_EQ(machine_.ChangeDirectory(directory), 0);
    for (const char* name : {"CONF\\A.INI", "C:conf\\a.ini", ".\\CONF\\A.INI"}) {
      SCOPED_TRACE(std::string(directory) + " " + name);
      EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, name), expected);
    }
  }
}

// A read may still answer from the old file when a directory on its path was replaced, but a
// write checks the path and never puts the old file's contents over the new one.
TEST_F(ProfileTest, WriteAfterTheDirectoryWasReplacedKeepsTheNewFile) {
  std::filesystem::create_directory(dir_ / "DATA");
  dir_.Write("DATA/VORN.INI", "[a]\r\nx=1\r\n");
  // This read puts the first file in the cache; renaming its directory then leaves that file
  // unchanged but no longer on the path.
  EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, "C:\\DATA\\VORN.INI"), 1);
  std::filesystem::rename(dir_ / "DATA", dir_ / "OLD");
  std::filesystem::create_directory(dir_ / "DATA");
  dir_.Write("DATA/VORN.INI", "[a]\r\ny=2\r\n");

  EXPECT_TRUE(profiles_.WritePrivateProfileString("a", "z", "3", "C:\\DATA\\VORN.INI"));
  // z joins the y=2 of the new file. Starting from the cached text would have written x=1 back and
  // lost y.
  EXPECT_EQ(dir_.Read("DATA/VORN.INI"), "[a]\r\ny=2\r\nz=3\r\n");
  EXPECT_EQ(dir_.Read("OLD/VORN.INI"), "[a]\r\nx=1\r\n");
  EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, "C:\\DATA\\VORN.INI"), 0);
}

TEST_F(ProfileTest, OpenFilesStayFewAndAreAllClosed) {
  constexpr int kFiles = 100;  // more than the cache keeps open
  auto name = [](int i) { return "F" + std::to_string(i) + ".INI"; };
  // The numbers used run from 1000 to 1100, always four digits, so all these texts have equal
  // sizes, as RewriteInPlace and ReplaceByRename demand.
  auto text = [](int i, char key) {
    return "[a]\r\n" + std::string(1, key) + "=" + std::to_string(1000 + i) + "\r\n";
  };
  for (int i = 0; i < kFiles; ++i) dir_.Write("WINDOWS/" + name(i), text(i, 'x'));
  const std::size_t before = OpenDescriptorCount();
  {
    // A separate instance, so that its destruction at the end of the block can be checked for
    // descriptors left open.
    Profiles profiles(machine_);
    for (int i = 0; i < kFiles; ++i) {
      EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", 0, name(i)), 1000 + i);
    }
    EXPECT_LE(OpenDescriptorCount(), before + 32);

    // Files kept open and files checked by path alike see changes behind our back.
    for (int i : {0, kFiles - 1}) {
      RewriteInPlace(dir_ / "WINDOWS" / name(i), text(i, 'y'));
      EXPECT_EQ(profiles.GetPrivateProfileInt("a", "y", 0, name(i)), 1000 + i);
      // Number i + 1 under key z tells this text from the previous one: for i = 0 the answer is
      // 1001.
      ReplaceByRename(dir_ / "WINDOWS" / name(i), text(i + 1, 'z'));
      EXPECT_EQ(profiles.GetPrivateProfileInt("a", "z", 0, name(i)), 1001 + i);
    }

    for (int i = 0; i < kFiles; ++i) std::filesystem::remove(dir_ / "WINDOWS" / name(i));
    // Reading every removed name makes the cache find the file gone and close it, so the count
    // returns to its start.
    for (int i = 0; i < kFiles; ++i) {
      EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, name(i)), -1);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);

    for (int i = 0; i < 50; ++i) {
      EXPECT_TRUE(profiles.WritePrivateProfileString("a", "x", std::to_string(i), "W.INI"));
      EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "w.ini"), i);
    }
    // Each write puts a new file in place of W.INI, and the descriptor of the old one must be
    // closed: after 50 rounds just one is open.
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), before);

  // Many short-lived instances would add up even a single descriptor lost in each; 49 is the last
  // value the loop above wrote.
  for (int i = 0; i < 200; ++i) {
    Profiles profiles(machine_);
    EXPECT_EQ(profiles.GetPrivateProfileInt("a", "x", -1, "W.INI"), 49);
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(ProfileTest, FailedWriteLeavesFileAndCacheAsTheyWere) {
  const std::string text = "[a]\r\nx=1\r\n[b]\r\ny=2\r\n";
  dir_.Write("WINDOWS/VORN.INI", text);
  EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, "vorn.ini"), 1);
  SafeWriteSteps full_disk = SafeWriteSteps::Real();
  full_disk.write = [](int, const char*, unsigned long) {
    errno = ENOSPC;
    return -1L;
  };
  SafeWriteSteps rename_fails = SafeWriteSteps::Real();
  rename_fails.rename = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  for (const SafeWriteSteps& steps : {full_disk, rename_fails}) {
    profiles_.SetWriteSteps(steps);
    // Replacing a key, deleting a section and creating a file must each fail without a trace.
    EXPECT_FALSE(profiles_.WritePrivateProfileString("a", "x", "2", "vorn.ini"));
    EXPECT_FALSE(profiles_.WritePrivateProfileString("a", std::nullopt, std::nullopt, "vorn.ini"));
    EXPECT_FALSE(profiles_.WritePrivateProfileString("b", "k", "v", "new.ini"));
    EXPECT_EQ(dir_.Read("WINDOWS/VORN.INI"), text);
    EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, "vorn.ini"), 1);
    auto left = std::filesystem::directory_iterator(dir_ / "WINDOWS");
    EXPECT_EQ(std::distance(begin(left), end(left)), 1);  // no temporary file, no new.ini
    EXPECT_EQ(machine_.HostListing(dir_ / "WINDOWS").size(), 1u);
  }
  profiles_.SetWriteSteps(SafeWriteSteps::Real());
  EXPECT_TRUE(profiles_.WritePrivateProfileString("a", "x", "2", "vorn.ini"));
  EXPECT_EQ(profiles_.GetPrivateProfileInt("a", "x", 0, "vorn.ini"), 2);
}

TEST_F(ProfileTest, UnreadableFileReadsAsMissingAndIsNeverOverwritten) {
  std::filesystem::create_directory(dir_ / "WINDOWS" / "DIR.INI");
  // A file inside the directory shows whether a write replaced or emptied it.
  dir_.Write("WINDOWS/DIR.INI/keep", "x");
  // A FIFO without a writer would block a plain open for reading.
  ASSERT_EQ(::mkfifo((dir_ / "WINDOWS" / "FIFO.INI").c_str(), 0600), 0);
  for (const char* name : {"dir.ini", "fifo.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(profiles_.GetPrivateProfileString("a", "x", "dflt", 80, name), "dflt");
    // Treating an unreadable file as an empty one would put a new file in its place, so the write
    // must be refused.
    EXPECT_FALSE(profiles_.WritePrivateProfileString("a", "x", "1", name));
  }
  EXPECT_EQ(dir_.Read("WINDOWS/DIR.INI/keep"), "x");
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "WINDOWS" / "FIFO.INI"));
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"WINDOWS"}));
  auto left = std::filesystem::directory_iterator(dir_ / "WINDOWS");
  EXPECT_EQ(std::distance(begin(left), end(left)), 2);
}

}  // namespace
}  // namespace vorn

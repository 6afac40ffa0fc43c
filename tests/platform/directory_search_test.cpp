/*
 * Checks DOS-style directory searching over real host files: which names a pattern matches, which
 * entries an attribute mask lets through, in what order they come, and how host metadata turns
 * into DOS attributes, dates and sizes. Most tests share a scratch directory holding files,
 * directories, links and a fifo, and reach it through DOS paths. A search starts with FindFirst
 * and goes on with FindNext until that returns false, when error() tells why. Directory listings
 * are kept by the machine and not by the search, so separate searches share them and host changes
 * stay unseen until the cache is dropped.
 */
#include "platform/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dos_error.h"
#include "platform/scoped_time_zone.h"
#include "platform/scratch_machine.h"
#include "support/case_name.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
namespace attr = file_attribute;

// A question mark stands for exactly one character, so W?N fits neither WN nor WIIN. A final ".*"
// also fits a name without a dot, while ".?" does not: README matches README.* but not README.?.
// The row with the long run of a's is about cost as well as result, since a matcher that retried
// every star against every position would take exponential time to say no.
TEST(DosPatternTest, MatchesWildcardsWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"WIN.INI", "*.*", true},
      {"README", "*.*", true},  // no extension at all
      {".profile", "*.*", true},
      {"a.b.c", "*.*", true},
      {"win.ini", "WIN.INI", true},
      {"WIN.INI", "*.INI", true},
      {"WIN.INX", "*.INI", false},
      {"WIN.INI", "W?N.INI", true},
      {"WN.INI", "W?N.INI", false},
      {"WIIN.INI", "W?N.INI", false},
      {"CONFIG.SYS", "*.?YS", true},
      {"README", "README.*", true},
      {"README", "READ*.*", true},
      {"README.TXT", "README", false},
      {"README", "README.?", false},
      {"a.b.c", "*.c", true},
      {"abc", "a*c", true},
      {"ac", "a*?c", false},
      {"abXbc", "a*bc", true},  // the star has to give back what it took
      {"", "*", true},
      {"X", "", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*a*a*b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

// C:\DIR holds one of each kind of entry the search has to tell apart.
class DirectorySearchTest : public ::testing::Test {
 protected:
  // The fixture mixes upper and lower case names so that the tests can tell case-blind order from
  // byte order. EXPECT is used because a constructor cannot hold a gtest ASSERT, which returns
  // from its function.
  DirectorySearchTest() {
    scratch_.Write("C:\\DIR\\b.txt", "bb");
    scratch_.Write("C:\\DIR\\A.TXT", "a");
    scratch_.Write("C:\\DIR\\c.dat", "ccc");
    scratch_.Write("C:\\DIR\\.hidden", "h");
    scratch_.MakeDirectory("C:\\DIR\\Sub");
    scratch_.MakeDirectory("C:\\DIR\\.git");
    scratch_.MakeDirectory("C:\\ELSEWHERE");
    const fs::path dir = scratch_.Host("C:\\DIR");
    EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // The first argument is the link's target, resolved from the directory that holds the link:
    // "nowhere" does not exist there, and loop1 and loop2 point at each other.
    fs::create_symlink("nowhere", dir / "broken");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    fs::create_symlink(".", dir / "here");          // a walk down it would never end
    fs::create_symlink("..", dir / "parent");       // nor down this one
    fs::create_symlink("../ELSEWHERE", dir / "Linked");  // an ordinary linked directory
    fs::create_symlink("b.txt", dir / "linked.txt");
  }

  // Names FindFirst / FindNext return, in order.
  std::vector<std::string> Find(std::string_view pattern, std::uint8_t mask) {
    // A search that fails and one that finds nothing both give an empty list here. Tests that care
    // about the reason use DirectorySearch directly and read error().
    std::vector<std::string> names;
    DirectorySearch search(scratch_.machine());
    FindData found;
    for (bool more = search.FindFirst(pattern, mask, found); more; more = search.FindNext(found)) {
      names.push_back(found.name);
    }
    return names;
  }

  // Returns the first match only, so callers pass a pattern that names one entry. The check is an
  // EXPECT because ASSERT needs a function returning void; after a failure the caller still gets a
  // FindData, but not one that describes a match.
  FindData FindOne(std::string_view pattern, std::uint8_t mask) {
    DirectorySearch search(scratch_.machine());
    FindData found;
    EXPECT_TRUE(search.FindFirst(pattern, mask, found)) << pattern;
    return found;
  }

  testing::ScratchMachine scratch_;
};

using Names = std::vector<std::string>;

// The mask adds kinds of entry to the normal files and does not narrow the result to the kinds
// named: kDirectory lists the directories among the files. An entry with two special traits needs
// both bits, so .git appears only with kHidden and kDirectory together. Order disregards case:
// b.txt comes before Linked, which byte order would put first. Names come back in the host's
// spelling, so B.TXT finds b.txt.
TEST_F(DirectorySearchTest, MaskPatternAndOrderSelectTheEntries) {
  struct Case {
    const char* pattern;
    std::uint8_t mask;
    Names names;
  };
  const Case cases[] = {
      // Normal files only: no directories, no hidden or system files, nothing broken.
      {"C:\\DIR\\*.*", attr::kNormal, {"A.TXT", "b.txt", "c.dat", "linked.txt"}},
      {"C:\\DIR\\*.*", attr::kDirectory,
       {"A.TXT", "b.txt", "c.dat", "Linked", "linked.txt", "Sub"}},
      {"C:\\DIR\\*.*", attr::kHidden, {".hidden", "A.TXT", "b.txt", "c.dat", "linked.txt"}},
      {"C:\\DIR\\*.*", attr::kHidden | attr::kDirectory,
       {".git", ".hidden", "A.TXT", "b.txt", "c.dat", "Linked", "linked.txt", "Sub"}},
      {"C:\\DIR\\*.*", attr::kSystem, {"A.TXT", "b.txt", "c.dat", "fifo", "linked.txt"}},
      {"C:\\DIR\\*.TXT", attr::kNormal, {"A.TXT", "b.txt", "linked.txt"}},
      {"C:\\DIR\\?.*", attr::kNormal, {"A.TXT", "b.txt", "c.dat"}},
      {"c:\\dir\\B.TXT", attr::kNormal, {"b.txt"}},
      {"C:/DIR/*.dat", attr::kNormal, {"c.dat"}},
      {"DIR\\*.DAT", attr::kNormal, {"c.dat"}},  // relative to the current directory
      {"C:\\DIR\\SUB", attr::kNormal, {}},
      {"C:\\DIR\\SUB", attr::kDirectory, {"Sub"}},
      {"C:\\DIR\\.HIDDEN", attr::kNormal, {}},
      {"C:\\DIR\\*", attr::kNormal, {"A.TXT", "b.txt", "c.dat", "linked.txt"}},
      {"C:\\*.*", attr::kDirectory, {"DIR", "ELSEWHERE"}},
  };
  for (const Case& c : cases) {
    // The mask is cast because a std::uint8_t would be streamed as a character.
    EXPECT_EQ(Find(c.pattern, c.mask), c.names) << c.pattern << " mask " << int(c.mask);
  }
}

TEST_F(DirectorySearchTest, AttributesTellTheKindOfEntry) {
  struct Case {
    const char* pattern;
    std::uint8_t attributes;
  };
  // A link takes the attributes of what it leads to: LINKED.TXT is an archive file like A.TXT, and
  // LINKED a directory like SUB. A leading dot adds kHidden to either kind, and the fifo is
  // kSystem alone.
  const Case cases[] = {
      {"C:\\DIR\\A.TXT", attr::kArchive},
      {"C:\\DIR\\LINKED.TXT", attr::kArchive},
      {"C:\\DIR\\SUB", attr::kDirectory},
      {"C:\\DIR\\LINKED", attr::kDirectory},
      {"C:\\DIR\\.HIDDEN", attr::kArchive | attr::kHidden},
      {"C:\\DIR\\.GIT", attr::kDirectory | attr::kHidden},
      {"C:\\DIR\\FIFO", attr::kSystem},
  };
  // Asks for all the special kinds, since the hidden, system and directory rows would not be found
  // under kNormal.
  constexpr std::uint8_t kEverything = attr::kHidden | attr::kSystem | attr::kDirectory;
  for (const Case& c : cases) {
    EXPECT_EQ(FindOne(c.pattern, kEverything).attributes, c.attributes) << c.pattern;
  }
}

TEST_F(DirectorySearchTest, LinksThatLeadNowhereOrBackUpAreNeverFound) {
  // Even the widest mask must not bring these links back, which shows that they are left out for
  // where they lead and not for their attributes.
  constexpr std::uint8_t kEverything = attr::kHidden | attr::kSystem | attr::kDirectory;
  const Names names = Find("C:\\DIR\\*.*", kEverything);
  for (const char* skipped : {"broken", "loop1", "loop2", "here", "parent"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), skipped), 0) << skipped;
  }
}

TEST_F(DirectorySearchTest, DateTimeAndSizeComeFromTheHostFile) {
  // DOS date and time words hold local time, so the zone has to be fixed for the expected values
  // to hold.
  const testing::ScopedTimeZone utc("UTC");
  const fs::path file = scratch_.Write("C:\\DIR\\DATED.BIN", std::string(70000, 'x'));
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
  // modification time.
  const timespec times[2] = {{0, UTIME_OMIT}, {771676201, 0}};  // 1994-06-15 10:30:01
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const FindData found = FindOne("C:\\DIR\\DATED.BIN", attr::kNormal);
  // The date packs years since 1980, month and day: 14 << 9 | 6 << 5 | 15 is 0x1CCF. The time
  // packs hours, minutes and half seconds: 10 << 11 | 30 << 5 | 0 is 0x53C0, so the odd second is
  // lost.
  EXPECT_EQ(found.date, 0x1CCF);
  EXPECT_EQ(found.time, 0x53C0);
  EXPECT_EQ(found.size, 70000u);
}

TEST_F(DirectorySearchTest, SizeBeyondFourGigabytesIsClamped) {
  const fs::path file = scratch_.Write("C:\\DIR\\HUGE.BIN");
  // truncate extends the file with a hole, so 5 GiB takes hardly any disk space. Cut to 32 bits
  // the size would read as 1 GiB; the search must report the largest 32-bit value instead.
  if (::truncate(file.c_str(), 5LL << 30) != 0) GTEST_SKIP() << "no sparse files here";
  EXPECT_EQ(FindOne("C:\\DIR\\HUGE.BIN", attr::kNormal).size, 0xFFFFFFFFu);
}

TEST_F(DirectorySearchTest, FileWeMayNotWriteIsReadOnly) {
  const fs::path file = scratch_.Write("C:\\DIR\\LOCKED.TXT", "x");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(scratch_.Host("C:\\DIR\\b.txt"), fs::perms::all);
  // Root may write anything; the search has to run as somebody who may not.
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    constexpr uid_t kNobody = 65534;
    // The unprivileged user must be able to pass through the scratch root to reach the files below
    // it.
    fs::permissions(scratch_.scratch().path(), fs::perms::owner_all | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
    // Only the effective user changes. The real user stays root, which is what allows the switch
    // back further down.
    if (::seteuid(kNobody) != 0) GTEST_SKIP() << "cannot drop to an unprivileged user";
  }
  // Results are only collected while the user is lowered. An ASSERT failing here would leave the
  // test before root is restored.
  const std::uint8_t locked = FindOne("C:\\DIR\\LOCKED.TXT", attr::kNormal).attributes;
  const std::uint8_t open = FindOne("C:\\DIR\\B.TXT", attr::kNormal).attributes;
  // A caller that does not ask gets the rest alike and the read-only bit clear.
  FindData asked;
  FindData not_asked;
  // The && skips the second call when the first fails, so described has to be asserted before
  // either result is read.
  const bool described = StatHostFile(file, asked) && StatHostFile(file, not_asked, false);
  if (as_root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_EQ(locked, attr::kArchive | attr::kReadOnly);
  EXPECT_EQ(open, attr::kArchive);
  ASSERT_TRUE(described);
  EXPECT_EQ(asked.attributes, attr::kArchive | attr::kReadOnly);
  EXPECT_EQ(not_asked.attributes, attr::kArchive);
  EXPECT_EQ(std::make_tuple(not_asked.date, not_asked.time, not_asked.size),
            std::make_tuple(asked.date, asked.time, asked.size));
}

TEST_F(DirectorySearchTest, FailuresSayWhy) {
  struct Case {
    const char* pattern;
    std::uint8_t mask;
    int error;
  };
  // A directory part that cannot be searched gives kPathNotFound. Where the directory is there but
  // nothing fits, a wildcard pattern gives kNoMoreFiles and a plain name kFileNotFound. SUB
  // exists, but a mask without kDirectory makes it count as missing.
  const Case cases[] = {
      {"C:\\NOWHERE\\*.*", attr::kNormal, dos_error::kPathNotFound},
      {"C:\\DIR\\A.TXT\\*.*", attr::kNormal, dos_error::kPathNotFound},  // a file, not a directory
      {"Q:\\*.*", attr::kNormal, dos_error::kPathNotFound},
      {"C:\\DIR\\*.XYZ", attr::kNormal, dos_error::kNoMoreFiles},
      {"C:\\DIR\\MISSING.TXT", attr::kNormal, dos_error::kFileNotFound},
      {"C:\\DIR\\SUB", attr::kNormal, dos_error::kFileNotFound},
  };
  for (const Case& c : cases) {
    DirectorySearch search(scratch_.machine());
    FindData found;
    EXPECT_FALSE(search.FindFirst(c.pattern, c.mask, found)) << c.pattern;
    EXPECT_EQ(search.error(), c.error) << c.pattern;
  }
}

TEST_F(DirectorySearchTest, FindNextEndsWithNoMoreFilesAndFindFirstStartsAfresh) {
  DirectorySearch search(scratch_.machine());
  FindData found;
  ASSERT_TRUE(search.FindFirst("C:\\DIR\\*.DAT", attr::kNormal, found));
  EXPECT_EQ(found.name, "c.dat");
  EXPECT_FALSE(search.FindNext(found));
  EXPECT_EQ(search.error(), dos_error::kNoMoreFiles);
  // An ended search stays ended when asked again; only a new FindFirst revives the object, and it
  // also clears the error.
  EXPECT_FALSE(search.FindNext(found));
  ASSERT_TRUE(search.FindFirst("C:\\DIR\\*.TXT", attr::kNormal, found));
  EXPECT_EQ(found.name, "A.TXT");
  EXPECT_EQ(search.error(), dos_error::kNone);
  ASSERT_TRUE(search.FindNext(found));
  EXPECT_EQ(found.name, "b.txt");
}

TEST_F(DirectorySearchTest, ManySearchesInOneDirectoryReadItOnce) {
  Machine& machine = scratch_.machine();
  // Find builds a new DirectorySearch on each call, so a listing can be reused only if the machine
  // holds it. The names below include one that is missing and one wildcard: neither may cause
  // another read.
  Find("C:\\DIR\\*.*", attr::kNormal);
  const int after_first = machine.listings_read();
  for (const char* name : {"A.TXT", "B.TXT", "C.DAT", "X.Y", "*.TXT", "SUB"}) {
    Find(std::string("C:\\DIR\\") + name, attr::kDirectory);
  }
  EXPECT_EQ(machine.listings_read(), after_first);
  // Files made behind the machine's back show once the cache is dropped.
  scratch_.Write("C:\\DIR\\NEW.TXT");
  // The file is already on the host, yet the kept listing still answers without it.
  EXPECT_EQ(Find("C:\\DIR\\NEW.TXT", attr::kNormal), Names{});
  machine.DropListingCache();
  EXPECT_EQ(Find("C:\\DIR\\NEW.TXT", attr::kNormal), Names{"NEW.TXT"});
}

// Host names that no DOS name can be: a listing leaves them out, as DOS never made them, so no
// report row or result record is split by a newline and no path names a directory that is not.
struct OddHostName {
  // Goes into the test's name in place of the host name, because gtest allows only letters, digits
  // and underscores there.
  const char* label;
  std::string name;
};

class OddHostNameTest : public ::testing::TestWithParam<OddHostName> {};

TEST_P(OddHostNameTest, IsLeftOutOfListings) {
  testing::ScratchMachine scratch;
  scratch.Write("C:\\DIR\\KEPT.TXT", "k");
  // Joined as a host path, because a backslash or colon in the name would change the meaning of a
  // DOS path.
  const fs::path odd = scratch.Host("C:\\DIR") / GetParam().name;
  fs::create_directory(odd);
  // The temporary stream closes at the end of the statement, so the file is written before the
  // search begins.
  std::ofstream(odd / "INSIDE.TXT") << "i";
  std::ofstream(scratch.Host("C:\\DIR") / (GetParam().name + ".TXT")) << "f";
  DirectorySearch search(scratch.machine());
  FindData found;
  std::vector<std::string> names;
  // kDirectory lets both the odd directory and the odd file through by kind, so only their names
  // can keep them out. KEPT.TXT shows that the listing itself was read.
  for (bool more = search.FindFirst("C:\\DIR\\*.*", attr::kDirectory, found); more;
       more = search.FindNext(found)) {
    names.push_back(found.name);
  }
  EXPECT_EQ(names, std::vector<std::string>{"KEPT.TXT"});
  EXPECT_FALSE(HoldsAsDosName(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddHostNameTest,
    ::testing::Values(OddHostName{"newline", "two\nlines"}, OddHostName{"carriage_return", "cr\rx"},
                      OddHostName{"tab", "a\tb"}, OddHostName{"delete", "del\x7f"},
                      OddHostName{"backslash", "dir\\with"}, OddHostName{"colon", "c:x"},
                      OddHostName{"star", "st*r"}, OddHostName{"question_mark", "wh?"},
                      OddHostName{"quote", "say\"x"}, OddHostName{"less", "a<b"},
                      OddHostName{"greater", "a>b"}, OddHostName{"pipe", "a|b"}),
    [](const ::testing::TestParamInfo<OddHostName>& info) { return test::CaseName(info, info.param.label); });

// The counterpart to the refused names: a name need not fit the 8.3 form, so blanks, several dots
// and signs such as + , ; = [ ] are accepted.
TEST(OddHostNameTest, LongNamesBlanksAndOtherSignsStay) {
  for (const char* name : {"Program Files", "drive_c", "a+b,c;d=e[f]", "READ.ME.TXT", "~KOR0001.TMP"}) {
    EXPECT_TRUE(HoldsAsDosName(name)) << name;
  }
}

}  // namespace
}  // namespace vorn

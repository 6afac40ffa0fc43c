/*
 * Exercises the file calls a DOS program would make, against host directories that stand for
 * drives. Each test gets a fresh scratch machine with a FileServices on top of it, sets up files
 * by DOS path, makes a call and checks the DOS error as well as what is left on the host. The
 * machine caches directory listings, so many tests search before and after a change to show that
 * the listing follows it. Disk failures are produced by swapping single write steps for functions
 * that set errno and fail.
 */
#include "platform/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <set>
#include <string>

#include "platform/directory_search.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/scoped_time_zone.h"
#include "platform/scratch_machine.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class FileServicesTest : public ::testing::Test {
 protected:
  // Searches through the machine's cached listings and not the host directly. Calling it before a
  // change loads the listing, and calling it afterwards shows whether the change reached that
  // listing.
  bool Found(std::string_view pattern) {
    DirectorySearch search(scratch_.machine());
    FindData found;
    return search.FindFirst(pattern, file_attribute::kNormal, found);
  }
  // A function that returns a value cannot use ASSERT, so a failed stat is recorded and the zeroed
  // info gives time 0.
  timespec ModificationTime(std::string_view dos_path) const {
    struct stat info {};
    EXPECT_EQ(::stat(scratch_.Host(dos_path).c_str(), &info), 0) << dos_path;
    return info.st_mtim;
  }
  // ASSERT leaves only this helper when it fails; the calling test goes on.
  void SetModificationTime(std::string_view dos_path, timespec time) const {
    // The first entry is the access time, which UTIME_OMIT leaves unchanged; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, scratch_.Host(dos_path).c_str(), times, 0), 0);
  }

  // Has to stay declared before files_, whose initialiser calls scratch_.machine(). Members are
  // built in declaration order and destroyed in reverse, so the machine also outlives the services
  // that use it.
  testing::ScratchMachine scratch_;
  FileServices files_{scratch_.machine()};
};

// ---- OpenFile ----

TEST_F(FileServicesTest, OpenFileParseGivesTheFullUpperCasePath) {
  scratch_.MakeDirectory("C:\\WORK");
  ASSERT_EQ(scratch_.machine().ChangeDirectory("C:\\work"), 0);
  struct Case {
    const char* name;
    int error;
    const char* path;
  };
  // The test writes none of these files, because parsing only works out a path. With C:\WORK
  // current, c:sub/x.txt has a drive but no leading backslash and so continues from there, while
  // \dos starts at the root of the current drive. Climbing above the root is a path error, and a
  // failed parse leaves the path empty.
  const Case cases[] = {
      {"win.ini", 0, "C:\\WORK\\WIN.INI"},
      {"..\\autoexec.bat", 0, "C:\\AUTOEXEC.BAT"},
      {"\\dos\\.\\himem.sys", 0, "C:\\DOS\\HIMEM.SYS"},
      {"c:sub/x.txt", 0, "C:\\WORK\\SUB\\X.TXT"},
      {"d:readme", 0, "D:\\README"},
      {"q:\\x", dos_error::kInvalidDrive, ""},
      {"C:\\..\\x", dos_error::kPathNotFound, ""},
  };
  for (const Case& c : cases) {
    const OpenFileResult result = files_.OpenFileParse(c.name);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.path, c.path) << c.name;
  }
}

TEST_F(FileServicesTest, OpenFileExistSearchesThePlacesInOrder) {
  scratch_.MakeDirectory("C:\\WORK");
  ASSERT_EQ(scratch_.machine().ChangeDirectory("C:\\WORK"), 0);
  // Current directory, Windows, system, programs, then each PATH directory (PATH has an empty
  // part between the two, which is skipped).
  const std::vector<std::string> places = {"C:\\WORK",   "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM",
                                           "C:\\VORN",   "C:\\DOS",     "C:\\UTIL"};
  // Each file goes into its own place and all later ones, so only a search in the right order
  // finds the expected copy. FILE2.INI, for example, lies in SYSTEM, VORN, DOS and UTIL, and the
  // answer has to be the one in C:\WINDOWS\SYSTEM.
  for (std::size_t first = 0; first < places.size(); ++first) {
    const std::string name = "FILE" + std::to_string(first) + ".INI";
    for (std::size_t i = first; i < places.size(); ++i) scratch_.Write(JoinDosPath(places[i], name));
    const OpenFileResult result = files_.OpenFileExist(ToLowerAscii(name));
    EXPECT_EQ(result.error, 0) << name;
    EXPECT_EQ(result.path, JoinDosPath(places[first], name));
  }
}

TEST_F(FileServicesTest, OpenFileExistFollowsTheCurrentDirectory) {
  scratch_.Write("C:\\ONE\\SAME.INI");
  scratch_.Write("C:\\TWO\\SAME.INI");
  scratch_.Write("C:\\WINDOWS\\SAME.INI");
  // Neither ONE nor TWO is current yet, so the search goes on to the Windows directory. The same
  // name is asked for again after each change of directory, so an answer remembered by name alone
  // would fail here.
  EXPECT_EQ(files_.OpenFileExist("SAME.INI").path, "C:\\WINDOWS\\SAME.INI");
  ASSERT_EQ(scratch_.machine().ChangeDirectory("C:\\TWO"), 0);
  EXPECT_EQ(files_.OpenFileExist("SAME.INI").path, "C:\\TWO\\SAME.INI");
  // A path without a drive is taken on the current drive, here C:.
  ASSERT_EQ(scratch_.machine().ChangeDirectory("\\ONE"), 0);
  EXPECT_EQ(files_.OpenFileExist("same.ini").path, "C:\\ONE\\SAME.INI");
}

TEST_F(FileServicesTest, OpenFileExistLooksUpAPathAsItStands) {
  scratch_.Write("C:\\WINDOWS\\win.ini");
  scratch_.Write("C:\\DOS\\HIMEM.SYS");
  scratch_.MakeDirectory("C:\\WINDOWS\\SYSTEM");
  struct Case {
    const char* name;
    int error;
    const char* path;
  };
  // A name with a drive or directory is looked up in that one place. The error tells how far the
  // lookup came: the drive is unknown, the directory is missing, the file is missing, or the path
  // names a directory. A bare name goes through the search instead, which is why SYSTEM gives file
  // not found where its full path gives access denied.
  const Case cases[] = {
      {"C:\\WINDOWS\\WIN.INI", 0, "C:\\WINDOWS\\WIN.INI"},  // host name in another case
      {"c:\\windows\\Win.Ini", 0, "C:\\WINDOWS\\WIN.INI"},
      {"\\dos\\himem.sys", 0, "C:\\DOS\\HIMEM.SYS"},
      {"C:HIMEM.SYS", dos_error::kFileNotFound, ""},  // the current directory C:\, not PATH
      {"C:\\WINDOWS\\HIMEM.SYS", dos_error::kFileNotFound, ""},
      {"C:\\NOWHERE\\WIN.INI", dos_error::kPathNotFound, ""},
      {"C:\\WINDOWS\\SYSTEM", dos_error::kAccessDenied, ""},
      {"Q:\\WIN.INI", dos_error::kInvalidDrive, ""},
      {"NOTHERE.INI", dos_error::kFileNotFound, ""},
      {"SYSTEM", dos_error::kFileNotFound, ""},  // a directory is not a file to be found
  };
  for (const Case& c : cases) {
    const OpenFileResult result = files_.OpenFileExist(c.name);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.path, c.path) << c.name;
  }
}

TEST_F(FileServicesTest, OpenFileExistReadsEachDirectoryOnce) {
  scratch_.Write("C:\\UTIL\\LAST.INI");
  // LAST.INI lies in the last PATH directory and the other names nowhere, so each lookup passes
  // through every place and loads its listing.
  for (const char* name : {"A.INI", "B.INI", "C.INI", "LAST.INI"}) files_.OpenFileExist(name);
  const int reads = scratch_.machine().listings_read();
  // New missing names rule out remembered answers: they have to be settled from the listings
  // already held, without another read.
  for (const char* name : {"D.INI", "E.INI", "F.INI", "LAST.INI"}) files_.OpenFileExist(name);
  EXPECT_EQ(scratch_.machine().listings_read(), reads);
}

// ---- GetTempFileName ----

TEST_F(FileServicesTest, TempFileNameIsNewCreatedAndUnique) {
  scratch_.MakeDirectory("C:\\WORK");
  // The tilde, three prefix letters and four hex digits fill the eight characters of a DOS name.
  const std::regex form(R"(C:\\WORK\\~KOR[0-9A-F]{4}\.TMP)");
  std::set<std::string> names;
  for (int i = 0; i < 40; ++i) {
    const OpenFileResult result = files_.GetTempFileName("c:\\work", "kor");
    ASSERT_EQ(result.error, 0);
    EXPECT_TRUE(std::regex_match(result.path, form)) << result.path;
    // insert reports false in second when the name was already in the set.
    EXPECT_TRUE(names.insert(result.path).second) << "repeated " << result.path;
    struct stat info {};
    // The call creates the empty file itself, which is what keeps the name taken for the next
    // caller.
    ASSERT_EQ(::stat(scratch_.Host(result.path).c_str(), &info), 0) << result.path;
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
  }
  // Another object (another program) in the same directory does not take the same names.
  FileServices other(scratch_.machine());
  // The forty files still exist, so a second object has to get past them even though it shares no
  // state with files_ beyond the machine.
  const OpenFileResult result = other.GetTempFileName("C:\\WORK", "kor");
  ASSERT_EQ(result.error, 0);
  EXPECT_FALSE(names.count(result.path)) << result.path;
}

TEST_F(FileServicesTest, TempFilePrefixIsCutAndUpperCased) {
  struct Case {
    const char* prefix;
    const char* pattern;
  };
  // The prefix is cut to three characters and not padded when shorter: korx gives ~KOR and four
  // digits, ab gives ~AB and four digits, and an empty prefix leaves the tilde and the digits.
  const Case cases[] = {
      {"kor", R"(C:\\~KOR[0-9A-F]{4}\.TMP)"},
      {"korx", R"(C:\\~KOR[0-9A-F]{4}\.TMP)"},
      {"ab", R"(C:\\~AB[0-9A-F]{4}\.TMP)"},
      {"", R"(C:\\~[0-9A-F]{4}\.TMP)"},
  };
  for (const Case& c : cases) {
    const OpenFileResult result = files_.GetTempFileName("C:\\", c.prefix);
    EXPECT_EQ(result.error, 0) << c.prefix;
    EXPECT_TRUE(std::regex_match(result.path, std::regex(c.pattern))) << result.path;
  }
}

TEST_F(FileServicesTest, TempFileNameTakenInAnotherCaseIsPassedOver) {
  // The path has the form C:\~KOR1A2B.TMP, so the digits start at index 7, after three characters
  // for the root and four for ~KOR.
  const OpenFileResult first = files_.GetTempFileName("C:\\", "kor");
  ASSERT_EQ(first.error, 0);
  // Whatever number comes next, take it (and the one after) in lower case on the host.
  const unsigned number = std::stoul(first.path.substr(7, 4), nullptr, 16);
  std::set<std::string> taken;
  for (unsigned step = 1; step <= 2; ++step) {
    char name[16];
    // The mask wraps FFFF + 1 round to 0000, which keeps the number at four digits. The name takes
    // 12 characters and a terminator, so it fits the buffer.
    std::snprintf(name, sizeof name, "~kor%04x.tmp", (number + step) & 0xFFFF);
    scratch_.Write(std::string("C:\\") + name);
    // Kept in upper case because the returned paths are in upper case; otherwise the check below
    // could never find a match.
    taken.insert(ToUpperAscii(std::string("C:\\") + name));
  }
  const OpenFileResult second = files_.GetTempFileName("C:\\", "kor");
  ASSERT_EQ(second.error, 0);
  EXPECT_FALSE(taken.count(second.path)) << second.path;
}

// The making part on its own, for a caller that keeps the names of the directory itself.
TEST_F(FileServicesTest, TempFileMadeForACallerGoesPastTheNamesItKnows) {
  const std::filesystem::path work = scratch_.MakeDirectory("C:\\WORK");
  std::vector<std::string> asked;
  // Answers true, meaning the name is taken, for the first three names and false from the fourth
  // on. It also records each name so the test can look at all of them.
  const auto three_known = [&asked](const std::string& name) {
    asked.push_back(name);
    return asked.size() <= 3;
  };
  const OpenFileResult made = files_.CreateTempFile(work, "C:\\Work", "res", three_known);
  ASSERT_EQ(made.error, 0);
  // Three refusals and one acceptance; a further call would mean the maker asked again after a
  // name was free.
  ASSERT_EQ(asked.size(), 4u);
  for (const std::string& name : asked) {
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(~RES[0-9A-F]{4}\.TMP)"))) << name;
  }
  // The directory is given as C:\Work but comes back in upper case, joined to the last name asked
  // about.
  EXPECT_EQ(made.path, "C:\\WORK\\" + asked.back());
  EXPECT_TRUE(std::filesystem::is_regular_file(work / asked.back()));
  // A slash in the prefix would make the name reach into another directory, so it is refused as a
  // bad parameter.
  EXPECT_EQ(files_.CreateTempFile(work, "C:\\WORK", "a/b", three_known).error,
            dos_error::kInvalidParameter);
}

TEST_F(FileServicesTest, TempFileShowsInASearchOfItsDirectory) {
  EXPECT_FALSE(Found("C:\\*.TMP"));  // the listing of C:\ is cached now
  const OpenFileResult result = files_.GetTempFileName("C:\\", "kor");
  ASSERT_EQ(result.error, 0);
  // Succeeds only if creating the file also updated or dropped the cached listing of C:\.
  EXPECT_TRUE(Found(result.path));
}

TEST_F(FileServicesTest, TempFileNameFailures) {
  scratch_.Write("C:\\FILE.TXT");
  EXPECT_EQ(files_.GetTempFileName("C:\\NOWHERE", "kor").error, dos_error::kPathNotFound);
  // A file given where a directory is needed counts as a missing path.
  EXPECT_EQ(files_.GetTempFileName("C:\\FILE.TXT", "kor").error, dos_error::kPathNotFound);
  EXPECT_EQ(files_.GetTempFileName("Q:\\", "kor").error, dos_error::kInvalidDrive);
  EXPECT_EQ(files_.GetTempFileName("C:\\", "a\\b").error, dos_error::kInvalidParameter);
  EXPECT_EQ(files_.GetTempFileName("C:\\", "../").error, dos_error::kInvalidParameter);
  // The scratch directory still holds just the two drive directories, so the ../ prefix created
  // nothing beside them.
  EXPECT_EQ(scratch_.scratch().Names(), (std::vector<std::string>{"c", "d"}));
}

// ---- status and date ----

TEST_F(FileServicesTest, StatAndSetFileDateTime) {
  // DOS stamps are in local time, so the zone is fixed to make the host time below hold on every
  // machine.
  const testing::ScopedTimeZone utc("UTC");
  scratch_.Write("C:\\DOS\\himem.sys", std::string(1234, 'h'));
  // The date is (14 << 9) | (6 << 5) | 15, with years counted from 1980, and the time is (10 <<
  // 11) | (30 << 5).
  const DosDateTime stamp{0x1CCF, 0x53C0};  // 1994-06-15 10:30:00
  EXPECT_EQ(files_.SetFileDateTime("C:\\DOS\\HIMEM.SYS", stamp), 0);
  // The file was set through its upper-case name, while its host name is in lower case.
  EXPECT_EQ(ModificationTime("C:\\DOS\\himem.sys").tv_sec, 771676200);
  const FileStatus file = files_.Stat("c:\\dos\\HIMEM.SYS");
  EXPECT_EQ(file.error, 0);
  EXPECT_FALSE(file.directory);
  EXPECT_EQ(file.attributes, file_attribute::kArchive);
  EXPECT_EQ(file.stamp.date, stamp.date);
  EXPECT_EQ(file.stamp.time, stamp.time);
  EXPECT_EQ(file.size, 1234u);
  const FileStatus directory = files_.Stat("C:\\DOS");
  EXPECT_EQ(directory.error, 0);
  EXPECT_TRUE(directory.directory);
  EXPECT_EQ(directory.attributes, file_attribute::kDirectory);

  // A missing name in an existing directory and a missing directory give different errors, for
  // reading the status and for setting the date alike.
  EXPECT_EQ(files_.Stat("C:\\DOS\\MISSING.SYS").error, dos_error::kFileNotFound);
  EXPECT_EQ(files_.Stat("C:\\NOWHERE\\MISSING.SYS").error, dos_error::kPathNotFound);
  EXPECT_EQ(files_.Stat("Q:\\X").error, dos_error::kInvalidDrive);
  EXPECT_EQ(files_.SetFileDateTime("C:\\DOS\\MISSING.SYS", stamp), dos_error::kFileNotFound);
  EXPECT_EQ(files_.SetFileDateTime("C:\\NOWHERE\\X", stamp), dos_error::kPathNotFound);
}

// ---- copy ----

TEST_F(FileServicesTest, CopyAppendAddsToAnExistingDestination) {
  std::string source(5000, '\0');  // more than two blocks, and binary
  // Since 7 is odd, every run of 256 bytes holds each byte value once, including zero, CR and LF.
  // A copy that stopped at a zero or translated line ends would show up.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7);
  scratch_.Write("C:\\SRC.BIN", source);
  scratch_.Write("C:\\DST.LOG", "head\r\n");
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kAppend, "C:\\SRC.BIN", "C:\\DST.LOG"), 0);
  EXPECT_EQ(scratch_.Read("C:\\DST.LOG"), "head\r\n" + source);
  EXPECT_EQ(scratch_.Read("C:\\SRC.BIN"), source);
}

TEST_F(FileServicesTest, CopyAppendNeedsTheDestinationAndNeverItself) {
  scratch_.Write("C:\\SRC.TXT", "text");
  // Appending does not create the destination; the check after it makes sure no empty file was
  // left.
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kAppend, "C:\\SRC.TXT", "C:\\NEW.TXT"),
            dos_error::kFileNotFound);
  EXPECT_FALSE(scratch_.Exists("C:\\NEW.TXT"));
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kAppend, "C:\\SRC.TXT", "C:\\NOWHERE\\NEW.TXT"),
            dos_error::kPathNotFound);
  // The two spellings name the same file. Appending a file to itself is refused, as the copy would
  // keep reading what it had just written.
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kAppend, "C:\\SRC.TXT", "c:\\src.txt"),
            dos_error::kAccessDenied);
  EXPECT_EQ(scratch_.Read("C:\\SRC.TXT"), "text");
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kAppend, "C:\\MISSING.TXT", "C:\\SRC.TXT"),
            dos_error::kFileNotFound);
}

TEST_F(FileServicesTest, CopyCreateMakesTheDestinationWithTheSourceDateAndTime) {
  // One byte more than 4096, so the copy has to handle a remainder.
  const std::string source(4097, 's');
  scratch_.Write("C:\\SRC.TXT", source);
  // An odd second with nanoseconds shows that the host time is copied in full. Going through a DOS
  // stamp would round it down to 771676200.
  SetModificationTime("C:\\SRC.TXT", {771676201, 123456789});
  scratch_.Write("C:\\OLD.TXT", "an older and longer content");
  EXPECT_FALSE(Found("C:\\NEW.TXT"));  // the listing of C:\ is cached now
  for (const char* destination : {"C:\\NEW.TXT", "C:\\OLD.TXT"}) {
    EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\SRC.TXT", destination), 0);
    EXPECT_EQ(scratch_.Read(destination), source) << destination;
    const timespec stamp = ModificationTime(destination);
    EXPECT_EQ(stamp.tv_sec, 771676201) << destination;
    EXPECT_EQ(stamp.tv_nsec, 123456789) << destination;
    // NEW.TXT was absent from the cached listing, so finding it shows that the copy made the
    // change visible to searches.
    EXPECT_TRUE(Found(destination)) << destination;
  }
  const std::vector<std::string> expected = {"NEW.TXT", "OLD.TXT", "SRC.TXT"};
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch_.Host("C:\\"))) {
    names.push_back(entry.path().filename().string());
  }
  // The host gives directory entries in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);  // no temporary file left behind
}

TEST_F(FileServicesTest, CopyCreateThatFailsLeavesTheOldDestination) {
  scratch_.Write("C:\\SRC.TXT", "new content");
  scratch_.Write("C:\\DST.TXT", "old content");
  // Starts from the real steps and replaces only the write, so everything up to the first write
  // behaves normally.
  SafeWriteSteps full_disk = SafeWriteSteps::Real();
  // Acts like a full disk: the error number is set and -1 returned, as the system call would do.
  full_disk.write = [](int, const char*, unsigned long) -> long {
    errno = ENOSPC;
    return -1;
  };
  files_.SetWriteSteps(full_disk);
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\SRC.TXT", "C:\\DST.TXT"),
            dos_error::kWriteFault);
  EXPECT_EQ(scratch_.Read("C:\\DST.TXT"), "old content");
  // Writes still fail here, yet the missing source is what gets reported.
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\MISSING.TXT", "C:\\DST.TXT"),
            dos_error::kFileNotFound);
  // With the real steps back, the remaining errors come from the paths and not from the simulated
  // full disk.
  files_.SetWriteSteps(SafeWriteSteps::Real());
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\SRC.TXT", "C:\\NOWHERE\\DST.TXT"),
            dos_error::kPathNotFound);
  // A directory cannot be the source of a copy.
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\", "C:\\DST.TXT"),
            dos_error::kAccessDenied);
  EXPECT_EQ(scratch_.Read("C:\\DST.TXT"), "old content");
}

TEST_F(FileServicesTest, CopyCreateOntoADirectoryIsRefusedAndWritesNothing) {
  scratch_.Write("C:\\SRC.TXT", "content");
  // A directory that bears the destination's name, which the call below spells in lower case.
  scratch_.MakeDirectory("C:\\WORK\\DST.TXT");
  EXPECT_EQ(files_.CopyFile(FileServices::CopyMode::kCreate, "C:\\SRC.TXT", "c:\\work\\dst.txt"),
            dos_error::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(scratch_.Host("C:\\WORK\\DST.TXT")));
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.Host("C:\\WORK\\DST.TXT")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.Host("C:\\WORK")),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file beside it
}

// ---- rename, replace, delete, remove directory ----

TEST_F(FileServicesTest, RenameRefusesAnExistingDestination) {
  scratch_.Write("C:\\A.TXT", "a");
  scratch_.Write("C:\\b.txt", "b");
  struct Case {
    const char* from;
    const char* to;
    int error;
  };
  // Every row has to fail, so A.TXT stays in place for the rows after it. Both ends are checked: a
  // missing source file, a missing directory on either side and an unknown drive each give their
  // own error.
  const Case cases[] = {
      {"C:\\A.TXT", "C:\\b.txt", dos_error::kAccessDenied},
      {"C:\\A.TXT", "C:\\B.TXT", dos_error::kAccessDenied},  // present in another case
      {"C:\\MISSING.TXT", "C:\\C.TXT", dos_error::kFileNotFound},
      {"C:\\NOWHERE\\A.TXT", "C:\\C.TXT", dos_error::kPathNotFound},
      {"C:\\A.TXT", "C:\\NOWHERE\\C.TXT", dos_error::kPathNotFound},
      {"C:\\A.TXT", "Q:\\C.TXT", dos_error::kInvalidDrive},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.Rename(c.from, c.to), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(scratch_.Read("C:\\A.TXT"), "a");
  EXPECT_EQ(scratch_.Read("C:\\b.txt"), "b");
}

TEST_F(FileServicesTest, RenameMovesAndTheSearchSeesIt) {
  scratch_.Write("C:\\A.TXT", "a");
  scratch_.MakeDirectory("C:\\SUB");
  // These two searches load the listings of both directories. The rename then has to correct both,
  // or A.TXT would still be found and C.TXT would not.
  EXPECT_TRUE(Found("C:\\A.TXT"));
  EXPECT_FALSE(Found("C:\\SUB\\C.TXT"));
  EXPECT_EQ(files_.Rename("c:\\a.txt", "C:\\SUB\\C.TXT"), 0);
  EXPECT_FALSE(Found("C:\\A.TXT"));
  EXPECT_TRUE(Found("C:\\SUB\\C.TXT"));
  EXPECT_EQ(scratch_.Read("C:\\SUB\\C.TXT"), "a");
}

TEST_F(FileServicesTest, RenameAcrossFileSystemsIsNotSameDevice) {
  // /dev/shm is a file system of its own on most Linux hosts.
  struct stat shm {}, scratch {};
  // Equal device numbers mean both paths are on one file system, where a rename would succeed and
  // the test would prove nothing.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(scratch_.Host("C:\\").c_str(), &scratch) != 0 ||
      shm.st_dev == scratch.st_dev) {
    GTEST_SKIP() << "no second file system at hand";
  }
  // mkdtemp writes the final name over the X characters, so this has to be a writable array.
  char pattern[] = "/dev/shm/vorn-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  // A copy of the scratch machine's description with one more drive. Drives count from 0 at A, so
  // index 4 is E:, while C: still leads to the same host directory.
  MachineDescription description = scratch_.machine().description();
  description.drives[4] = DriveMapping{pattern, drive_type::kFixed};
  Machine machine(description);
  FileServices files(machine);
  scratch_.Write("C:\\A.TXT", "a");
  // Neither call falls back to copying the file across; the source stays where it was.
  EXPECT_EQ(files.Rename("C:\\A.TXT", "E:\\A.TXT"), dos_error::kNotSameDevice);
  EXPECT_EQ(files.Replace("C:\\A.TXT", "E:\\A.TXT"), dos_error::kNotSameDevice);
  EXPECT_EQ(scratch_.Read("C:\\A.TXT"), "a");
  // This directory lies outside the scratch tree, so the test removes it itself.
  fs::remove_all(pattern);
}

TEST_F(FileServicesTest, ReplaceRenamesOverTheDestination) {
  scratch_.Write("C:\\NEW.TMP", "new");
  scratch_.Write("C:\\LOG.TXT", "old");
  EXPECT_TRUE(Found("C:\\NEW.TMP"));
  EXPECT_EQ(files_.Replace("C:\\NEW.TMP", "C:\\LOG.TXT"), 0);
  EXPECT_EQ(scratch_.Read("C:\\LOG.TXT"), "new");
  EXPECT_FALSE(Found("C:\\NEW.TMP"));
  // The first replace used up NEW.TMP, so repeating it finds no source and must leave LOG.TXT with
  // its new content.
  EXPECT_EQ(files_.Replace("C:\\NEW.TMP", "C:\\LOG.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(files_.Replace("C:\\LOG.TXT", "C:\\NOWHERE\\LOG.TXT"), dos_error::kPathNotFound);
  EXPECT_EQ(scratch_.Read("C:\\LOG.TXT"), "new");
}

TEST_F(FileServicesTest, ReplaceThatFailsLeavesBothFiles) {
  scratch_.Write("C:\\NEW.TMP", "new");
  scratch_.Write("C:\\LOG.TXT", "old");
  SafeWriteSteps failing = SafeWriteSteps::Real();
  // Fails the flush of the new file. LOG.TXT still holds its old text at the end, so the flush has
  // to come before the rename.
  failing.flush = [](int) {
    errno = EIO;
    return -1;
  };
  files_.SetWriteSteps(failing);
  EXPECT_EQ(files_.Replace("C:\\NEW.TMP", "C:\\LOG.TXT"), dos_error::kGeneralFailure);
  // Goes back to the real steps first, so that this time the rename alone fails.
  failing = SafeWriteSteps::Real();
  failing.rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  files_.SetWriteSteps(failing);
  EXPECT_EQ(files_.Replace("C:\\NEW.TMP", "C:\\LOG.TXT"), dos_error::kNotSameDevice);
  // Checked once after both failures: the destination is unchanged and the source is still there
  // for another try.
  EXPECT_EQ(scratch_.Read("C:\\LOG.TXT"), "old");
  EXPECT_EQ(scratch_.Read("C:\\NEW.TMP"), "new");
}

TEST_F(FileServicesTest, DeleteRemovesFilesOnly) {
  scratch_.Write("C:\\A.TXT");
  scratch_.MakeDirectory("C:\\SUB");
  EXPECT_TRUE(Found("C:\\A.TXT"));
  EXPECT_EQ(files_.Delete("C:\\a.txt"), 0);
  EXPECT_FALSE(scratch_.Exists("C:\\A.TXT"));
  EXPECT_FALSE(Found("C:\\A.TXT"));
  // Deleting again shows that the name is really gone, and tells a missing file from a missing
  // directory.
  EXPECT_EQ(files_.Delete("C:\\A.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(files_.Delete("C:\\NOWHERE\\A.TXT"), dos_error::kPathNotFound);
  EXPECT_EQ(files_.Delete("C:\\SUB"), dos_error::kAccessDenied);
  EXPECT_TRUE(scratch_.Exists("C:\\SUB"));
}

// In a directory kept by a run the delete tries the names itself: the same answers.
TEST_F(FileServicesTest, DeleteInAKeptDirectoryTakesTheExactNameElseTheFirstNamesake) {
  scratch_.Write("C:\\WORK\\A.TXT", "upper");
  scratch_.Write("C:\\WORK\\a.txt", "lower");
  scratch_.Write("C:\\WORK\\Mixed.Txt");
  scratch_.MakeDirectory("C:\\WORK\\SUB");
  // Keeps resolved directories for as long as it lives, which puts the deletes below on the path
  // this test is about.
  const Machine::ResolutionScope scope(scratch_.machine());
  ASSERT_TRUE(Found("C:\\WORK\\A.TXT"));
  // Two files differ only in case, and the exact spelling wins, so A.TXT survives.
  EXPECT_EQ(files_.Delete("C:\\WORK\\a.txt"), 0);
  EXPECT_EQ(scratch_.Read("C:\\WORK\\A.TXT"), "upper");
  // The same call again: no exact match is left, so the namesake A.TXT goes this time.
  EXPECT_EQ(files_.Delete("C:\\WORK\\a.txt"), 0);
  EXPECT_FALSE(Found("C:\\WORK\\A.TXT"));
  // No host file is spelled this way, so the delete has to find Mixed.Txt by ignoring case.
  EXPECT_EQ(files_.Delete("C:\\WORK\\MIXED.TXT"), 0);
  EXPECT_FALSE(Found("C:\\WORK\\MIXED.TXT"));
  EXPECT_EQ(files_.Delete("C:\\WORK\\MIXED.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(files_.Delete("C:\\WORK\\SUB"), dos_error::kAccessDenied);
}

// Enough files of a kept directory (and of one kept only once its first file is deleted) to be
// unlinked in two threads, and each kind of name that Delete resolves further: the same files
// go, the listing kept of the directory goes with them.
TEST_F(FileServicesTest, DeleteFilesRemovesWhatDeleteWouldRemove) {
  std::vector<std::string> paths;
  for (const char* directory : {"WORK", "LATER"}) {
    // Gives 600 files in all, numbered in hex from 0000 to 012B in each directory.
    for (int i = 0; i < 300; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "C:\\%s\\~KOR%04X.TMP", directory, i);
      scratch_.Write(name);
      paths.push_back(name);
    }
  }
  scratch_.Write("C:\\WORK\\UPPER.TXT");
  scratch_.Write("C:\\WORK\\Mixed.Txt");
  scratch_.MakeDirectory("C:\\WORK\\SUB");
  scratch_.Write("C:\\OTHER\\B.TXT");
  // The special cases in turn: two names in another case than on the host, a directory, a missing
  // file, and a file in a directory of its own.
  paths.insert(paths.end(), {"C:\\WORK\\upper.txt", "C:\\WORK\\MIXED.TXT", "C:\\WORK\\SUB",
                             "C:\\WORK\\NONE.TXT", "C:\\OTHER\\B.TXT"});
  const Machine::ResolutionScope scope(scratch_.machine());
  ASSERT_TRUE(Found("C:\\WORK\\~KOR0000.TMP"));  // the directory is kept, its listing read
  // Gives back no error to check, so the test looks at what is left. The directory and the missing
  // name in the list must not keep the other files from being deleted.
  files_.DeleteFiles(paths);
  for (const std::string& path : paths) {
    // The directory is in the list but has to survive, as Delete refuses directories.
    if (path != "C:\\WORK\\SUB") {
      EXPECT_FALSE(scratch_.Exists(path)) << path;
    }
  }
  // The list spells these two differently from the host, so they are checked again under the names
  // they were written with.
  EXPECT_FALSE(scratch_.Exists("C:\\WORK\\UPPER.TXT"));
  EXPECT_FALSE(scratch_.Exists("C:\\WORK\\Mixed.Txt"));
  EXPECT_TRUE(scratch_.Exists("C:\\WORK\\SUB"));
  // 012B is 299, the last file of the run. Its absence from the search shows that the kept listing
  // was brought up to date and not just the disk.
  EXPECT_FALSE(Found("C:\\WORK\\~KOR012B.TMP"));
  EXPECT_FALSE(Found("C:\\WORK\\MIXED.TXT"));
  // An empty list has to be accepted as well.
  files_.DeleteFiles({});
}

TEST_F(FileServicesTest, RemoveDirectoryRemovesOnlyAnEmptyOneThatIsNotCurrent) {
  scratch_.MakeDirectory("C:\\EMPTY");
  scratch_.Write("C:\\FULL\\X.TXT");
  scratch_.MakeDirectory("C:\\HERE");
  ASSERT_EQ(scratch_.machine().ChangeDirectory("C:\\here"), 0);
  struct Case {
    const char* path;
    int error;
  };
  // The current directory is refused by its full path and as a single dot. A file in place of a
  // directory counts as a missing path, not as access denied. The one success uses lower case for
  // a directory made in upper case.
  const Case cases[] = {
      {"C:\\FULL", dos_error::kAccessDenied},
      {"C:\\HERE", dos_error::kCurrentDirectory},
      {".", dos_error::kCurrentDirectory},
      {"C:\\FULL\\X.TXT", dos_error::kPathNotFound},
      {"C:\\MISSING", dos_error::kPathNotFound},
      {"C:\\empty", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.RemoveDirectory(c.path), c.error) << c.path;
  // Besides the error numbers, the host has to show that only the empty directory went and the
  // refused ones kept their content.
  EXPECT_FALSE(scratch_.Exists("C:\\EMPTY"));
  EXPECT_TRUE(scratch_.Exists("C:\\FULL\\X.TXT"));
  EXPECT_TRUE(scratch_.Exists("C:\\HERE"));
}

}  // namespace
}  // namespace vorn

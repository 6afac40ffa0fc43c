/*
 * Exercises Machine, which maps DOS drives and paths onto host directories described by an INI
 * file. The first tests load descriptions, good and malformed, and look for them in the
 * environment; the fixture tests then use drives C: and D: over a scratch directory to resolve
 * paths in both directions. Names match without regard to case by means of cached directory
 * listings, so many tests change the disk behind the machine and check when that is noticed. They
 * need a host file system that tells upper from lower case.
 */
#include "platform/machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/scratch_directory.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as written, which the description tests rely on. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read straight
// away. An existing file is replaced.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Sets or unsets an environment variable for the scope of a test, then restores it.
class ScopedEnvironment {
 public:
  // A null value unsets the variable. The old value is copied before the change, because setenv
  // may invalidate the pointer from getenv. The name is kept as a pointer and has to outlive the
  // object; string literals do.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Objects in one block are destroyed in reverse order, so two for the same variable would still
  // end with the first value restored.
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which is kept apart from a variable set to an empty
  // string.
  std::optional<std::string> old_;
};

// A function that returns a value cannot use the ASSERT macros. On failure it records the error
// and hands back a machine without drives, so the calling test goes on without reading an empty
// optional.
Machine LoadOrFail(const fs::path& file) {
  std::string error;
  std::optional<Machine> machine = Machine::Load(file, error);
  EXPECT_TRUE(machine) << error;
  return machine ? std::move(*machine) : Machine(MachineDescription{});
}

// ---- the description file ----

TEST(MachineDescriptionTest, ReadsDrivesMachineAndEnvironment) {
  testing::ScratchDirectory temp;
  fs::create_directories(temp.path() / "drive_c");
  fs::create_directories(temp.path() / "share");
  fs::create_directories(temp.path() / "floppy");
  fs::create_directories(temp.path() / "cd");
  // Mixes line ends, blanks around '=' and upper and lower case on purpose. A ';' after a blank
  // starts a comment, while the one within PATH follows a letter directly and belongs to the
  // value.
  WriteFile(temp.path() / "conf" / "machine.ini",
            "; a test machine\r\n"
            "[Drives]\r\n"
            "c=../drive_c            ; relative to this file\r\n"
            "N=" + (temp.path() / "share").string() + ",remote\r\n"
            "A = ../floppy , Removable\r\n"
            "\r\n"
            "E=../cd,cdrom\n"
            "[MACHINE]\n"
            "Windows=c:\\win31\\\n"
            "programs=C:/VORN\n"
            "current=N:\\data ; trailing comment\n"
            "[environment]\n"
            "PATH=C:\\DOS;C:\\WIN31    ; the ';' inside the value stays\n"
            "TEMP=C:\\TEMP\n");
  const Machine machine = LoadOrFail(temp.path() / "conf" / "machine.ini");
  const MachineDescription& description = machine.description();
  // Drives are indexed from A = 0, so C is 2 and N is 13. Path comparison goes by text, so
  // "../drive_c" must have been joined to the directory of the description file and its ".."
  // resolved.
  EXPECT_EQ(description.drives[2].host_root, temp.path() / "drive_c");
  EXPECT_EQ(description.drives[13].host_root, temp.path() / "share");

  // Runs past both ends of the valid range 0 to 25, where the answer has to be kNone rather than a
  // read outside the table.
  for (int drive = -2; drive < 28; ++drive) {
    int expected = drive_type::kNone;
    if (drive == 0) expected = drive_type::kRemovable;
    if (drive == 2) expected = drive_type::kFixed;
    // Drive 4 was described as cdrom and still reports the remote type. C gave no type and counts
    // as fixed.
    if (drive == 4 || drive == 13) expected = drive_type::kRemote;
    EXPECT_EQ(machine.GetDriveType(drive), expected) << "drive " << drive;
  }
  // The drive letter is raised and the backslash at the end dropped; the rest keeps its spelling.
  // The system directory was not given and follows from this one.
  EXPECT_EQ(machine.GetWindowsDirectory(), "C:\\win31");
  EXPECT_EQ(machine.GetSystemDirectory(), "C:\\win31\\SYSTEM");
  EXPECT_EQ(machine.ProgramsDirectory(), "C:\\VORN");
  EXPECT_EQ(machine.GetModuleFileName("vornpro"), "C:\\VORN\\VORNPRO.EXE");
  // The "current" key sets both the current drive and the directory on it. Other mapped drives
  // start at their root, and an unmapped one such as D: has an empty current directory.
  EXPECT_EQ(machine.current_drive(), 13);
  EXPECT_EQ(machine.CurrentDirectory(13), "N:\\data");
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\");
  EXPECT_EQ(machine.CurrentDirectory(3), "");
  EXPECT_EQ(machine.GetEnvironment("path"), "C:\\DOS;C:\\WIN31");
  EXPECT_EQ(machine.GetEnvironment("TEMP"), "C:\\TEMP");
  EXPECT_EQ(machine.GetEnvironment("COMSPEC"), std::nullopt);
}

TEST(MachineDescriptionTest, DefaultsAreTheFirstDriveAndCWindows) {
  testing::ScratchDirectory temp;
  fs::create_directories(temp.path() / "c");
  fs::create_directories(temp.path() / "d");
  // D stands before C in the file, yet C becomes the current drive: the first is chosen by letter,
  // not by line. The host directory holds no WINDOWS, so a default directory need not exist; its
  // drive must be mapped.
  WriteFile(temp.path() / "m.ini", "[drives]\nD=d\nC=c\n");
  const Machine machine = LoadOrFail(temp.path() / "m.ini");
  EXPECT_EQ(machine.GetWindowsDirectory(), "C:\\WINDOWS");
  EXPECT_EQ(machine.GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(machine.ProgramsDirectory(), "C:\\VORN");
  EXPECT_EQ(machine.current_drive(), 2);
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\");
  EXPECT_EQ(machine.GetEnvironment("PATH"), std::nullopt);
}

struct DescriptionErrorCase {
  const char* text;
  const char* expected;  // the error after "<file>"
};

TEST(MachineDescriptionTest, MalformedDescriptionsNameFileAndLine) {
  const DescriptionErrorCase cases[] = {
      {"[drives]\nC=c\n1=c\n", ":3: unknown drive letter '1'"},
      {"[drives]\nCD=c\n", ":2: unknown drive letter 'CD'"},
      {"[drives]\nC=nowhere\n", ":2: host directory '"},
      {"[drives]\nC=plain.txt\n", "is not a directory"},
      {"[drives]\nC=c,floppy\n", ":2: bad drive type 'floppy'"},
      {"[drives]\nC=,fixed\n", ":2: drive C: has no host directory"},
      {"[drives]\nC=c\nc=c\n", ":3: drive C: is given twice"},
      {"[drives]\nC=c\njust words\n", ":3: neither a [section], a key=value line nor a comment"},
      {"[drives\nC=c\n", ":1: malformed section line"},
      {"C=c\n[drives]\n", ":1: key 'C' outside any section"},
      {"[drive]\nC=c\n", ":1: unknown section [drive]"},
      {"[drives]\nC=c\n[machine]\nwindow=C:\\WINDOWS\n", ":4: unknown [machine] key 'window'"},
      {"[drives]\nC=c\n[machine]\nwindows=WINDOWS\n", ":4: 'windows' must be a full DOS path"},
      {"[machine]\r\nwindows=D:\\WIN\r\n[drives]\r\nC=c\r\n", ":2: windows directory D:\\WIN is on drive D:, which is not mapped"},
      {"[drives]\nC=c\n[machine]\ncurrent=Q:\\\n", ":4: current directory Q:\\ is on drive Q:"},
      {"[drives]\nC=c\n[machine]\nsystem=E:\\SYS\n", ":4: system directory"},
      {"[drives]\nC=c\n[machine]\nprograms=E:\\VORN\n", ":4: programs directory"},
      {"[drives]\nD=c\n", ": windows directory C:\\WINDOWS is on drive C:, which is not mapped (give"},
      {"[drives]\n[machine]\nwindows=C:\\W\n", ": no drive is mapped"},
      {"[drives]\nC=c\n=x\n", ":3: a line with '=' but no key"},
  };
  testing::ScratchDirectory temp;
  fs::create_directories(temp.path() / "c");
  WriteFile(temp.path() / "plain.txt", "x");
  const fs::path file = temp.path() / "machine.ini";
  for (const DescriptionErrorCase& c : cases) {
    WriteFile(file, c.text);
    std::string error;
    EXPECT_FALSE(Machine::Load(file, error)) << c.text;
    // rfind with position 0 looks at the start only, so this asks whether the error begins with
    // the file name.
    EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error;
    // The search starts behind the file name, so nothing in the scratch path can pass for the
    // expected message.
    EXPECT_NE(error.find(c.expected, file.string().size()), std::string::npos)
        << "text: " << c.text << "\nerror: " << error;
  }
}

TEST(MachineDescriptionTest, MissingOrUnreadableFileIsAnError) {
  testing::ScratchDirectory temp;
  std::string error;
  EXPECT_FALSE(Machine::Load(temp.path() / "absent.ini", error));
  EXPECT_NE(error.find("absent.ini: cannot read the machine description"), std::string::npos) << error;
  // Opening a directory for reading can succeed on the host, so this case has a message of its
  // own.
  EXPECT_FALSE(Machine::Load(temp.path(), error));
  EXPECT_NE(error.find("it is a directory"), std::string::npos) << error;
}

TEST(MachineDescriptionTest, LocateLooksAtVornMachineThenConfigHomeThenBuiltIn) {
  testing::ScratchDirectory temp;
  fs::create_directories(temp.path() / "c");
  const fs::path named = temp.path() / "named.ini";
  WriteFile(named, "[drives]\nC=c\n");
  const fs::path config = temp.path() / "config" / "vorn" / "machine.ini";
  WriteFile(config, "[drives]\nC=../../c\n");
  const fs::path home_config = temp.path() / "home" / ".config" / "vorn" / "machine.ini";
  WriteFile(home_config, "[drives]\nC=../../../c\n");
  std::string error;

  {
    // Both variables lead to a valid file here; the source tells that VORN_MACHINE was preferred.
    ScopedEnvironment machine_env("VORN_MACHINE", named.c_str());
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (temp.path() / "config").c_str());
    const std::optional<Machine> machine = Machine::Locate(error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->description().source, named);
  }
  {
    // A file named outright but absent is an error. Falling back would hide a mistyped name, as
    // the built-in machine would load instead.
    ScopedEnvironment machine_env("VORN_MACHINE", (temp.path() / "absent.ini").c_str());
    EXPECT_FALSE(Machine::Locate(error));
    EXPECT_NE(error.find("absent.ini"), std::string::npos) << error;
  }
  {
    ScopedEnvironment machine_env("VORN_MACHINE", nullptr);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (temp.path() / "config").c_str());
    const std::optional<Machine> machine = Machine::Locate(error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->description().source, config);
    // The drive was given as "../../c", counted from config/vorn, where the description lies, and
    // not from the working directory.
    EXPECT_EQ(machine->description().drives[2].host_root, temp.path() / "c");
  }
  {
    // With XDG_CONFIG_HOME unset the search goes to .config under HOME.
    ScopedEnvironment machine_env("VORN_MACHINE", nullptr);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment home("HOME", (temp.path() / "home").c_str());
    const std::optional<Machine> machine = Machine::Locate(error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->description().source, home_config);
  }
  {
    // Overwrites the description that the blocks above have used, so this block has to stay behind
    // them. A file that is found but malformed stops the search with its error.
    WriteFile(config, "[drives]\nC=missing\n");
    ScopedEnvironment machine_env("VORN_MACHINE", nullptr);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (temp.path() / "config").c_str());
    EXPECT_FALSE(Machine::Locate(error));
    EXPECT_NE(error.find(config.string() + ":2:"), std::string::npos) << error;
  }
  {
    // The config directory named here does not exist, so the built-in machine is used. An empty
    // source marks it, and drive 25, Z:, is mapped.
    ScopedEnvironment machine_env("VORN_MACHINE", nullptr);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (temp.path() / "empty").c_str());
    const std::optional<Machine> machine = Machine::Locate(error);
    ASSERT_TRUE(machine) << error;
    EXPECT_TRUE(machine->description().source.empty());
    EXPECT_EQ(machine->GetDriveType(25), drive_type::kFixed);
  }
}

TEST(MachineBuiltInTest, ZIsTheHostRootAndItsDirectoriesExist) {
  Machine machine = Machine::BuiltIn();
  for (int drive = 0; drive < 25; ++drive) EXPECT_EQ(machine.GetDriveType(drive), drive_type::kNone);
  EXPECT_EQ(machine.GetDriveType(25), drive_type::kFixed);
  EXPECT_EQ(machine.current_drive(), 25);
  // The process's working directory, as a DOS path on Z:, must lead back to the same host
  // directory.
  EXPECT_EQ(machine.ToHost(machine.CurrentDirectory(25)), fs::current_path());
  EXPECT_TRUE(machine.DirectoryExists(machine.ProgramsDirectory()));
  // The built-in machine has one directory serve as both the Windows and the programs directory.
  EXPECT_EQ(machine.GetWindowsDirectory(), machine.ProgramsDirectory());
  EXPECT_TRUE(machine.DirectoryExists(machine.GetSystemDirectory()));
  EXPECT_EQ(machine.ToHost("Z:\\"), fs::path("/"));
  EXPECT_EQ(machine.GetEnvironment("PATH"), std::nullopt);  // never the host's PATH
  std::string error;
  EXPECT_EQ(machine.ToDos("/etc/passwd", error), "Z:\\etc\\passwd");
  EXPECT_EQ(machine.ToDos("/", error), "Z:\\");
}

// ---- paths and directories ----

// Drives C: and D: over temporary host directories; C's current directory is \VORN.
class MachinePathTest : public ::testing::Test {
 protected:
  // The host directory is "Windows" while the description says C:\WINDOWS, so the tests depend on
  // matching without case. AUTOEXEC.BAT is a plain file for the cases where a directory is
  // expected.
  MachinePathTest() {
    fs::create_directories(c() / "VORN" / "WORK");
    fs::create_directories(c() / "Windows" / "System");
    fs::create_directories(d() / "DATA");
    WriteFile(c() / "AUTOEXEC.BAT", "x");
    WriteFile(temp_.path() / "machine.ini",
              "[drives]\nC=c\nD=d\n[machine]\nwindows=C:\\WINDOWS\ncurrent=C:\\VORN\n");
  }
  fs::path c() const { return temp_.path() / "c"; }
  fs::path d() const { return temp_.path() / "d"; }
  // Each call gives a new machine with an empty listing cache, with C: current at \VORN and D: at
  // its root. Files a test writes before it are therefore seen.
  Machine Load() { return LoadOrFail(temp_.path() / "machine.ini"); }

  testing::ScratchDirectory temp_;
};

TEST_F(MachinePathTest, FullDosPathCompletesAgainstCurrentDriveAndDirectory) {
  Machine machine = Load();
  // Gives D: a directory of its own for the "d:file.txt" row; C: stays the current drive.
  ASSERT_EQ(machine.ChangeDirectory("D:\\DATA"), 0);
  // No path has to exist, and apart from the drive letter the spelling stays as typed. For
  // "..\WINDOWS\.\WIN.INI" the start is C:\VORN, ".." removes VORN, "." adds nothing, and
  // C:\WINDOWS\WIN.INI is left. Climbing above the root or naming an unmapped drive gives an empty
  // string.
  const std::pair<const char*, const char*> cases[] = {
      {"win.ini", "C:\\VORN\\win.ini"},
      {"Work\\x.log", "C:\\VORN\\Work\\x.log"},
      {"\\autoexec.bat", "C:\\autoexec.bat"},
      {"d:file.txt", "D:\\DATA\\file.txt"},
      {"D:\\x", "D:\\x"},
      {"C:", "C:\\VORN"},
      {"", "C:\\VORN"},
      {".", "C:\\VORN"},
      {"..", "C:\\"},
      {"..\\WINDOWS\\.\\WIN.INI", "C:\\WINDOWS\\WIN.INI"},
      {"c:/windows//system/", "C:\\windows\\system"},
      {"C:\\\\A\\\\\\B", "C:\\A\\B"},
      {"\\..", ""},
      {"..\\..", ""},
      {"Q:\\x", ""},
      {"q:x", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(machine.FullDosPath(path), expected) << path;
}

TEST_F(MachinePathTest, ChangeDirectoryAndDrive) {
  Machine machine = Load();
  EXPECT_EQ(machine.ChangeDirectory("WORK"), 0);
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\VORN\\WORK");
  EXPECT_EQ(machine.ChangeDirectory(".."), 0);
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\VORN");
  EXPECT_EQ(machine.ChangeDirectory("\\windows\\system"), 0);  // found without regard to case
  // The directory is remembered as it was typed, not as the host spells it.
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\windows\\system");

  EXPECT_EQ(machine.ChangeDirectory("D:\\DATA"), 0);  // changes D's directory only
  EXPECT_EQ(machine.current_drive(), 2);
  EXPECT_EQ(machine.CurrentDirectory(2), "C:\\windows\\system");
  EXPECT_EQ(machine.CurrentDirectory(3), "D:\\DATA");

  // An empty path is refused here, although FullDosPath completes it to the current directory. An
  // unmapped drive has an error code of its own.
  const std::pair<const char*, int> failures[] = {
      {"NOSUCH", dos_error::kPathNotFound},
      {"C:\\AUTOEXEC.BAT", dos_error::kPathNotFound},
      {"C:\\..", dos_error::kPathNotFound},
      {"", dos_error::kPathNotFound},
      {"Q:\\", dos_error::kInvalidDrive},
  };
  for (const auto& [path, expected] : failures) {
    EXPECT_EQ(machine.ChangeDirectory(path), expected) << path;
    // A failed change must leave the current directory as it was, whichever check refused it.
    EXPECT_EQ(machine.CurrentDirectory(2), "C:\\windows\\system") << path;
  }

  // 16 is Q:, which is not mapped, and 26 lies past Z:. Both are refused and the current drive
  // stays C:.
  EXPECT_FALSE(machine.ChangeDrive(16));
  EXPECT_FALSE(machine.ChangeDrive(26));
  EXPECT_EQ(machine.current_drive(), 2);
  EXPECT_TRUE(machine.ChangeDrive(3));
  // D: still has the directory set earlier, while another drive was current.
  EXPECT_EQ(machine.FullDosPath("x"), "D:\\DATA\\x");
}

TEST_F(MachinePathTest, MakeDirectory) {
  Machine machine = Load();
  EXPECT_EQ(machine.MakeDirectory("C:\\NEW"), 0);
  EXPECT_TRUE(fs::is_directory(c() / "NEW"));
  EXPECT_TRUE(machine.DirectoryExists("c:\\new"));
  EXPECT_EQ(machine.MakeDirectory("WORK\\SUB"), 0);  // relative to C:\VORN
  EXPECT_TRUE(fs::is_directory(c() / "VORN" / "WORK" / "SUB"));

  // The first row depends on C:\NEW made above. The host would allow "new" beside "NEW", so the
  // refusal has to come from the machine's own match without case. A missing parent is reported as
  // a path error, not as a denied one.
  const std::pair<const char*, int> failures[] = {
      {"C:\\new", dos_error::kAccessDenied},          // exists (in another case)
      {"C:\\AUTOEXEC.BAT", dos_error::kAccessDenied},  // a file of that name
      {"C:\\", dos_error::kAccessDenied},
      {"C:\\NONE\\SUB", dos_error::kPathNotFound},
      {"Q:\\X", dos_error::kInvalidDrive},
  };
  for (const auto& [path, expected] : failures) EXPECT_EQ(machine.MakeDirectory(path), expected) << path;
  EXPECT_FALSE(machine.DirectoryExists("C:\\AUTOEXEC.BAT"));
  EXPECT_FALSE(machine.DirectoryExists("C:\\NONE"));
}

TEST_F(MachinePathTest, MakeDirectoryRefreshesTheCachedListing) {
  Machine machine = Load();
  EXPECT_EQ(machine.ToHost("C:\\fresh\\x"), c() / "fresh" / "x");  // lists C:\ (no match)
  // The listing read above holds no such name. If it stayed in the cache, the next lookup would
  // still answer with the "fresh" that was typed.
  ASSERT_EQ(machine.MakeDirectory("C:\\FRESH"), 0);
  EXPECT_EQ(machine.ToHost("C:\\fresh\\x"), c() / "FRESH" / "x");
}

TEST_F(MachinePathTest, ToHostResolvesComponentByComponent) {
  // Two files that differ in case alone cannot both be reached by an inexact name: "ReadMe" gives
  // README, since capitals sort before small letters.
  WriteFile(c() / "README", "upper");
  WriteFile(c() / "readme", "lower");
  WriteFile(c() / "Windows" / "Win.Ini", "x");
  fs::create_symlink(c() / "Windows", c() / "link");
  fs::create_symlink("loop", c() / "loop");
  Machine machine = Load();
  // Components are matched from left to right until one is not found; from there on the typed
  // names are kept. So C:\WINDOWS\NEW\File.Txt takes the host's "Windows" and then NEW/File.Txt
  // unchanged. A link stays in the answer under its own name instead of being replaced by its
  // target.
  const std::pair<const char*, fs::path> cases[] = {
      {"C:\\WINDOWS\\WIN.INI", c() / "Windows" / "Win.Ini"},
      {"c:\\windows\\system", c() / "Windows" / "System"},
      {"C:\\readme", c() / "readme"},      // the exact name wins
      {"C:\\README", c() / "README"},
      {"C:\\ReadMe", c() / "README"},      // else the first in the fixed order
      {"C:\\WINDOWS\\NEW\\File.Txt", c() / "Windows" / "NEW" / "File.Txt"},  // kept as written
      {"C:\\AUTOEXEC.BAT\\X", c() / "AUTOEXEC.BAT" / "X"},  // through a file
      {"C:\\LINK\\win.ini", c() / "link" / "Win.Ini"},       // a symlink is followed
      {"C:\\LOOP\\X", c() / "loop" / "X"},                    // a loop does not hang
      {"C:\\", c()},
      {"win.ini", c() / "VORN" / "win.ini"},
      {"D:\\data", d() / "DATA"},
  };
  for (const auto& [path, expected] : cases) {
    // Starts at a value that is not a result, so the check below shows that success writes 0.
    int error = -1;
    EXPECT_EQ(machine.ToHost(path, &error), expected) << path;
    EXPECT_EQ(error, 0) << path;
  }
  int error = 0;
  EXPECT_EQ(machine.ToHost("Q:\\X", &error), std::nullopt);
  EXPECT_EQ(error, dos_error::kInvalidDrive);
  // An unmapped drive and a path above the root both give no host path, but with different codes.
  EXPECT_EQ(machine.ToHost("C:\\..\\X", &error), std::nullopt);
  EXPECT_EQ(error, dos_error::kPathNotFound);
}

TEST_F(MachinePathTest, ManyNamesInOneDirectoryListItOnce) {
  for (int i = 0; i < 200; ++i) WriteFile(c() / "VORN" / ("file" + std::to_string(i) + ".txt"), "");
  Machine machine = Load();
  for (int i = 0; i < 200; ++i) {
    // FILE7.TXT has to be found as file7.txt, while FILE7.TXT.NEW has no match and comes back as
    // typed. Neither a hit nor a miss may read the directory again.
    const std::string name = "FILE" + std::to_string(i) + ".TXT";
    EXPECT_EQ(machine.ToHost(name), c() / "VORN" / ("file" + std::to_string(i) + ".txt"));
    EXPECT_EQ(machine.ToHost(name + ".NEW"), c() / "VORN" / (name + ".NEW"));
  }
  // C:\ was listed for nothing: "VORN" is its exact name.
  EXPECT_EQ(machine.listings_read(), 1);
  // 200 files and the WORK directory. The path ends in a slash here and still meets the same
  // cached listing, as the unchanged count shows.
  EXPECT_EQ(machine.HostListing(c() / "VORN" / "").size(), 201u);
  EXPECT_EQ(machine.listings_read(), 1);

  machine.DropListingCache();
  EXPECT_EQ(machine.ToHost("FILE7.TXT"), c() / "VORN" / "file7.txt");
  // One reading before the drop and one after it.
  EXPECT_EQ(machine.listings_read(), 2);
}

TEST_F(MachinePathTest, StaleListingIsReadAgainWhenItsMatchHasGone) {
  WriteFile(c() / "VORN" / "Vorn.Ini", "");
  Machine machine = Load();
  EXPECT_EQ(machine.ToHost("VORN.INI"), c() / "VORN" / "Vorn.Ini");
  // Renamed behind the machine's back: the cached match is gone, so the listing is read again.
  fs::rename(c() / "VORN" / "Vorn.Ini", c() / "VORN" / "vorn.INI");
  EXPECT_EQ(machine.ToHost("VORN.INI"), c() / "VORN" / "vorn.INI");
  // The first reading and the one caused by the vanished match. A remembered match is checked
  // against the disk before it is given out; the lines below show that a remembered miss is not.
  EXPECT_EQ(machine.listings_read(), 2);
  // A name that the listing never held is not looked for again until the cache is dropped.
  WriteFile(c() / "VORN" / "New.Txt", "");
  EXPECT_EQ(machine.ToHost("NEW.TXT"), c() / "VORN" / "NEW.TXT");
  machine.DropListingCache();
  EXPECT_EQ(machine.ToHost("NEW.TXT"), c() / "VORN" / "New.Txt");
}

TEST_F(MachinePathTest, KeptResolutionsSeeThisProgramsChangesAndEndWithTheirScope) {
  Machine machine = Load();
  // Works on the same machine, so its renames and removals reach the resolutions the scope keeps.
  FileServices files(machine);
  {
    // While this object lives, the machine may remember which host directory a DOS directory led
    // to.
    const Machine::ResolutionScope scope(machine);
    EXPECT_EQ(machine.ToHost("C:\\vorn\\work\\a.txt"), c() / "VORN" / "WORK" / "a.txt");
    // Moved away and made again in another spelling by this program: the new one is found.
    ASSERT_EQ(files.Rename("C:\\VORN\\WORK", "C:\\VORN\\OLD"), 0);
    ASSERT_EQ(machine.MakeDirectory("C:\\VORN\\Work"), 0);
    EXPECT_EQ(machine.ToHost("C:\\vorn\\work\\a.txt"), c() / "VORN" / "Work" / "a.txt");
    ASSERT_EQ(files.RemoveDirectory("C:\\VORN\\Work"), 0);
    // The directory is gone, so its name comes back as typed, "work", while its parent is still
    // matched as VORN.
    EXPECT_EQ(machine.ToHost("C:\\vorn\\work\\a.txt"), c() / "VORN" / "work" / "a.txt");
    // A directory that was missing is looked for again: made by another program, it is found.
    EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "new" / "x");
    fs::create_directory(c() / "NEW");
    EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "NEW" / "x");
    // Another program's rename of a found one is not seen while the scope lives.
    fs::rename(c() / "NEW", c() / "Other");
    fs::create_directory(c() / "new");
    // The answer names a directory that no longer exists. A scope therefore suits a stretch of
    // work in which other programs are not expected to rename directories.
    EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "NEW" / "x");
  }
  // The scope has ended, and the directory now there in the exact spelling is found.
  EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "new" / "x");
  // Without a scope nothing is kept.
  fs::rename(c() / "new", c() / "gone");
  EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "new" / "x");
  fs::rename(c() / "gone", c() / "NEW");
  EXPECT_EQ(machine.ToHost("C:\\new\\x"), c() / "NEW" / "x");
}

// What ToHost and an open of its answer give: the host path, and the file's text or the errno.
std::pair<fs::path, std::string> OpenedAfterToHost(Machine& machine, const std::string& dos_path) {
  const std::optional<fs::path> host = machine.ToHost(dos_path);
  // No host path gives an empty path and an empty text; OpenedToRead below has to produce the same
  // pair.
  if (!host) return {};
  const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {*host, "errno " + std::to_string(errno)};
  // The array starts as zeros and the read leaves the last byte alone, so the text is terminated
  // even when the file is longer than the buffer.
  char text[64] = {};
  const ssize_t count = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  // A directory can be opened read-only but not read, so for C:\VORN\WORK the failure shows up
  // here and not at the open.
  return {*host, count < 0 ? "errno " + std::to_string(errno) : std::string(text)};
}

std::pair<fs::path, std::string> OpenedToRead(Machine& machine, const std::string& dos_path) {
  fs::path host;
  const int fd = machine.OpenToRead(dos_path, host);
  // An errno of 0 with no descriptor stands for a path without a host file name, such as one on an
  // unmapped drive. It is turned into empty text to equal the other helper's result.
  if (fd < 0) return {host, errno == 0 ? std::string() : "errno " + std::to_string(errno)};
  char text[64] = {};
  const ssize_t count = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return {host, count < 0 ? "errno " + std::to_string(errno) : std::string(text)};
}

// The open that tries the names itself finds what ToHost finds, kept directory or not, and sees
// another program's new file in the exact spelling at once.
TEST_F(MachinePathTest, OpenToReadAnswersAsToHostAndAnOpen) {
  WriteFile(c() / "VORN" / "README", "upper");
  WriteFile(c() / "VORN" / "readme", "lower");
  WriteFile(c() / "VORN" / "Config.Sys", "mixed");
  WriteFile(c() / "VORN" / "WIN.INI", "win");
  WriteFile(c() / "Windows" / "target.txt", "target");
  fs::create_symlink(c() / "Windows" / "target.txt", c() / "VORN" / "link.txt");
  fs::create_symlink(c() / "Windows" / "target.txt", c() / "VORN" / "UPLINK.TXT");
  fs::create_symlink("gone", c() / "VORN" / "dangling");
  fs::create_symlink("LOOP", c() / "VORN" / "LOOP");
  // Covers exact names, inexact ones, links, a dangling link, a loop, absent files, a directory,
  // and paths that fail before the host is asked.
  const char* const paths[] = {
      "C:\\VORN\\readme",     "C:\\VORN\\README",   "C:\\VORN\\ReadMe",  "C:\\vorn\\config.sys",
      "C:\\VORN\\win.ini",    "C:\\VORN\\link.txt", "C:\\VORN\\uplink.txt", "C:\\VORN\\dangling",
      "C:\\VORN\\loop",       "C:\\VORN\\missing",  "C:\\VORN\\WORK",    "C:\\VORN\\NEW\\X",
      "C:\\AUTOEXEC.BAT",     "Q:\\X",              "C:\\..\\X",         "C:\\AUTOEXEC.BAT\\X",
  };
  Machine machine = Load();
  for (const bool scope : {false, true}) {
    // Holds a scope in the second round only; leaving the loop body ends it.
    std::optional<Machine::ResolutionScope> resolutions;
    if (scope) resolutions.emplace(machine);
    for (int pass = 0; pass < 2; ++pass) {  // the second with the directories kept
      for (const char* path : paths) {
        EXPECT_EQ(OpenedToRead(machine, path), OpenedAfterToHost(machine, path))
            << path << (scope ? " in a scope" : "") << " pass " << pass;
      }
    }
  }
  const Machine::ResolutionScope resolutions(machine);
  // At this point WIN.INI is the one match, found without regard to case. The file written next
  // has the exact spelling and must win at once, although the directory is already known.
  EXPECT_EQ(OpenedToRead(machine, "C:\\VORN\\win.ini").second, "win");
  WriteFile(c() / "VORN" / "win.ini", "another program's");
  EXPECT_EQ(OpenedToRead(machine, "C:\\VORN\\win.ini"),
            std::make_pair(c() / "VORN" / "win.ini", std::string("another program's")));
}

TEST_F(MachinePathTest, HostListingIsInTheFixedOrder) {
  for (const char* name : {"b.txt", "A.TXT", "a.txt", "_x", "Z", ".hidden"}) WriteFile(c() / "VORN" / name, "");
  Machine machine = Load();
  std::vector<std::string> names;
  for (const HostDirectoryEntry& entry : machine.HostListing(c() / "VORN")) names.push_back(entry.name);
  // Names sort as if in capitals, which puts '_' behind 'Z'; folded to small letters it would come
  // before 'a'. Names equal in that respect sort by their bytes, so A.TXT precedes a.txt.
  const std::vector<std::string> expected = {".hidden", "A.TXT", "a.txt", "b.txt", "WORK", "Z", "_x"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(machine.HostListing(c() / "nothing").empty());
  EXPECT_TRUE(machine.HostListing(c() / "nothing").empty());
  // One reading for VORN and two for the absent directory, which is tried afresh on the second
  // call.
  EXPECT_EQ(machine.listings_read(), 3);  // a failed listing is not kept
}

// The entry of that host name in a listing.
const HostDirectoryEntry& EntryNamed(const std::vector<HostDirectoryEntry>& listing,
                                     const std::string& name) {
  // Static, so the reference returned after a failed search stays valid. For a name that is found,
  // the reference points into the caller's listing and lives no longer than that.
  static const HostDirectoryEntry kNone;
  for (const HostDirectoryEntry& entry : listing) {
    if (entry.name == name) return entry;
  }
  ADD_FAILURE() << name << " is not in the listing";
  return kNone;
}

TEST_F(MachinePathTest, ListingTellsTheTypesAndLinksAreFollowedOnAsking) {
  const fs::path dir = c() / "VORN";
  WriteFile(dir / "file.txt", "x");
  // A FIFO without a writer would block a plain open for reading, so its type has to be found
  // without opening it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory_symlink(c() / "Windows", dir / "to_dir");
  fs::create_symlink(dir / "file.txt", dir / "to_file");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // Two links that name each other; following either can reach no file, which is reported as
  // kMissing, just like a dangling link.
  fs::create_symlink("loop_b", dir / "loop_a");
  fs::create_symlink("loop_a", dir / "loop_b");
  Machine machine = Load();
  const std::vector<HostDirectoryEntry>& listing = machine.HostListing(dir);
  struct Case {
    const char* name;
    HostEntryType listed;
    HostEntryType followed;
  };
  const Case cases[] = {
      {"WORK", HostEntryType::kDirectory, HostEntryType::kDirectory},
      {"file.txt", HostEntryType::kRegular, HostEntryType::kRegular},
      {"fifo", HostEntryType::kOther, HostEntryType::kOther},
      {"to_dir", HostEntryType::kSymlink, HostEntryType::kDirectory},
      {"to_file", HostEntryType::kSymlink, HostEntryType::kRegular},
      {"dangling", HostEntryType::kSymlink, HostEntryType::kMissing},
      {"loop_a", HostEntryType::kSymlink, HostEntryType::kMissing},
  };
  for (const Case& c : cases) {
    const HostDirectoryEntry& entry = EntryNamed(listing, c.name);
    // A link is listed as a link, and its target is examined when FollowedType is called.
    EXPECT_EQ(entry.type, c.listed) << c.name;
    EXPECT_EQ(FollowedType(dir, entry), c.followed) << c.name;
  }
  // The answer for a link is kept with the cached listing: a link turned elsewhere is seen
  // only once the listing is read again.
  fs::remove(dir / "to_dir");
  fs::create_symlink(dir / "file.txt", dir / "to_dir");
  // The link now leads to a file, but the entry still carries the answer given in the loop above.
  EXPECT_EQ(FollowedType(dir, EntryNamed(machine.HostListing(dir), "to_dir")),
            HostEntryType::kDirectory);
  machine.DropListingCache();
  EXPECT_EQ(FollowedType(dir, EntryNamed(machine.HostListing(dir), "to_dir")),
            HostEntryType::kRegular);
}

TEST_F(MachinePathTest, AnEntryOfUnknownTypeIsExaminedOnceOnAsking) {
  // Some file systems give no type in their directory entries; a stat has to tell.
  const fs::path dir = c() / "VORN";
  WriteFile(dir / "plain", "x");
  // The entries are made by hand, because the file system under the test may well report types.
  // They hold the host name, the name in capitals and the type.
  const HostDirectoryEntry directory{"WORK", "WORK", HostEntryType::kUnknown};
  const HostDirectoryEntry file{"plain", "PLAIN", HostEntryType::kUnknown};
  const HostDirectoryEntry gone{"gone", "GONE", HostEntryType::kUnknown};
  EXPECT_EQ(FollowedType(dir, directory), HostEntryType::kDirectory);
  EXPECT_EQ(FollowedType(dir, file), HostEntryType::kRegular);
  EXPECT_EQ(FollowedType(dir, gone), HostEntryType::kMissing);
  // Puts a directory in the file's place. The entry keeps its first answer even though it is
  // declared const, so a new answer needs a new entry.
  fs::remove(dir / "plain");
  fs::create_directory(dir / "plain");
  EXPECT_EQ(FollowedType(dir, file), HostEntryType::kRegular);  // asked once, kept
}

TEST_F(MachinePathTest, FindHostEntryTakesTheExactNameElseTheFirstNamesake) {
  const fs::path dir = c() / "VORN";
  for (const char* name :
       {"Tool.exe", "TOOL.EXE", "tool.EXE", "alpha", "zulu", "TOOL.EX", "TOOL.EXE2"}) {
    WriteFile(dir / name, "");
  }
  Machine machine = Load();
  const std::vector<HostDirectoryEntry>& listing = machine.HostListing(dir);
  // TOOL.EX and TOOL.EXE2 sort on either side of the TOOL.EXE group, so a comparison that stopped
  // at the shorter name would show up. For "tool.exe" three names match without case, and TOOL.EXE
  // is first because 'O' sorts before 'o'.
  const std::pair<const char*, const char*> cases[] = {
      {"Tool.exe", "Tool.exe"},
      {"tool.EXE", "tool.EXE"},
      {"TOOL.EXE", "TOOL.EXE"},
      {"tool.exe", "TOOL.EXE"},  // no exact match: the first in the fixed order
      {"ALPHA", "alpha"},
      {"Zulu", "zulu"},
      {"tool.ex", "TOOL.EX"},
      {"tool", nullptr},
      {"TOOL.EXE3", nullptr},
      {"", nullptr},
  };
  for (const auto& [name, expected] : cases) {
    // The caller passes the name twice, as typed for the exact match and in capitals for the
    // other. The result points into the listing, or is null when nothing matches.
    const HostDirectoryEntry* found = FindHostEntry(listing, name, ToUpperAscii(name));
    if (expected == nullptr) {
      EXPECT_EQ(found, nullptr) << name;
    } else {
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(found->name, expected) << name;
    }
  }
}

TEST_F(MachinePathTest, ADirectoryIsIdentifiedByWhatItIsNotByItsName) {
  fs::create_directory_symlink(c() / "Windows", c() / "link");
  // This link names itself, so it leads to no directory, and identifying it must fail rather than
  // hang.
  fs::create_directory_symlink(c() / "VORN" / "loop", c() / "VORN" / "loop");
  const std::optional<HostDirectoryIdentity> windows = IdentifyHostDirectory(c() / "Windows");
  ASSERT_TRUE(windows);
  EXPECT_EQ(IdentifyHostDirectory(c() / "link"), windows);
  // A different path to the same directory, through a child and back, has to give an equal
  // identity.
  EXPECT_EQ(IdentifyHostDirectory(c() / "Windows" / "System" / ".."), windows);
  EXPECT_NE(IdentifyHostDirectory(c() / "VORN"), windows);
  EXPECT_EQ(IdentifyHostDirectory(c() / "AUTOEXEC.BAT"), std::nullopt);  // a file
  EXPECT_EQ(IdentifyHostDirectory(c() / "VORN" / "loop"), std::nullopt);
  EXPECT_EQ(IdentifyHostDirectory(c() / "nothing"), std::nullopt);
}

TEST_F(MachinePathTest, ToDosMapsOntoTheLongestRoot) {
  fs::create_directories(c() / "VORN" / "WORK" / "Mixed Case");
  const fs::path nested_root = c() / "VORN" / "WORK";
  WriteFile(temp_.path() / "nested.ini",
            "[drives]\nC=c\nW=" + nested_root.string() + "\n");
  const Machine machine = LoadOrFail(temp_.path() / "nested.ini");
  // The files and the "x" directory do not exist: "x/.." is removed from the path without needing
  // it on the disk. The last row shows that a relative host path counts from the working
  // directory.
  const std::pair<fs::path, const char*> cases[] = {
      {c(), "C:\\"},
      {c() / "", "C:\\"},
      {c() / "VORN", "C:\\VORN"},
      {c() / "VORN" / "." / "x" / ".." / "File.Txt", "C:\\VORN\\File.Txt"},
      {nested_root, "W:\\"},
      {nested_root / "Mixed Case" / "new.txt", "W:\\Mixed Case\\new.txt"},
      {fs::relative(c() / "Windows", fs::current_path()), "C:\\Windows"},
  };
  for (const auto& [host, expected] : cases) {
    std::string error;
    EXPECT_EQ(machine.ToDos(host, error), expected) << host << ": " << error;
  }
  std::string error;
  EXPECT_EQ(machine.ToDos(temp_.path() / "outside.txt", error), std::nullopt);
  EXPECT_NE(error.find((temp_.path() / "outside.txt").string()), std::string::npos) << error;
  EXPECT_NE(error.find("outside every drive"), std::string::npos) << error;
  // Once ".." is resolved this is the scratch directory's "d", which this description does not
  // map.
  EXPECT_EQ(machine.ToDos(c() / ".." / "d", error), std::nullopt);  // ".." leaves the drive
  // "cc" begins with the text of C:'s root but is a sibling of it, so roots have to be compared by
  // whole components.
  EXPECT_EQ(machine.ToDos(temp_.path() / "cc", error), std::nullopt);  // a prefix of text only
}

TEST_F(MachinePathTest, ToDosSeesThroughSymlinkedRoots) {
  fs::create_directory_symlink(c(), temp_.path() / "via_link");
  WriteFile(temp_.path() / "linked.ini", "[drives]\nC=via_link\n");
  const Machine machine = LoadOrFail(temp_.path() / "linked.ini");
  std::string error;
  // The root was described through a link, and a path through that link must map to C:.
  EXPECT_EQ(machine.ToDos(temp_.path() / "via_link" / "VORN", error), "C:\\VORN") << error;
  // The same drive reached by its real directory, with a file that does not exist yet, must map to
  // C: as well.
  EXPECT_EQ(machine.ToDos(c() / "VORN" / "new.txt", error), "C:\\VORN\\new.txt") << error;
}

}  // namespace
}  // namespace vorn

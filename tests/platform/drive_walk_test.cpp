/*
 * Walks small trees in a scratch directory and compares everything the walk showed with a
 * written-out list. The set of wanted names is tested on its own first, since the walk picks its
 * hits from it. WalkTree then gathers each directory shown by the callback into a Seen, so one
 * comparison covers the order, both paths and the hits. The last test repeats a walk as another
 * user in a child process.
 */
#include "platform/drive_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scratch_directory.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// What a walk showed of one directory.
struct Seen {
  std::string dos;
  std::string host;
  std::vector<std::string> wanted;  // host names
  // Lets a whole walk be compared as one vector, where a directory out of order counts as a
  // mismatch.
  bool operator==(const Seen&) const = default;
};

// gtest uses this to print a readable line when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  out << seen.dos << " at " << seen.host << ":";
  for (const std::string& name : seen.wanted) out << " " << name;
  return out;
}

void MakeFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

WantedNames WantedOf(const std::vector<std::string>& upper_names) {
  WantedNames names;
  for (const std::string& name : upper_names) names.Add(name);
  return names;
}

// Starts with an empty visited set, so earlier walks have no influence on this one.
std::vector<Seen> WalkTree(const fs::path& root, const WantedNames& names) {
  std::vector<Seen> seen;
  std::set<HostDirectoryIdentity> visited;
  WalkDrive("C:\\", root, names, visited, [&](const WalkedDirectory& walked) {
    Seen directory{walked.dos, std::string(walked.host), {}};
    for (const HostDirectoryEntry& entry : walked.wanted) directory.wanted.push_back(entry.name);
    seen.push_back(std::move(directory));
    // Returning false here would stop the walk early.
    return true;
  });
  return seen;
}

TEST(WantedNamesTest, HoldsEveryNameAddedAndNoOther) {
  WantedNames names;
  for (int i = 0; i < 1000; ++i) names.Add("F" + std::to_string(i) + ".EXE");
  names.Add("F7.EXE");  // again: still one name
  for (int i = 0; i < 1000; ++i) {
    const std::string name = "F" + std::to_string(i) + ".EXE";
    EXPECT_TRUE(names.Contains(name, WantedNames::Hash(name))) << name;
  }
  // Near misses: one number past the last added, a name cut short, the empty name and another
  // first letter.
  for (const std::string name : {"F1000.EXE", "F1.EX", "", "G1.EXE"}) {
    EXPECT_FALSE(names.Contains(name, WantedNames::Hash(name))) << name;
  }
  EXPECT_FALSE(WantedNames().Contains("F1.EXE", WantedNames::Hash("F1.EXE")));
}

TEST(DriveWalkTest, EachDirectoryComesInPreOrderWithItsPathsAndTheNamesakesOfWantedNames) {
  const ScratchDirectory scratch;
  const fs::path root = scratch.path();
  MakeFile(root / "b" / "Tool.exe");
  MakeFile(root / "b" / "TOOL.EXE");
  MakeFile(root / "b" / "other.exe");
  MakeFile(root / "A" / "SUB" / "tool.exe");
  MakeFile(root / "A" / "SUB" / "nothing.txt");
  MakeFile(root / ".hidden" / "TOOL.EXE");
  MakeFile(root / "new\nline" / "TOOL.EXE");
  MakeFile(root / "tool.exe" / "inside.txt");  // a directory of a wanted name: a hit, and entered
  const std::string host = root.string();
  // The .hidden directory and the one with a line break in its name do not show up at all. The two
  // namesakes in b come in byte order, TOOL.EXE before Tool.exe, and the DOS paths keep the host's
  // letter case.
  EXPECT_EQ(WalkTree(root, WantedOf({"TOOL.EXE"})),
            (std::vector<Seen>{
                {"C:\\", host, {"tool.exe"}},
                {"C:\\A\\", host + "/A", {}},
                {"C:\\A\\SUB\\", host + "/A/SUB", {"tool.exe"}},
                {"C:\\b\\", host + "/b", {"TOOL.EXE", "Tool.exe"}},
                {"C:\\tool.exe\\", host + "/tool.exe", {}},
            }));
}

TEST(DriveWalkTest, ADirectoryTheWalkerDoesNotOwnIsStillRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to walk as another user";
  const ScratchDirectory scratch;
  const fs::path root = scratch.path();
  MakeFile(root / "SUB" / "TOOL.EXE");
  // The other user needs read and execute rights on the root to list and enter it.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // The owner's directories, walked by nobody: reading them with their access times kept is
  // refused, so the walk has to read them plainly.
  EXPECT_EXIT(
      {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) {
          // EXPECT_EXIT runs this block in a child process, so the changed ids do not reach later
          // tests. Status 2 means the change of user failed, and 1 means the walk showed the wrong
          // thing.
          std::_Exit(2);
        }
        const std::vector<Seen> seen = WalkTree(root, WantedOf({"TOOL.EXE"}));
        std::_Exit(seen.size() == 2 && seen[1].wanted == std::vector<std::string>{"TOOL.EXE"} ? 0
                                                                                              : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorn

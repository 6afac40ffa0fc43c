// The drive walk with directories read ahead in worker threads has to show exactly what a walk
// reading alone shows, in the same order, and has to end cleanly however its caller ends it.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/drive_walk.h"
#include "platform/scratch_directory.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// A tree of some thousand directories, more than the walk holds read ahead, with namesakes of
// wanted names, hidden and odd names, and links: to an ancestor (a loop), to the root, to
// another branch, out of the drive, to nowhere, and to a wanted file.
void GenerateTree(const fs::path& directory, const fs::path& root, const fs::path& outside,
                  int depth, std::mt19937& random) {
  const char* const kFiles[] = {"TOOL.EXE", "tool.exe", "Tool.Exe", "other.dat", "README"};
  for (const char* file : kFiles) {
    if (random() % 3 == 0) Touch(directory / file);
  }
  if (depth == 4) return;
  const int subdirectories = depth == 0 ? 12 : static_cast<int>(random() % 9);
  for (int i = 0; i < subdirectories; ++i) {
    std::string name = (random() % 2 ? "Dir" : "dir") + std::to_string(random() % 12);
    if (random() % 11 == 0) name = ".hidden" + std::to_string(i);
    if (random() % 17 == 0) name = "odd\nname" + std::to_string(i);
    if (random() % 13 == 0) name = "tool.exe";  // a directory of a wanted name
    const fs::path sub = directory / name;
    if (fs::exists(sub)) continue;
    fs::create_directory(sub);
    GenerateTree(sub, root, outside, depth + 1, random);
  }
  switch (random() % 8) {
    case 0: fs::create_directory_symlink("..", directory / "UP"); break;
    case 1: fs::create_directory_symlink(root, directory / "ROOT"); break;
    case 2: fs::create_directory_symlink(root / "dir1", directory / "SIDE"); break;
    case 3: fs::create_directory_symlink(outside, directory / "OUT"); break;
    case 4: fs::create_directory_symlink(directory / "nowhere", directory / "BROKEN"); break;
    case 5:
      if (fs::exists(directory / "TOOL.EXE")) fs::create_symlink("TOOL.EXE", directory / "tOOL.exe");
      break;
    default: break;
  }
}

class ReadAheadTree {
 public:
  ReadAheadTree() {
    fs::create_directory(drive());
    fs::create_directory(outside());
    Touch(outside() / "TOOL.EXE");
    std::mt19937 random(20261226);
    GenerateTree(drive(), drive(), outside(), 0, random);
  }
  fs::path drive() const { return scratch_ / "drive"; }
  fs::path outside() const { return scratch_ / "outside"; }

 private:
  ScratchDirectory scratch_;
};

WantedNames ToolNames() {
  WantedNames names;
  names.Add("TOOL.EXE");
  names.Add("README");
  return names;
}

// Each directory as the walk showed it, one line each.
std::vector<std::string> Visits(const fs::path& drive, ReadAhead read_ahead) {
  std::vector<std::string> visits;
  std::set<HostDirectoryIdentity> visited;
  const WantedNames names = ToolNames();
  WalkDrive("C:\\", drive, names, visited, [&](const WalkedDirectory& walked) {
    std::string line = walked.dos + " at " + std::string(walked.host) + ":";
    for (const HostDirectoryEntry& entry : walked.wanted) {
      line += " " + entry.name + "/" + entry.upper_name + "/" +
              std::to_string(static_cast<int>(entry.type)) + "/" +
              std::to_string(static_cast<int>(entry.followed));
    }
    visits.push_back(line);
    return true;
  }, read_ahead);
  return visits;
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

std::string WorkersName(const ::testing::TestParamInfo<std::size_t>& info) {
  return "Workers" + std::to_string(info.param);
}

class DriveWalkReadAheadTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DriveWalkReadAheadTest, ShowsWhatAWalkReadingAloneShowsInTheSameOrder) {
  const ReadAheadTree tree;
  const std::vector<std::string> alone = Visits(tree.drive(), {});
  ASSERT_GT(alone.size(), 300u);  // well beyond what is held read ahead
  EXPECT_EQ(Visits(tree.drive(), {GetParam(), 0}), alone);
  // Workers that join a walk half-way take over from batches the walk queued for itself.
  EXPECT_EQ(Visits(tree.drive(), {GetParam(), 150}), alone);
}

INSTANTIATE_TEST_SUITE_P(Workers, DriveWalkReadAheadTest, ::testing::Values(1u, 3u, 8u),
                         WorkersName);

struct Cancelled {};

class DriveWalkEndTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DriveWalkEndTest, EndsCleanlyWhenTheCallerStopsOrCancelsHalfWay) {
  const ReadAheadTree tree;
  const WantedNames names = ToolNames();
  const std::size_t descriptors = OpenDescriptors();
  for (const std::size_t stop_at : {1u, 2u, 40u, 300u}) {
    std::set<HostDirectoryIdentity> visited;
    std::size_t seen = 0;
    EXPECT_FALSE(WalkDrive("C:\\", tree.drive(), names, visited, [&](const WalkedDirectory&) {
      return ++seen < stop_at;
    }, {GetParam(), 0}));
    EXPECT_EQ(seen, stop_at);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "stopped at " << stop_at;

    visited.clear();
    seen = 0;
    EXPECT_THROW(WalkDrive("C:\\", tree.drive(), names, visited, [&](const WalkedDirectory&) {
      if (++seen == stop_at) throw Cancelled{};
      return true;
    }, {GetParam(), 0}), Cancelled);
    EXPECT_EQ(seen, stop_at);
    EXPECT_EQ(visited.size(), stop_at);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "cancelled at " << stop_at;
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, DriveWalkEndTest, ::testing::Values(0u, 1u, 3u, 8u),
                         WorkersName);

}  // namespace
}  // namespace vorn

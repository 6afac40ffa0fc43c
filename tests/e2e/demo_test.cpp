// The demo machine of examples/demo, laid out and checked twice as tools/run-demo does: the
// first run shows findings of every level in each test, the second the edit made between.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e/vorncheck_fixture.h"

namespace vorn::testing {
namespace {

// Lays the demo machine out in a scratch directory with the demo's own script, runs vorncheck over
// the resulting machine.ini and compares what two runs print with an edit made between them. The
// order matters: the first check archives the monitored files, and the second can report the edit
// only against those copies. FileList cuts one view's rows out of the printed report and HasLevel
// searches them for a level. Tree takes snapshots of the demo sources, so that a lay-out that
// wrote into them would show.
constexpr std::string_view kDemo = VORN_DEMO_DIR;

// Every file of a directory tree with its contents.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Keys are relative to the root and contents are read as raw bytes, so a file added, removed
    // or altered makes two snapshots unequal. Empty directories leave no trace.
    files[entry.path().lexically_relative(root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The rows of a report's file list under a view's title.
std::vector<std::string> FileList(const std::string& report, const std::string& title) {
  std::vector<std::string> rows;
  std::size_t at = report.find(title + "\nFiles checked:\n");
  if (at == std::string::npos) return rows;
  // Skips two line ends to reach the first row. With "Versions" at 0, its line ends at 8 and
  // "Files checked:" at 23, so rows start at 24 and run to the first empty line.
  at = report.find('\n', report.find('\n', at) + 1) + 1;
  while (at < report.size() && report[at] != '\n') {
    const std::size_t end = report.find('\n', at);
    rows.push_back(report.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

bool HasLevel(const std::vector<std::string>& rows, const std::string& level) {
  for (const std::string& row : rows) {
    // Changes rows put a colon after the level and the other views do not, so both forms count.
    // Levels other than OK are indented by a space, which the caller has to pass too.
    if (row.starts_with(level + "\t") || row.starts_with(level + ":\t")) return true;
  }
  return false;
}

class DemoTest : public ProgramFixture {
 protected:
  ProgramRun LayOut(const std::vector<std::string>& args) {
    std::vector<std::string> command = {std::string(kDemo) + "/lay-out"};
    command.insert(command.end(), args.begin(), args.end());
    return Spawn(command);
  }
  ProgramRun Check() {
    return Spawn({VORNCHECK_PATH, "--machine", (scratch_ / "demo" / "machine.ini").string(),
                  "--report", "--quiet"});
  }
};

TEST_F(DemoTest, FirstRunShowsEveryLevelInEachTestAndTheSecondTheEdit) {
  const std::map<std::string, std::string> sources = Tree(kDemo);
  const std::string demo = (scratch_ / "demo").string();
  ASSERT_EQ(LayOut({demo}).status, 0);

  const ProgramRun first = Check();
  EXPECT_EQ(first.status, 3);
  EXPECT_EQ(first.err, "");
  EXPECT_TRUE(first.out.ends_with("\nCritical\n"));
  for (const char* title : {"Versions", "Changes", "Validations"}) {
    const std::vector<std::string> rows = FileList(first.out, title);
    for (const char* level : {"OK", " Warning", " Error", " Critical"}) {
      EXPECT_TRUE(HasLevel(rows, level)) << title << ": no" << level;
    }
  }
  EXPECT_NE(first.out.find("Del line 4:\t\"FILES=40\"\nNew line 4:\t\"FILES=30\"\n"), std::string::npos);

  ASSERT_EQ(LayOut({"--edit", demo}).status, 0);
  const ProgramRun second = Check();
  EXPECT_EQ(second.status, 3);
  EXPECT_NE(second.out.find("c:\\autoexec.bat\n\n"
                            "Del line 4:\t\"SET TEMP=C:\\TEMP\"\n"
                            "New line 4:\t\"SET TEMP=C:\\WINDOWS\\TEMP\"\n"
                            "New line 7:\t\"C:\\DOS\\SMARTDRV.EXE 2048\"\n"),
            std::string::npos);
  // CONFIG.SYS was archived when the first run ended.
  EXPECT_NE(second.out.find("c:\\config.sys\n\nFile has not changed since it was last archived.\n"),
            std::string::npos);

  // Laying out afresh starts over; the sources never change.
  ASSERT_EQ(LayOut({demo}).status, 0);
  // Equal output needs the archived copies of the first round to be gone; a surviving copy would
  // change what the Changes view says.
  EXPECT_EQ(Check().out, first.out);
  EXPECT_EQ(Tree(kDemo), sources);
}

TEST_F(DemoTest, LayOutReplacesOnlyWhatItLaidOut) {
  const std::filesystem::path other = scratch_ / "other";
  std::filesystem::create_directory(other);
  std::ofstream(other / "keep.txt") << "mine";
  const ProgramRun refused = LayOut({other.string()});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("neither empty nor an earlier lay-out"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(other / "keep.txt"));

  // A target inside the sources is refused before its directory is created.
  EXPECT_NE(LayOut({std::string(kDemo) + "/drive_c/inside"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(std::string(kDemo) + "/drive_c/inside"));
  EXPECT_NE(LayOut({"--edit", other.string()}).status, 0);
}

}  // namespace
}  // namespace vorn::testing

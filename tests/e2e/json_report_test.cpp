// vorncheck --json: the document of a run on the fixture machine, its escaping, and the
// failures that must not pass as success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e/vorncheck_fixture.h"

namespace vorn::testing {
namespace {

using JsonReportTest = VorncheckFixture;

// Runs vorncheck with --json and parses what it writes, to standard output or to a file, then
// checks the fields against the fixture machine. The last test covers targets that cannot take the
// document, where the exit status has to be 5 or 64 instead of the run's outcome.
TEST_F(JsonReportTest, StandardOutputHoldsOnlyTheDocument) {
  const ProgramRun run = Vorncheck({"--quiet", "--tests", "versions", "--json", "-"});
  ASSERT_EQ(run.status, 1) << run.err;
  // The parser throws on trailing text, so an outcome line printed after the document would fail
  // the test here.
  const nlohmann::json report = nlohmann::json::parse(run.out);  // nothing but the document
  EXPECT_EQ(report["machine"], "PC7");
  EXPECT_EQ(report["user"], "Ada");
  EXPECT_EQ(report["outcome"], "Warning");
  EXPECT_EQ(report["tests"]["versions"]["outcome"], "Warning");
  // A test left out of the selection still has its entry, marked as not run.
  EXPECT_EQ(report["tests"]["changes"]["ran"], false);
  const nlohmann::json& finding = report["findings"][0];
  EXPECT_EQ(finding["test"], "versions");
  EXPECT_EQ(finding["file"], "c:\\dos\\himem.sys");
  EXPECT_EQ(finding["level_text"], "Warning");
  EXPECT_EQ(finding["text"], "Expected: 100, Actual size is different.");
  EXPECT_EQ(finding["environment_file"], "C:\\VORN\\TEST.KOR");
}

TEST_F(JsonReportTest, DosTextsAreWrittenAsUtf8) {
  // The byte F6 is o with diaeresis in the Windows code page. Copied unchanged it would be invalid
  // UTF-8, which the parser rejects; the quotes check that the string is escaped.
  WriteSettingsFiles("[general]\nuser_name=J\xF6rg \"Q\"\nmachine_name=PC7\nwork_directory=C:\\VORN\\WORK\n",
                     kFixtureConfiguration);
  const ProgramRun run = Vorncheck({"--quiet", "--json", "-"});
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["user"], "J\xC3\xB6rg \"Q\"");
}

TEST_F(JsonReportTest, AFileIsWrittenWholeAndTheOutcomeLineStays) {
  const std::filesystem::path file = scratch_ / "report.json";
  const ProgramRun run = Vorncheck({"--quiet", "--tests", "versions", "--json", file.string()});
  EXPECT_EQ(run.status, 1);
  // With the document in a file, standard output is free for the usual outcome line.
  EXPECT_EQ(run.out, "Warning\n");
  std::ifstream in(file);
  EXPECT_EQ(nlohmann::json::parse(in)["outcome"], "Warning");
}

TEST_F(JsonReportTest, AReportThatCannotBeWrittenFailsTheRun) {
  const ProgramRun to_missing_folder =
      Vorncheck({"--quiet", "--json", (scratch_ / "no" / "such" / "report.json").string()});
  EXPECT_EQ(to_missing_folder.status, 5);
  EXPECT_NE(to_missing_folder.err.find("cannot write"), std::string::npos) << to_missing_folder.err;

  // The device would accept the bytes and lose them, so it is refused for not being a regular
  // file.
  const ProgramRun to_device = Vorncheck({"--quiet", "--json", "/dev/null"});
  EXPECT_EQ(to_device.status, 5);
  EXPECT_EQ(to_device.err,
            "vorncheck: cannot write /dev/null: is not a regular file (--json - writes to standard output)\n");

  // Both options claim standard output, which makes this a usage error, 64, and not a failed
  // write, 5.
  const ProgramRun both = Vorncheck({"--report", "--json", "-"});
  EXPECT_EQ(both.status, 64);
}

}  // namespace
}  // namespace vorn::testing

/*
 * Checks the steps a checker takes before its first run: loading the text for resource failures,
 * reading the settings, and beginning a session. The first two report failure through their return
 * value after showing a message box, and BeginSession is called once the settings have been read.
 */
#include "checker/engine/run/checker_startup.h"

#include <gtest/gtest.h>

#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

TEST(ResourceFailureTextTest, LoadedWhole) {
  CheckerFixture fixture;
  const std::optional<std::string> text = LoadResourceFailureText(fixture.table(), fixture.host());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            "VORN PRO unable to load string resource.  Try closing another application and select "
            "\"Retry\".  Select \"Cancel\" to terminate VORN PRO.");
  EXPECT_TRUE(fixture.host().events().empty());
}

TEST(ResourceFailureTextTest, MissingTextEndsTheProgram) {
  CheckerFixture fixture;
  const StringTable empty;
  // Boxes must be announced beforehand, as an unexpected one fails the test. The title is empty
  // because the table has no string for it.
  fixture.host().ExpectMessageBox(Answer::kOk, "", "Unable to load any resources.  VORN PRO will terminate.");
  EXPECT_FALSE(LoadResourceFailureText(empty, fixture.host()).has_value());
  EXPECT_EQ(fixture.host().boxes()[0].request.icon, MessageIcon::kExclamation);
}

class CheckerStartupTest : public ::testing::Test, public CheckerFixture {};

TEST_F(CheckerStartupTest, ReadsTheEmergencyTextsAndTheSettings) {
  WriteSettingsFiles("[general]\nuser_name=Ada\n", "");
  ASSERT_TRUE(ReadStartupSettings(context()));
  EXPECT_EQ(settings().user_name, "Ada");
  EXPECT_EQ(settings().memory_failure_text,
            "VORN PRO unable to allocate required memory.  Try closing another application and "
            "selecting \"Retry\".  Select \"Cancel\" to terminate VORN PRO.");
  // Searching backwards from position 0 can match just the start of the text, so 0 means it begins
  // with these words.
  EXPECT_EQ(settings().resource_failure_text.rfind("VORN PRO unable to load string resource.", 0), 0u);
}

TEST_F(CheckerStartupTest, MissingSettingsFileEndsTheStart) {
  host().ExpectMessageBox(Answer::kOk, "Unable to run VORN PRO", "VORN.INI file not found.");
  EXPECT_FALSE(ReadStartupSettings(context()));
}

TEST_F(CheckerStartupTest, SessionStampsTheStartAndMayRunAtOnce) {
  struct Case {
    const char* automatic;
    bool runs;
  };
  for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
    // A new fixture per case keeps the settings and run state of the first case out of the second.
    CheckerFixture fixture;
    fixture.WriteSettingsFiles("", std::string("[automatic_processing]\nenable_auto_processing=") + c.automatic + "\n");
    ASSERT_TRUE(ReadStartupSettings(fixture.context()));
    EXPECT_EQ(BeginSession(fixture.context()), c.runs);
    EXPECT_EQ(fixture.context().run.automatic, c.runs);
    // The start is stored as decimal seconds since 1970, taken from the fixed clock.
    EXPECT_EQ(fixture.profiles().GetPrivateProfileString("history", "last_run", "", 128, "C:\\VORN\\VORN.INI"),
              std::to_string(testing::kJune15th1994));
  }
}

}  // namespace
}  // namespace vorn

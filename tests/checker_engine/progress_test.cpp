/*
 * Checks the progress display of a run: how paths are shortened, which dialog item or title
 * receives the text, and how a cancel gets through. ShowTest stores the name of the current test,
 * and ShowFile puts it in front of the path. Each of these calls also pumps messages, which is
 * where a cancel can arrive.
 */
#include "checker/engine/core/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class ProgressTest : public ::testing::Test, public CheckerFixture {
 protected:
  void SetUp() override { context().run.state = RunState::kRunning; }
};

// Up to 24 characters are shown whole. From a longer path the last 24 are taken and cut at their
// first backslash: of the 31 characters in the third case they are "ows\system\drivers\x.drv",
// which leaves "\system\drivers\x.drv" after "c:\...".
TEST_F(ProgressTest, ShortenPath) {
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\WIN.INI", "c:\\windows\\win.ini"},
      {"c:\\windows\\system\\x.drv1", "c:\\windows\\system\\x.drv1"},  // 24: whole
      {"c:\\windows\\system\\drivers\\x.drv", "c:\\...\\system\\drivers\\x.drv"},
      // No backslash among the last 24: the last 24 characters.
      {"c:\\a\\bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.txt", "c:\\...bbbbbbbbbbbbbbbbbbbb.txt"},
      {"c:\\abc\\defghijklmnopqrstuvwxy", "c:\\...\\defghijklmnopqrstuvwxy"},  // '\' 24 from the end
      {"c:\\abcdefghijklmnopqrstuvwxyz\\1", "c:\\...\\1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenPath(c.path), c.shown) << c.path;
}

TEST_F(ProgressTest, ShortenedPathsKeepTheDisplayWidth) {
  for (std::size_t length = 1; length < 80; ++length) {
    // Places a backslash at positions 2, 9, 16 and so on, so the cut meets it at varying
    // distances. The limit of 30 is the 6 characters of "c:\..." plus 24.
    std::string path = "c:";
    while (path.size() < length) path += path.size() % 7 == 2 ? '\\' : 'x';
    EXPECT_LE(ShortenPath(path).size(), 30u) << path;
  }
}

TEST_F(ProgressTest, ShowFileWritesItem103OrTheTitleWhenMinimised) {
  ShowTest(context(), "Checking versions... ");
  ShowFile(context(), std::string_view("C:\\DOS\\COMMAND.COM"));
  EXPECT_EQ(view().items[103], "Checking versions... \nc:\\dos\\command.com");
  view().minimised = true;
  ShowFile(context(), std::string_view("C:\\WINDOWS\\WIN.COM"));
  EXPECT_EQ(view().title, "Checking versions... \nc:\\windows\\win.com");
  EXPECT_EQ(view().items[103], "Checking versions... \nc:\\dos\\command.com");
  view().minimised = false;
  // The path given while minimised was remembered, though only the title showed it.
  ShowFile(context(), std::nullopt);  // the last path again
  EXPECT_EQ(view().items[103], "Checking versions... \nc:\\windows\\win.com");
  ShowDirectory(context(), "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(view().items[103], "c:\\windows\\system");
  // One pump for ShowTest, three for ShowFile and one for ShowDirectory.
  EXPECT_EQ(host().pump_count(), 5);
}

TEST_F(ProgressTest, ShowTestIsNotShownWhileMinimised) {
  view().minimised = true;
  EXPECT_EQ(ShowTest(context(), "Validating lines... "), RunState::kRunning);
  EXPECT_TRUE(view().items.empty());
  // The text is kept even when not shown, as later ShowFile calls need it.
  EXPECT_EQ(context().run.test_text, "Validating lines... ");
}

TEST_F(ProgressTest, ShowEnvironmentFileShowsItsThreeNames) {
  Write("C:\\KOR\\R.KOR", "[GENERAL]\nKOR_NAME=Rules\nKOR_VERSION=1.2\n");
  ShowEnvironmentFile(context(), "C:\\KOR\\R.KOR");
  EXPECT_EQ(view().items[102], "Rules\n\n1.2");
  ShowEnvironmentFile(context(), "C:\\KOR\\MISSING.KOR");
  EXPECT_EQ(view().items[102], "\n\n");
}

TEST_F(ProgressTest, CancelSeenAfterThePumpThrows) {
  host().SetPumpHook([&] { context().run.state = RunState::kCancelled; });
  // ShowTest reports a cancel through its return value; the three calls below throw instead and
  // leave the items unchanged.
  EXPECT_EQ(ShowTest(context(), "x"), RunState::kCancelled);
  EXPECT_THROW(ShowFile(context(), std::string_view("C:\\X")), RunCancelled);
  EXPECT_THROW(ShowDirectory(context(), "C:\\"), RunCancelled);
  EXPECT_THROW(ShowEnvironmentFile(context(), "C:\\X.KOR"), RunCancelled);
  EXPECT_EQ(view().items, (std::map<int, std::string>{{103, "x"}}));
}

TEST_F(ProgressTest, NoPumpingWhileArchiving) {
  context().run.state = RunState::kArchiving;
  PumpMessages(context());
  EXPECT_EQ(host().pump_count(), 0);
  context().run.state = RunState::kIdle;
  PumpMessages(context());
  EXPECT_EQ(host().pump_count(), 1);
}

}  // namespace
}  // namespace vorn

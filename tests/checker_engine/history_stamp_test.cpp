/*
 * Runs each engine step that stamps a time in the [history] section, once with a writable VORN.INI
 * and once with a path whose directory doesn't exist. A stamp that can't be written must give
 * exactly one message box, and a written one must give none. The parameter carries the key and the
 * step, so one test body serves all the writers.
 */
#include "checker/engine/settings/history_stamp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "checker/engine/changes/archive.h"
#include "checker/engine/run/checker_startup.h"
#include "checker/engine/settings/run_selection.h"
#include "checker_engine/checker_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

// Each writer of a [history] stamp, with VORN.INI where it can be written or where it cannot
// (its directory is gone).
struct StampCase {
  const char* key;
  std::function<void(CheckerContext&)> write;
  bool writable;
};

class HistoryStampTest : public ::testing::Test,
                         public testing::CheckerFixture,
                         public ::testing::WithParamInterface<StampCase> {};

TEST_P(HistoryStampTest, AFailedStampIsReportedOnce) {
  const StampCase& c = GetParam();
  Write("C:\\VORN\\VORN.INI", "[general]\nuser_name=Ada\n");
  // The real file exists in both cases; only the configured path changes.
  settings().initialization_file = c.writable ? "C:\\VORN\\VORN.INI" : "C:\\GONE\\VORN.INI";
  settings().logs[1].enabled = 0;  // archiving writes no report
  // The first schedule has to be due, or SelectRunTests would have no reason to stamp last_file.
  settings().schedules = {"always", "never", "never"};
  context().run.automatic = true;
  if (!c.writable) {
    host().ExpectMessageBox(Answer::kOk, "VORN PRO",
                            std::string("VORN PRO was unable to write the time stamp ") + c.key +
                                " to C:\\GONE\\VORN.INI.  Tests and archives kept by schedule will take "
                                "it as not done.");
  }
  c.write(context());
  EXPECT_EQ(host().boxes().size(), c.writable ? 0u : 1u);
  if (!c.writable) {
    EXPECT_EQ(host().boxes()[0].request.icon, MessageIcon::kExclamation);
  }
  EXPECT_EQ(profiles().GetPrivateProfileString("history", c.key, "<none>", 128, "C:\\VORN\\VORN.INI"),
            c.writable ? std::to_string(clock().Now()) : "<none>");
}

const auto kLastRun = [](CheckerContext& context) { BeginSession(context); };
const auto kScheduleStamp = [](CheckerContext& context) { SelectRunTests(context); };
const auto kLastArchive = [](CheckerContext& context) { ArchiveChangedFiles(context); };

INSTANTIATE_TEST_SUITE_P(
    Writers, HistoryStampTest,
    ::testing::Values(StampCase{"last_run", kLastRun, true}, StampCase{"last_run", kLastRun, false},
                      StampCase{"last_file", kScheduleStamp, true},
                      StampCase{"last_file", kScheduleStamp, false},
                      StampCase{"last_archive", kLastArchive, true},
                      StampCase{"last_archive", kLastArchive, false}),
    [](const ::testing::TestParamInfo<StampCase>& info) {
      return test::CaseName(info, info.param.key, info.param.writable ? "written" : "unwritable");
    });

}  // namespace
}  // namespace vorn

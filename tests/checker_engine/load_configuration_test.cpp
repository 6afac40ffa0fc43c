/*
 * Checks what LoadConfiguration does when the user switches to another configuration file in a
 * running session. SetUp reads a first configuration and then leaves behind a monitor group and
 * outcomes, so that the tests can see them cleared. Both tests load D:\OTHER.CFG and answer two
 * boxes in turn, one about a missing environment file and one about the default configuration;
 * they differ in the second answer.
 */
#include "checker/engine/run/load_configuration.h"

#include <gtest/gtest.h>

#include <string>

#include "checker/engine/settings/settings_reader.h"
#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class LoadConfigurationTest : public ::testing::Test, public CheckerFixture {
 protected:
  void SetUp() override {
    WriteEnvironmentFile("C:\\KOR\\A.KOR");
    WriteSettingsFiles("", "[general]\nkor1=C:\\KOR\\A.KOR\n");
    ASSERT_TRUE(ReadSettings(context()));
    // B.KOR is never written, so loading this file has to report a missing environment file.
    Write("D:\\OTHER.CFG", "[general]\nkor1=C:\\KOR\\B.KOR\n[automatic_processing]\nmaximize=always\n");
    context().lists.monitors.Append(Group<MonitorEntry>{});
    // None of these is -1, the value after a reset, so a forgotten reset shows.
    context().run.outcomes = {0, 1, 2};
  }
  // "(none)" comes back as long as no default has been stored, which is how the second test sees
  // that No wrote nothing.
  std::string DefaultConfiguration() { return profiles().GetProfileString("vorn", "vorn_cfg", "(none)", 80); }
};

TEST_F(LoadConfigurationTest, ReadsTheFileResetsTheResultsAndAsksAboutTheDefault) {
  host().ExpectMessageBox(Answer::kNo, "VORN PRO", "Unable to locate environment file.");
  host().ExpectMessageBox(Answer::kYes, "Change Default Configuration File",
                          "Should D:\\OTHER.CFG be used as the default configuration file?");
  LoadConfiguration(context(), "D:\\OTHER.CFG");
  EXPECT_EQ(settings().configuration_file, "D:\\OTHER.CFG");
  ASSERT_EQ(settings().environment_files.size(), 1u);
  EXPECT_EQ(settings().environment_files[0].status, environment_status::kMissing);
  EXPECT_EQ(settings().maximize, "always");
  EXPECT_TRUE(context().lists.monitors.empty());
  EXPECT_EQ(context().run.outcomes, (std::array<std::int16_t, 3>{-1, -1, -1}));
  EXPECT_EQ(view().outcomes.back().light, OutcomeDisplay::Light::kBlack);
  EXPECT_EQ(DefaultConfiguration(), "D:\\OTHER.CFG");
  EXPECT_EQ(host().boxes()[1].request.icon, MessageIcon::kQuestion);
  EXPECT_EQ(host().boxes()[1].request.buttons, MessageButtons::kYesNo);
  EXPECT_EQ(host().beeps().back(), Beep::kQuestion);
}

TEST_F(LoadConfigurationTest, NoKeepsTheDefault) {
  host().ExpectMessageBox(Answer::kNo, "VORN PRO");
  host().ExpectMessageBox(Answer::kNo, "Change Default Configuration File");
  LoadConfiguration(context(), "D:\\OTHER.CFG");
  EXPECT_EQ(DefaultConfiguration(), "(none)");
  EXPECT_EQ(settings().configuration_file, "D:\\OTHER.CFG");  // for this session all the same
}

}  // namespace
}  // namespace vorn

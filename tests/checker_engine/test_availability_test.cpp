/*
 * Works out which of the three tests the configured environment files offer, and trims the user's
 * selection to match. UpdateTestAvailability both returns the availability and changes
 * settings().selected, so the tests check the two together.
 */
#include "checker/engine/settings/test_availability.h"

#include <gtest/gtest.h>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class TestAvailabilityTest : public ::testing::Test, public CheckerFixture {
 protected:
  // Writes the file and also lists it in the settings without going through ReadSettings, so a
  // test can choose the status itself.
  void Configure(std::string_view path, std::string_view sections, std::int16_t status = 0) {
    Write(path, sections);
    ConfiguredEnvironmentFile file;
    file.path = path;
    file.status = status;
    settings().environment_files.push_back(file);
  }
};

TEST_F(TestAvailabilityTest, EnabledFlagsCombineOverUsableFiles) {
  Configure("C:\\A.KOR", "[FILES1]\nENABLED=1\n");
  Configure("C:\\B.KOR", "[VALIDATE1]\nENABLED=1\n");
  Configure("C:\\C.KOR", "[MONITOR1]\nENABLED=1\n", environment_status::kRejected);
  // The slots stand for FILES1, MONITOR1 and VALIDATE1. The second is ticked, but its only file is
  // rejected, so it is cleared; the third is available but stays unticked.
  settings().selected = {1, 1, 0};
  const TestAvailability availability = UpdateTestAvailability(context());
  EXPECT_EQ(availability.enabled, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(settings().selected, (std::array<std::uint16_t, 3>{1, 0, 0}));
  EXPECT_TRUE(availability.process_enabled);
}

TEST_F(TestAvailabilityTest, SelectionIsAndedBitwise) {
  Configure("C:\\A.KOR", "[FILES1]\nENABLED=2\n[MONITOR1]\nENABLED=3\n");
  settings().selected = {1, 1, 1};
  const TestAvailability availability = UpdateTestAvailability(context());
  EXPECT_EQ(availability.enabled, (std::array<bool, 3>{true, true, false}));
  // ENABLED=2 enables the check box, but 1 & 2 leaves it unticked.
  EXPECT_EQ(settings().selected, (std::array<std::uint16_t, 3>{0, 1, 0}));
  EXPECT_TRUE(availability.process_enabled);
}

TEST_F(TestAvailabilityTest, NothingSelectedDisablesProcess) {
  Configure("C:\\A.KOR", "[FILES1]\nENABLED=1\n");
  settings().selected = {0, 0, 0};
  EXPECT_FALSE(UpdateTestAvailability(context()).process_enabled);
  settings().environment_files.clear();
  settings().selected = {1, 1, 1};
  // The ticks are all set, yet without files they count for nothing.
  const TestAvailability none = UpdateTestAvailability(context());
  EXPECT_EQ(none.enabled, (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(none.process_enabled);
}

}  // namespace
}  // namespace vorn

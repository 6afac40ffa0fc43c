/*
 * Checks how the overall level of a run becomes what the user sees and hears, and how that level
 * is worked out. The first tests call the pure decision function with a level and four settings:
 * minimised, maximize rule, automatic run and terminate. The later ones run ShowOutcome and
 * ResetResults on a checker context and look at the displays that reached the recording view.
 * Levels run from -1 for no result, through 0 for success and 1 for a warning, to 2 and 3 for
 * errors.
 */
#include "checker/engine/core/outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;
using Light = OutcomeDisplay::Light;
using Label = OutcomeDisplay::Label;
using Sound = OutcomeDisplay::Sound;
using WindowAction = OutcomeDisplay::WindowAction;

TEST(OutcomeDisplayTest, LightsLabelsAndSounds) {
  struct Case {
    std::int16_t overall;
    Light light;
    Label label;
    Sound sound;
  };
  const Case cases[] = {
      {0, Light::kGreen, Label::kSuccess, Sound::kDefault},
      {1, Light::kYellow, Label::kWarning, Sound::kAsterisk},
      {2, Light::kRed, Label::kError, Sound::kExclamation},
      {3, Light::kRed, Label::kError, Sound::kExclamation},
  };
  for (const Case& c : cases) {
    // The window is not minimised here, so the maximize rule has no say: even level 0 under
    // on_errors restores it.
    const OutcomeDisplay display = DecideOutcomeDisplay(c.overall, {false, "on_errors", false, false});
    EXPECT_EQ(display.light, c.light) << c.overall;
    EXPECT_EQ(display.label, c.label) << c.overall;
    EXPECT_EQ(display.sound, c.sound) << c.overall;
    EXPECT_TRUE(display.results_enabled);
    EXPECT_EQ(display.action, WindowAction::kRestore);
  }
  // Without a result the other settings lose their effect: minimised, "always", automatic and
  // terminate are all set, yet the window neither restores nor closes.
  const OutcomeDisplay none = DecideOutcomeDisplay(-1, {true, "always", true, true});
  EXPECT_EQ(none, (OutcomeDisplay{-1, Light::kBlack, Label::kNone, false, Sound::kNone,
                                  WindowAction::kFocusFirstEnabled}));
}

TEST(OutcomeDisplayTest, MinimisedWindowFollowsTheMaximizeRule) {
  struct Case {
    std::int16_t overall;
    const char* maximize;
    bool stays;
  };
  // Each rule names the lowest level that restores the window: 0 for always, 1 for on_warnings, 2
  // for on_errors, and none for on_request. An unknown word such as "sometimes" behaves like
  // on_warnings in these rows, and the rule is matched without regard to case.
  const Case cases[] = {
      {0, "always", false},     {0, "on_warnings", true}, {0, "on_errors", true},
      {0, "on_request", true},  {0, "sometimes", true},   {1, "always", false},
      {1, "on_warnings", false}, {1, "on_errors", true},  {1, "on_request", true},
      {1, "sometimes", false},  {2, "on_errors", false},  {2, "on_request", true},
      {3, "ON_REQUEST", true},  {3, "sometimes", false},
  };
  for (const Case& c : cases) {
    const OutcomeDisplay display = DecideOutcomeDisplay(c.overall, {true, c.maximize, false, false});
    EXPECT_EQ(display.action, c.stays ? WindowAction::kFlash : WindowAction::kRestore)
        << c.overall << " " << c.maximize;
    // A window that stays minimised flashes silently; the sound goes only with a restored window.
    EXPECT_EQ(display.sound == Sound::kNone, c.stays) << c.overall << " " << c.maximize;
  }
}

TEST(OutcomeDisplayTest, TerminateOnlyAfterTheAutomaticRunThatStaysMinimised) {
  struct Case {
    std::int16_t overall;
    const char* maximize;
    bool automatic;
    bool terminate;
    WindowAction action;
  };
  // Closing needs all three together: an automatic run, the terminate setting and a level that
  // leaves the window minimised. Dropping either flag gives a flash instead.
  const Case cases[] = {
      {0, "on_errors", true, true, WindowAction::kClose},
      {0, "on_errors", false, true, WindowAction::kFlash},
      {0, "on_errors", true, false, WindowAction::kFlash},
      {2, "on_errors", true, true, WindowAction::kRestore},  // an Error restores; no end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideOutcomeDisplay(c.overall, {true, c.maximize, c.automatic, c.terminate}).action, c.action)
        << c.overall << c.automatic << c.terminate;
  }
}

class ShowOutcomeTest : public ::testing::Test, public CheckerFixture {};

TEST_F(ShowOutcomeTest, OnlyTestsWithAListCount) {
  // The first outcome belongs to the versions. An outcome enters the overall level only if its
  // list holds a group, so the 3 must not show through.
  context().run.outcomes = {3, 1, 0};
  ShowOutcome(context());
  EXPECT_EQ(context().run.overall, -1);  // no list at all

  context().lists.monitors.Append(Group<MonitorEntry>{});
  context().lists.validations.Append(Group<ValidationEntry>{});
  ShowOutcome(context());
  EXPECT_EQ(context().run.overall, 1);  // the version outcome 3 has no list behind it
  // The earlier call with no lists also sent a display, so the latest one is the second.
  ASSERT_EQ(view().outcomes.size(), 2u);
  EXPECT_EQ(view().outcomes.back().light, Light::kYellow);
}

TEST_F(ShowOutcomeTest, ResetShowsTheBlackLight) {
  context().lists.versions.Append(Group<VersionEntry>{});
  // Start from a finished run with errors, so that each value checked below has to be changed by
  // the reset.
  context().run.outcomes = {2, 2, 2};
  context().run.overall = 2;
  ResetResults(context());
  EXPECT_TRUE(context().lists.versions.empty());
  EXPECT_EQ(context().run.outcomes, (std::array<std::int16_t, 3>{-1, -1, -1}));
  EXPECT_EQ(context().run.overall, -1);
  ASSERT_EQ(view().outcomes.size(), 1u);
  EXPECT_EQ(view().outcomes[0].light, Light::kBlack);
  EXPECT_FALSE(view().outcomes[0].results_enabled);
  // The refresh comes last, after the lists and outcomes have been cleared.
  EXPECT_EQ(view().calls.back(), "refresh");
}

}  // namespace
}  // namespace vorn

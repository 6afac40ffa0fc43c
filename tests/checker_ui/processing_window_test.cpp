/*
 * Follows a run from the click on Process to the light, sound, title and focus it leaves behind,
 * for manual and automatic processing. Clicking Process opens the processing window and marks the
 * run as running; session().Run() then performs it, and a pump hook lets a test look or act while
 * it goes on. Automatic runs need no click: the settings are added before Start(), and
 * session().Run() does the rest. It returns 0 when the program has ended and -1 when the loop ran
 * dry with the main window still there.
 */
#include "checker/ui/processing_window.h"

#include <gtest/gtest.h>

#include <set>

#include "checker/ui/checker_windows.h"
#include "checker_ui/checker_ui_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::EnvironmentFile;

class ProcessingWindowTest : public testing::CheckerUiFixture {
 protected:
  bool Lit(int id) { return main().item(id).enabled(); }
  std::string Light() { return main().item(106).image(); }
  // Appends the section to cfg_, so it has to be called before Start(). Only versions are
  // scheduled, which is why the automatic tests look at the versions log and the last_file entry.
  void SetAutomatic(std::string_view maximize, bool terminate) {
    cfg_ += "[automatic_processing]\nenable_auto_processing=1\nterminate_upon_completion=" +
            std::string(terminate ? "1" : "0") + "\nmaximize=" + std::string(maximize) +
            "\nversions=daily\nchanges=never\nvalidations=never\n";
  }
};

struct LightCase {
  int level;
  const char* light;
  int lit;
  Beep sound;
};

class OutcomeLightTest : public ProcessingWindowTest,
                         public ::testing::WithParamInterface<LightCase> {};

// Exactly one label is lit for every outcome, the light shows its colour, and the restored
// window sounds and puts the focus on Results.
TEST_P(OutcomeLightTest, TheLightAndItsLabelShowTheOutcome) {
  const LightCase& c = GetParam();
  ExpectVersionOutcome(c.level);
  ASSERT_TRUE(Start());
  // Drops what was recorded during start-up, so the beep compared below can only come from the
  // run.
  host_.ClearEvents();
  RunTests();
  EXPECT_EQ(Light(), c.light);
  for (const int label : {107, 108, 109}) EXPECT_EQ(Lit(label), label == c.lit) << label;
  EXPECT_TRUE(main().item(102).enabled());
  EXPECT_EQ(main().focus_id(), 102);
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>{c.sound}));
  EXPECT_EQ(context().run.state, RunState::kIdle);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OutcomeLightTest,
                         ::testing::Values(LightCase{0, "grnlite", 109, Beep::kDefault},
                                           LightCase{1, "yellite", 108, Beep::kAsterisk},
                                           LightCase{2, "redlite", 107, Beep::kExclamation},
                                           LightCase{3, "redlite", 107, Beep::kExclamation}),
    [](const auto& info) {
      const auto& p = info.param;
      // The level is part of the name because levels 2 and 3 share "redlite", and GoogleTest
      // requires the names within a suite to be unique.
      return test::CaseName(info, p.level, p.light);
    });

TEST_F(ProcessingWindowTest, ARunWithNothingToCheckLeavesTheLightDark) {
  // The file section is enabled but lists no files, so the run ends without an outcome: no label,
  // no Results, and the focus stays on Process.
  Write("C:\\KOR\\DEMO.KOR", "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nENABLED=1\n");
  ASSERT_TRUE(Start());
  RunTests();
  EXPECT_EQ(Light(), "blklite");
  for (const int label : {107, 108, 109}) EXPECT_FALSE(Lit(label)) << label;
  EXPECT_FALSE(main().item(102).enabled());
  EXPECT_EQ(main().focus_id(), 1);
}

TEST_F(ProcessingWindowTest, TheWindowShowsTheProgressAndClosesWhenTheRunEnds) {
  ExpectVersionOutcome(2);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Click(main(), 1));
  Dialog* window = processing();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->caption(), "Processing");
  EXPECT_EQ(window->owner(), &main());
  EXPECT_EQ(window->focus_id(), 2);
  EXPECT_EQ(context().run.state, RunState::kRunning);
  // The texts change while the run goes on, so the hook collects each distinct one and the test
  // afterwards only asks whether the expected text was among them.
  std::set<std::string> environment_texts, progress_texts;
  host_.SetPumpHook([&] {
    // The window is looked up again at each pump because it closes during the run; the pointer
    // taken above would then no longer be valid.
    if (Dialog* open = processing()) {
      environment_texts.insert(open->GetDlgItemText(102));
      progress_texts.insert(open->GetDlgItemText(103));
    }
  });
  session().Run();
  // The hook refers to local variables of this test, while host_ belongs to the fixture and
  // outlives them, so it is removed as soon as the loop returns.
  host_.SetPumpHook(nullptr);
  EXPECT_TRUE(environment_texts.count("Demo\nDemo rules\n1.0")) << ::testing::PrintToString(environment_texts);
  EXPECT_TRUE(progress_texts.count("Checking versions... ")) << ::testing::PrintToString(progress_texts);
  EXPECT_EQ(processing(), nullptr);
  // A result of 0 from rfind(text, 0) means that the log begins with this text.
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG").rfind("VORN - Version 2.00.06\r\nUser: Ada, PC7\r\n", 0), 0u);
}

TEST_F(ProcessingWindowTest, CancelStopsTheRunAndKeepsWhatWasShown) {
  ExpectVersionOutcome(2);
  Write("C:\\LOGS\\VERSIONS.LOG", "before\r\n");
  ASSERT_TRUE(Start());
  RunTests();
  ASSERT_EQ(Light(), "redlite");

  // A completed second run would turn the light green. Staying red shows that the cancelled run
  // replaced neither the earlier outcome nor the log.
  ExpectVersionOutcome(0);
  ASSERT_TRUE(Click(main(), 1));
  const std::string log = Read("C:\\LOGS\\VERSIONS.LOG");
  host_.SetPumpHook([&] {
    if (Dialog* open = processing()) Click(*open, 2);
  });
  session().Run();
  host_.SetPumpHook(nullptr);
  EXPECT_EQ(processing(), nullptr);
  EXPECT_EQ(context().run.state, RunState::kIdle);
  EXPECT_EQ(Light(), "redlite");
  EXPECT_TRUE(Lit(107));
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG"), log);
}

// Cancel pressed before the idle loop got to the run (input queued behind the click that
// opened the window) still ends it: the window closes and the program is idle again.
TEST_F(ProcessingWindowTest, CancelBeforeTheRunBeganEndsIt) {
  // Level 2 would turn the light red and rewrite the log, so a dark light and the untouched
  // "before" show that no check was carried out.
  ExpectVersionOutcome(2);
  Write("C:\\LOGS\\VERSIONS.LOG", "before\r\n");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Click(main(), 1));
  ASSERT_NE(processing(), nullptr);
  ASSERT_TRUE(Click(*processing(), 2));
  session().Run();
  EXPECT_EQ(processing(), nullptr);
  EXPECT_EQ(context().run.state, RunState::kIdle);
  EXPECT_EQ(Light(), "blklite");
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG"), "before\r\n");
  EXPECT_TRUE(main().menu()->IsCommandEnabled(1005));
}

TEST_F(ProcessingWindowTest, WhileMinimisedTheTitleShowsTheProgress) {
  ExpectVersionOutcome(0);  // Success stays minimised under "on_errors"
  ASSERT_TRUE(Start(ShowState::kMinimized));
  ASSERT_EQ(main().show_state(), ShowState::kMinimized);
  ASSERT_TRUE(Click(main(), 1));
  ASSERT_NE(processing(), nullptr);
  EXPECT_EQ(processing()->show_state(), ShowState::kMinimized);
  std::set<std::string> titles;
  host_.SetPumpHook([&] { titles.insert(main().caption()); });
  // Cleared after the click, so the missing beep and the final "flash" both belong to the run: a
  // window that stays minimised flashes instead of sounding.
  host_.ClearEvents();
  session().Run();
  host_.SetPumpHook(nullptr);
  EXPECT_TRUE(titles.count("Checking versions... \nc:\\dos\\command.com")) << ::testing::PrintToString(titles);
  EXPECT_EQ(main().caption(), "VORN PRO");
  EXPECT_EQ(main().show_state(), ShowState::kMinimized);
  EXPECT_EQ(Light(), "grnlite");
  EXPECT_TRUE(host_.beeps().empty());
  EXPECT_EQ(host_.Transcript().back(), "flash");
}

TEST_F(ProcessingWindowTest, ACancelledMinimisedRunKeepsItsTitleUntilTheWindowIsRestored) {
  ASSERT_TRUE(Start(ShowState::kMinimized));
  ASSERT_TRUE(Click(main(), 1));
  host_.SetPumpHook([&] {
    // The caption differs from VORN PRO once progress is shown in it, so Cancel is pressed in the
    // middle of the run and not before it.
    if (main().caption() != "VORN PRO") Click(*processing(), 2);
  });
  session().Run();
  host_.SetPumpHook(nullptr);
  EXPECT_EQ(main().caption(), "Checking versions... \nc:\\dos\\command.com");
  ResizeWindow(main(), ShowState::kNormal, main().client_size());
  EXPECT_EQ(main().caption(), "Checking versions... \nc:\\dos\\command.com");  // no run: left as it is
  ASSERT_TRUE(Click(main(), 1));
  // With a new run pending, minimising the window gives the plain title back. The session().Run()
  // that follows lets this run finish before the fixture is torn down.
  ResizeWindow(main(), ShowState::kMinimized, main().client_size());
  EXPECT_EQ(main().caption(), "VORN PRO");
  session().Run();
}

TEST_F(ProcessingWindowTest, RestoringTheWindowDuringARunBringsBackTheTitleAndTheProcessingWindow) {
  ExpectVersionOutcome(2);
  ASSERT_TRUE(Start(ShowState::kMinimized));
  ASSERT_TRUE(Click(main(), 1));
  bool restored = false;
  std::string title_after_restore;
  host_.SetPumpHook([&] {
    // Acts once, and not before the title shows progress, so that the restore falls inside the
    // run.
    if (restored || main().caption() == "VORN PRO") return;
    restored = true;
    ResizeWindow(main(), ShowState::kNormal, main().client_size());
    // Captured at this moment because the title is VORN PRO after a finished run in any case and
    // would prove nothing then.
    title_after_restore = main().caption();
    EXPECT_EQ(processing()->show_state(), ShowState::kNormal);
  });
  session().Run();
  host_.SetPumpHook(nullptr);
  EXPECT_TRUE(restored);
  EXPECT_EQ(title_after_restore, "VORN PRO");
  EXPECT_EQ(Light(), "redlite");
}

TEST_F(ProcessingWindowTest, AnAutomaticRunEndsTheProgramWhenItStaysMinimised) {
  ExpectVersionOutcome(2);
  // Under "on_request" even an error does not bring the window back, so the run stays minimised
  // and the program may end by itself.
  SetAutomatic("on_request", true);
  ASSERT_TRUE(Start(ShowState::kMinimized));
  EXPECT_EQ(session().Run(), 0);
  // Asked through windows() because main() returns a reference and there is no window left to
  // refer to.
  EXPECT_EQ(session().windows().main_window(), nullptr);
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG").rfind("VORN - Version 2.00.06\r\n", 0), 0u);
  EXPECT_EQ(Key("history", "last_file", "C:\\VORN\\VORN.INI"), "771676200");
  // Changes were not scheduled, so their time is not recorded, whereas last_file above is written
  // for the versions run.
  EXPECT_EQ(Key("history", "last_change", "C:\\VORN\\VORN.INI"), "<none>");
  EXPECT_EQ(Key("general", "versions", "C:\\VORN\\VORN.INI"), "1");
  EXPECT_TRUE(Names("C:\\VORN\\WORK").empty()) << ::testing::PrintToString(Names("C:\\VORN\\WORK"));
  EXPECT_TRUE(host_.boxes().empty());
}

struct SeenCase {
  int level;
  const char* maximize;
};

class AutomaticRunSeenTest : public ProcessingWindowTest,
                             public ::testing::WithParamInterface<SeenCase> {};

TEST_P(AutomaticRunSeenTest, AnAutomaticRunThatMustBeSeenRestoresTheWindowAndGoesOn) {
  ExpectVersionOutcome(GetParam().level);
  SetAutomatic(GetParam().maximize, true);
  ASSERT_TRUE(Start(ShowState::kMinimized));
  EXPECT_EQ(session().Run(), -1);  // the loop ran dry: the program did not end
  // Comes before the first use of main(), which needs a window that still exists.
  ASSERT_NE(session().windows().main_window(), nullptr);
  EXPECT_EQ(main().show_state(), ShowState::kNormal);
  EXPECT_EQ(main().focus_id(), 102);
  // The next run is a manual one: it ignores the schedules.
  EXPECT_FALSE(context().run.automatic);
}

// Error under "on_errors", Warning under "on_warnings", Success under "always".
INSTANTIATE_TEST_SUITE_P(MaximizeRules, AutomaticRunSeenTest,
                         ::testing::Values(SeenCase{2, "on_errors"}, SeenCase{1, "on_warnings"},
                                           SeenCase{0, "always"}),
    [](const auto& info) {
      const auto& p = info.param;
      // The maximize value alone is enough for a name, as the three cases differ in it.
      return test::CaseName(info, p.maximize);
    });

TEST_F(ProcessingWindowTest, AScheduleThatIsNotDueRunsNothingAndKeepsTheWindowAsStarted) {
  ExpectVersionOutcome(2);
  SetAutomatic("on_request", true);
  // The daily versions check already ran on this day, so it is not due. Nothing is performed, and
  // the program stays open although termination upon completion is set.
  ini_ += "[history]\nlast_file=771670000\n";  // earlier the same day
  ASSERT_TRUE(Start(ShowState::kMinimized));
  EXPECT_EQ(session().Run(), -1);
  EXPECT_EQ(main().show_state(), ShowState::kMinimized);
  EXPECT_EQ(Light(), "blklite");
  EXPECT_FALSE(Exists("C:\\LOGS\\VERSIONS.LOG"));
}

}  // namespace
}  // namespace vorn

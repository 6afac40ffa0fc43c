/*
 * Runs the whole editor on headless dialogs and a headless frame window and checks what start-up,
 * commands, keys, dropped files and closing do to the document, the child windows, the menus, the
 * toolbar and the status line. A test starts the editor with Start or StartOn and then acts
 * through the frame. Part of the work is only queued, so ProcessPending, which Choose calls
 * itself, has to run before such effects are checked. Boxes and dialogs are scripted before the
 * action that opens them.
 */
#include <gtest/gtest.h>

#include <variant>

#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/frame/status_line.h"
#include "editor/ui/frame/toolbar.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

using testing::EditorUiFixture;

// The line break at the end is needed: KorFile puts FS_END directly behind the entry lines.
constexpr char kHimem[] = "C:\\DOS\\HIMEM.SYS= 0, 1, 1, 94, 3, 10, 6, 20, 2, 0, 1\r\n";

class EditorFrameTest : public EditorUiFixture {
 protected:
  std::vector<std::string> HelpCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : host_.Transcript()) {
      // rfind with position 0 matches at the start of the line only, so a line that merely
      // contains "help " further on is left out.
      if (line.rfind("help ", 0) == 0) calls.push_back(line);
    }
    return calls;
  }
};

TEST_F(EditorFrameTest, AFileOnTheCommandLineIsOpenedWithTheVersionsWindowActive) {
  ASSERT_TRUE(StartOn(kHimem, "C:\\AUTOEXEC.BAT\r\n"));
  EXPECT_EQ(frame_window_.title(), "VORN PRO Rules Editor - C:\\KOR\\DEMO.KOR");
  ASSERT_NE(versions(), nullptr);
  ASSERT_NE(monitoring(), nullptr);
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
  // The entry's 94, 3, 10 and 6, 20 come out as 03-10-94 and 06:20, and its path in lower case.
  EXPECT_EQ(Items(*versions()), (std::vector<std::string>{"c:\\dos\\himem.sys\t  \t  \t03-10-94\t06:20\tE\tO\tW"}));
  EXPECT_EQ(StatusField(status_field::kMessage), "Fastpath= C:\\DOS");
  EXPECT_EQ(frame_window_.menu(), &frame().ChildMenu(ChildWindow::kVersions));
  // The value goes with the installed menu: 3 with this child's menu, 2 while the frame has no
  // child.
  EXPECT_EQ(frame_window_.window_popup(), 3);
  EXPECT_TRUE(frame().toolbar().IsEnabled(toolbar_button::kEdit));
  EXPECT_FALSE(frame().ChildMenu(ChildWindow::kVersions).IsCommandEnabled(versions_command::kErrorMessages));
}

TEST_F(EditorFrameTest, ACommandLineOfMoreThan80CharactersLeavesTheFrameEmpty) {
  // 3 + 74 + 4 makes 81 characters, one more than the limit. The file is not opened, and no new
  // document takes its place as it would with an empty command line.
  ASSERT_TRUE(Start("C:\\" + std::string(74, 'A') + ".KOR"));
  EXPECT_TRUE(frame_window_.Children().empty());
  EXPECT_EQ(frame_window_.title(), "VORN PRO Rules Editor");
  EXPECT_EQ(frame_window_.window_popup(), 2);
  for (int button : {toolbar_button::kAdd, toolbar_button::kEdit, toolbar_button::kDelete}) {
    EXPECT_FALSE(frame().toolbar().IsEnabled(button));
  }
}

TEST_F(EditorFrameTest, WithoutCommandLineOrWorkFileANewDocumentIsMade) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(document().untitled);
  EXPECT_EQ(document().untitled_name, "VORN0001.KOR");
  EXPECT_EQ(frame_window_.title(), "VORN PRO Rules Editor - VORN0001.KOR");
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
}

TEST_F(EditorFrameTest, CancellingTheOpenDialogBeforeAnyFileWasLoadedMakesANewDocument) {
  // The overlong command line serves to get a running frame without a document; a plain Start()
  // would already have made one.
  ASSERT_TRUE(Start("C:\\" + std::string(74, 'A') + ".KOR"));
  host_.ExpectOpenFile(FileDialogResult{FileDialogResult::Status::kCancelled, ""});
  EXPECT_TRUE(Choose(frame_command::kOpen));
  EXPECT_TRUE(document().untitled);
  EXPECT_NE(versions(), nullptr);
}

TEST_F(EditorFrameTest, TheKeyboardTableWorksWhileNoWindowHasTheFocus) {
  ASSERT_TRUE(Start("C:\\" + std::string(74, 'A') + ".KOR"));
  KeyStroke del{KeyPhase::kDown, vk::kDelete};
  // True tells that the key was taken, not that it had an effect.
  EXPECT_TRUE(frame_window_.PressKey(del));  // a delete request with no child: nothing
  KeyStroke control_n{KeyPhase::kDown, 'N'};
  control_n.control = true;
  EXPECT_TRUE(frame_window_.PressKey(control_n));
  dialogs_.ProcessPending();
  EXPECT_TRUE(document().untitled);
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
}

TEST_F(EditorFrameTest, OnlyTheFirstDroppedFileIsOpened) {
  Write("C:\\KOR\\SECOND.KOR", testing::KorFile());
  Write("C:\\KOR\\THIRD.KOR", testing::KorFile());
  ASSERT_TRUE(StartOn(kHimem));
  frame_window_.Drop({"C:\\KOR\\SECOND.KOR", "C:\\KOR\\THIRD.KOR", "C:\\KOR\\DEMO.KOR"});
  dialogs_.ProcessPending();
  EXPECT_EQ(document().path, "C:\\KOR\\SECOND.KOR");
  // SECOND.KOR was written without version entries, so an empty list shows that the entry of
  // DEMO.KOR was replaced and not merged.
  EXPECT_TRUE(document().versions.empty());
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
}

TEST_F(EditorFrameTest, ASecondStartHandsItsFileToTheRunningEditor) {
  Write("C:\\KOR\\OTHER.KOR", testing::KorFile());
  ASSERT_TRUE(StartOn(kHimem));
  // Minimized first, so that the test can tell restoring the frame from merely raising it.
  frame_window_.Show(ShowState::kMinimized);
  frame().ReceiveHandOver("C:\\KOR\\OTHER.KOR");
  dialogs_.ProcessPending();
  EXPECT_EQ(frame_window_.raised(), 1);
  EXPECT_EQ(frame_window_.show_state(), ShowState::kNormal);
  EXPECT_EQ(document().path, "C:\\KOR\\OTHER.KOR");

  // A hand-over without a file still raises the frame, from 1 to 2, but leaves the open document
  // alone.
  frame().ReceiveHandOver("");
  dialogs_.ProcessPending();
  EXPECT_EQ(frame_window_.raised(), 2);
  EXPECT_EQ(document().path, "C:\\KOR\\OTHER.KOR");
}

// An answer to the save question and its expected outcome: whether the frame closes and whether
// the file on disk changes.
struct SavePromptCase {
  const char* name;
  Answer answer;
  bool closed;
  bool saved;
};

class SavePromptTest : public EditorFrameTest, public ::testing::WithParamInterface<SavePromptCase> {};

TEST_P(SavePromptTest, ClosingAModifiedDocumentAsks) {
  const SavePromptCase& c = GetParam();
  ASSERT_TRUE(StartOn(kHimem));
  // SetModified changes no entry, yet a save can be told by comparing texts: KorFile writes no
  // CHECKSUM line and saving adds one.
  const std::string before = Read("C:\\KOR\\DEMO.KOR");
  SetModified(editor(), true);
  EXPECT_EQ(StatusField(status_field::kModified), "Modified");
  host_.ExpectMessageBox(c.answer, "VornEdit", "C:\\KOR\\DEMO.KOR has been modified.");
  // 3005 closes the frame. The question comes up during this call, which is why its answer is
  // scripted above.
  EXPECT_TRUE(Choose(3005));
  EXPECT_EQ(!frame_window_.open(), c.closed);
  EXPECT_EQ(Read("C:\\KOR\\DEMO.KOR") != before, c.saved);
  EXPECT_EQ(frame_window_.Children().empty(), c.closed);
  if (c.saved) {
    EXPECT_NE(Read("C:\\KOR\\DEMO.KOR").find("CHECKSUM="), std::string::npos);
  }
  // Closing ends the message loop with exit code 0. After Cancel the frame is still open, so the
  // loop is not entered.
  if (c.closed) {
    EXPECT_EQ(dialogs_.RunMessageLoop(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest,
                         ::testing::Values(SavePromptCase{"YesSavesAndCloses", Answer::kYes, true, true},
                                           SavePromptCase{"NoClosesWithoutSaving", Answer::kNo, true, false},
                                           SavePromptCase{"CancelKeepsEverythingOpen", Answer::kCancel, false, false}),
                         [](const ::testing::TestParamInfo<SavePromptCase>& info) { return std::string(info.param.name); });

TEST_F(EditorFrameTest, InsAndDelArriveAtTheActiveChild) {
  ASSERT_TRUE(StartOn(kHimem, "WIN.INI\r\n"));
  // Start-up leaves the versions window active, so the monitoring window has to be activated
  // before the keys are meant for it.
  frame_window_.ActivateChild(*monitoring());
  EXPECT_EQ(frame_window_.menu(), &frame().ChildMenu(ChildWindow::kMonitoring));
  dialogs_.ExpectDialog(editor_dialog::kMonitorFile, [](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Monitor Files - Add");
    EXPECT_TRUE(PressKey(dialog, vk::kEscape));
  });
  // The keys are pressed in the window's list, so they must find their way from a control inside
  // the child to the frame's commands.
  ASSERT_TRUE(FocusControl(*monitoring(), 102));
  EXPECT_TRUE(PressKey(*monitoring(), vk::kInsert));
  dialogs_.ProcessPending();
  host_.ExpectMessageBox(Answer::kCancel, "Delete Monitor Entry", "this entry?");
  EXPECT_TRUE(PressKey(*monitoring(), vk::kDelete));
  dialogs_.ProcessPending();
  // The one entry is WIN.INI from the start: Escape gave up the addition and Cancel the deletion.
  EXPECT_EQ(document().monitors.size(), 1u);
}

TEST_F(EditorFrameTest, F1ShowsTheTopicOfTheInnermostWindow) {
  ASSERT_TRUE(StartOn(kHimem));
  ASSERT_TRUE(FocusControl(*versions(), 102));
  EXPECT_TRUE(PressKey(*versions(), vk::kF1));
  dialogs_.ProcessPending();
  dialogs_.ExpectDialog(editor_dialog::kVersionFile, [this](Dialog& dialog) {
    EXPECT_TRUE(PressKey(dialog, vk::kF1));
    // The queue runs here, while the dialog is still open, so that the help request is answered
    // with the dialog's topic.
    dialogs_.ProcessPending();
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
  // Return in the list opens the dialog scripted above for the entry.
  EXPECT_TRUE(PressKey(*versions(), vk::kReturn));
  dialogs_.ProcessPending();
  EXPECT_TRUE(PressKey(*versions(), vk::kF1));
  dialogs_.ProcessPending();
  // 174 is the topic of the versions window and 48 that of the dialog. The second 174 shows that
  // closing the dialog gives the window its topic back.
  EXPECT_EQ(HelpCalls(), (std::vector<std::string>{"help VORNEDIT.HLP context 174", "help VORNEDIT.HLP context 48",
                                                   "help VORNEDIT.HLP context 174"}));
}

TEST_F(EditorFrameTest, CloseAllRestoresTheFrameMenuAndTheToolbarThenDoesNothing) {
  ASSERT_TRUE(StartOn(kHimem));
  EXPECT_TRUE(Choose(3019));
  EXPECT_TRUE(frame_window_.Children().empty());
  EXPECT_EQ(frame_window_.window_popup(), 2);
  EXPECT_FALSE(frame().toolbar().IsEnabled(toolbar_button::kAdd));
  // Click reports false for a disabled button, so no add request is made without a child.
  EXPECT_FALSE(Click(*frame().toolbar().dialog(), toolbar_button::kAdd));
  // The versions window can be opened again after all windows were closed, and its activation
  // enables the buttons anew.
  EXPECT_TRUE(Choose(frame_command::kVersions));
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
  EXPECT_TRUE(frame().toolbar().IsEnabled(toolbar_button::kAdd));
}

TEST_F(EditorFrameTest, TheMdiSystemKeysGoToTheNextChildAndCloseOne) {
  ASSERT_TRUE(StartOn(kHimem));
  ASSERT_TRUE(FocusControl(*versions(), 102));
  // Key codes run on from F1, so kF1 + 5 is F6. With Control it is the MDI key for the next
  // window.
  EXPECT_TRUE(PressKey(*versions(), vk::kF1 + 5, Modifiers{false, true, false}));
  EXPECT_EQ(frame_window_.ActiveChild(), monitoring());
  ASSERT_TRUE(FocusControl(*monitoring(), 102));
  // kF1 + 3 is F4, and Ctrl+F4 closes the active child. The versions window then becomes active
  // again.
  EXPECT_TRUE(PressKey(*monitoring(), vk::kF1 + 3, Modifiers{false, true, false}));
  dialogs_.ProcessPending();
  EXPECT_EQ(monitoring(), nullptr);
  EXPECT_EQ(frame_window_.ActiveChild(), versions());
}

TEST_F(EditorFrameTest, AHighlightedMenuItemShowsInTheStatusLineUntilTheMenuCloses) {
  ASSERT_TRUE(StartOn(kHimem));
  frame_window_.Highlight(versions_command::kAdd);
  EXPECT_EQ(StatusField(status_field::kMessage), "Add...");
  frame_window_.Highlight(3004);
  EXPECT_EQ(StatusField(status_field::kMessage), "Save As...");
  // 0 stands for no highlighted item and brings back the message shown before the menu was used.
  frame_window_.Highlight(0);
  EXPECT_EQ(StatusField(status_field::kMessage), "Fastpath= C:\\DOS");
}

TEST_F(EditorFrameTest, HelpFilesUsedAreClosedWhenTheFrameCloses) {
  ASSERT_TRUE(StartOn(kHimem));
  EXPECT_TRUE(Choose(3022));
  EXPECT_TRUE(Choose(3020));
  // The document is unmodified, so the frame closes without a question; an unscripted box would
  // fail the test.
  EXPECT_TRUE(Choose(3005));
  // Each of the two help files used gets one quit, VORNEDIT.HLP before WINHELP.HLP, although
  // WINHELP.HLP was used first.
  EXPECT_EQ(HelpCalls(), (std::vector<std::string>{"help WINHELP.HLP help-on-help", "help VORNEDIT.HLP context 1",
                                                   "help VORNEDIT.HLP quit", "help WINHELP.HLP quit"}));
  EXPECT_FALSE(frame_window_.open());
}

TEST_F(EditorFrameTest, TheAttachedRulesWindowAndMessagesDialogGetTheirCommands) {
  std::vector<std::string> calls;
  // Set before StartOn, because the attachments are handed over when the session is opened.
  attachments_.show_error_messages = [&](EditorFrame&) { calls.push_back("messages"); };
  ASSERT_TRUE(StartOn(kHimem));
  frame().Command(frame_command::kErrorMessages);
  frame().Command(2015);
  // The first command ran at once. 2015 is reissued as a queued command, so its call is recorded
  // only after ProcessPending.
  EXPECT_EQ(calls, (std::vector<std::string>{"messages"}));
  dialogs_.ProcessPending();
  EXPECT_EQ(calls, (std::vector<std::string>{"messages", "messages"}));
}

// A stand-in for the validation rules window, on the monitoring window's template.
class FakeRulesWindow final : public EditorChildWindow, public DialogProcedure {
 public:
  // Both references must stay valid while the window is in use; calls is a local of the test.
  FakeRulesWindow(EditorFrame& frame, std::vector<std::string>& calls) : frame_(frame), calls_(calls) {}
  // dialog_ is null until OnInit has run, so this may be called only after the dialog was created.
  Dialog& dialog() override { return *dialog_; }
  void InsertRule(int level) override { calls_.push_back("insert " + std::to_string(level)); }
  void EditRule() override { calls_.push_back("edit"); }
  void DeleteRules() override { calls_.push_back("delete"); }
  void OnInit(Dialog& dialog) override {
    dialog_ = &dialog;
    calls_.push_back("opened");
  }
  // The window installs its own menu and buttons on activation. Without the enabled buttons the
  // toolbar clicks in the test would be refused.
  void OnActivate(Dialog&) override {
    frame_.InstallChildMenu(ChildWindow::kRules);
    frame_.SetToolbarButtons(true, true, true);
  }

 private:
  EditorFrame& frame_;
  std::vector<std::string>& calls_;
  Dialog* dialog_ = nullptr;
};

TEST_F(EditorFrameTest, TheRulesWindowIsShownFirstAndGetsItsRequests) {
  std::vector<std::string> calls;
  attachments_.open_rules_window = [&](EditorFrame& frame) -> std::unique_ptr<EditorChildWindow> {
    // The window is its own dialog procedure, so it has to exist before ShowModeless and outlive
    // the dialog. The caller receives ownership, or null if the dialog could not be shown.
    auto window = std::make_unique<FakeRulesWindow>(frame, calls);
    if (frame.dialogs().ShowModeless(editor_dialog::kMonitoringWindow, *window, nullptr, Placement::kMdiChild) ==
        nullptr) {
      return nullptr;
    }
    return window;
  };
  ASSERT_TRUE(StartOn(kHimem));
  const std::vector<Dialog*> children = frame_window_.Children();
  ASSERT_EQ(children.size(), 3u);
  // The rules window, opened first, stands at index 0 and the versions window at the end.
  EXPECT_EQ(&frame().Child(ChildWindow::kRules)->dialog(), children[0]);
  EXPECT_EQ(children[2], versions());
  frame().Command(4008);
  frame().Command(4011);
  frame().Command(4006);
  dialogs_.ProcessPending();
  frame_window_.ActivateChild(*children[0]);
  EXPECT_EQ(frame_window_.menu(), &frame().ChildMenu(ChildWindow::kRules));
  EXPECT_TRUE(Click(*frame().toolbar().dialog(), toolbar_button::kAdd));
  EXPECT_TRUE(Click(*frame().toolbar().dialog(), toolbar_button::kDelete));
  // 4017 is reissued as the queued 3014. With the rules window already open, no second "opened" is
  // recorded and the window stays active.
  EXPECT_TRUE(Choose(4017));
  dialogs_.ProcessPending();
  // 4008 and 4011 insert at levels 10 and 40 and 4006 edits. The toolbar's add button passes level
  // 0, as it names no kind of rule.
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "insert 10", "insert 40", "edit", "insert 0", "delete"}));
  EXPECT_EQ(frame_window_.ActiveChild(), children[0]);
}

}  // namespace
}  // namespace vorn

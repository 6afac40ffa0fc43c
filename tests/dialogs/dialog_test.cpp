/*
 * Tests dialogs from the user's side: clicks, keys, typing, selection, menus and closing, as well
 * as the host's modal runs, task queue, viewers and printing. Most tests open sample dialog 100,
 * act on it through the input helpers and compare the procedure's log line by line. For a modal
 * run a script is queued with ExpectDialog first, because RunModal returns only when the dialog is
 * over. Beeps, help calls and message boxes appear in the transcript of host_, while dialogs,
 * viewers and print jobs appear in that of dialogs_.
 */
#include "dialogs/dialog.h"

#include <gtest/gtest.h>

#include "dialogs/context_help_hook.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/user_input.h"

namespace vorn {
namespace {

namespace sample = testing::sample;
using testing::RecordingProcedure;
using Log = std::vector<std::string>;

class DialogTest : public testing::DialogFixture {
 protected:
  // Opening a dialog causes notifications of its own, which are dropped here so that a test's log
  // begins with its own actions.
  Dialog& Open() {
    Dialog* dialog = dialogs_.ShowModeless(100, procedure_, nullptr, Placement::kWindow);
    EXPECT_NE(dialog, nullptr);
    procedure_.TakeLog();
    return *dialog;
  }

  RecordingProcedure procedure_;
};

TEST_F(DialogTest, ModalRunAnswersTheResultTheUserGaveIt) {
  dialogs_.ExpectDialog(100, [](Dialog& dialog) {
    EXPECT_TRUE(TypeText(dialog, sample::kName, "Al"));
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  EXPECT_EQ(dialogs_.RunModal(100, procedure_, nullptr), kIdOk);
  // Each typed character is reported by itself, so "Al" gives two changes. The click first moves
  // the focus to OK and then reports.
  EXPECT_EQ(procedure_.log, (Log{"init", "focus 101", "changed 101", "changed 101", "focus 1",
                                 "clicked 1", "destroy"}));
  EXPECT_EQ(dialogs_.transcript(), (Log{"modal 100 \"Sample\" -> 1"}));
}

// The modal loop honours an end requested while the dialog initialises: it is never shown
// and the script meant for it does not run.
TEST_F(DialogTest, AnEndDuringInitialisationEndsTheRunAtOnce) {
  struct EndAtOnce : DialogProcedure {
    void OnInit(Dialog& dialog) override { dialog.End(42); }
  } procedure;
  // The script must still be queued: the run uses up the expectation, and the fixture would fail
  // the test if it were left over.
  dialogs_.ExpectDialog(100, [](Dialog&) { ADD_FAILURE() << "the script ran"; });
  EXPECT_EQ(dialogs_.RunModal(100, procedure, nullptr), 42);
}

TEST_F(DialogTest, AMissingTemplateCannotBeShown) {
  // The -1 tells a dialog that could not be shown from one the user cancelled.
  EXPECT_EQ(dialogs_.RunModal(999, procedure_, nullptr), -1);
  EXPECT_EQ(dialogs_.ShowModeless(999, procedure_, nullptr, Placement::kWindow), nullptr);
  EXPECT_TRUE(procedure_.log.empty());
}

TEST_F(DialogTest, UnexpectedOrAbandonedDialogsFailWithWhatTheyShow) {
  // The faults are the point of this test, so they are collected and not reported as failures.
  collect_faults_ = true;
  EXPECT_EQ(dialogs_.RunModal(100, procedure_, nullptr), kIdCancel);
  ASSERT_EQ(faults_.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test. The rest of the text lists further controls.
  EXPECT_EQ(faults_[0].rfind("unexpected dialog 100 \"Sample\" (expected: none); it shows: "
                            "&Name: | Check &versions | Find &changes", 0),
            0u) << faults_[0];
  EXPECT_TRUE(procedure_.log.empty());  // it never ran

  // The script returns without ending the dialog. The host then reports a fault with the current
  // texts and answers Cancel, so the caller is not left waiting.
  dialogs_.ExpectDialog(100, [](Dialog& dialog) { dialog.SetDlgItemText(sample::kStatus, "Waiting"); });
  EXPECT_EQ(dialogs_.RunModal(100, procedure_, nullptr), kIdCancel);
  ASSERT_EQ(faults_.size(), 2u);
  EXPECT_NE(faults_[1].find("dialog 100 \"Sample\" was left open by its script"),
            std::string::npos);
  EXPECT_NE(faults_[1].find("Waiting"), std::string::npos);
}

TEST_F(DialogTest, AutomaticButtonsChangeBeforeTheClickIsReported) {
  Dialog& dialog = Open();
  EXPECT_TRUE(Click(dialog, sample::kVersions));
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kVersions), 1);
  EXPECT_TRUE(Click(dialog, sample::kChanges));  // BorCheck behaves alike
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kChanges), 1);
  EXPECT_TRUE(Click(dialog, sample::kVersions));
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kVersions), 0);

  EXPECT_TRUE(Click(dialog, sample::kDaily));
  // Choosing one radio button clears the other of its group, with no click reported for the one
  // cleared.
  EXPECT_TRUE(Click(dialog, sample::kWeekly));  // BorRadio of the same group
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kDaily), 0);
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kWeekly), 1);

  EXPECT_FALSE(Click(dialog, sample::kDetails));  // disabled: nothing happens
  // Hidden now, so the next click does nothing. Neither it nor the one on the disabled button
  // leaves a focus or click line, which is why the log holds five clicks.
  dialog.item(sample::kVersions).Show(false);
  EXPECT_FALSE(Click(dialog, sample::kVersions));
  EXPECT_EQ(procedure_.log,
            (Log{"focus 104", "clicked 104", "focus 105", "clicked 105", "focus 104", "clicked 104",
                 "focus 106", "clicked 106", "focus 107", "clicked 107"}));
}

// Keys reach the accelerators, the message hook, the field procedure and the procedure, in
// this order; the first that takes a key keeps it from the rest.
TEST_F(DialogTest, KeysRouteThroughAcceleratorsHookFieldAndProcedure) {
  Dialog& dialog = Open();
  dialog.SetAccelerators(templates_.FindAccelerators("SAMPLE"));
  struct Hook : MessageHook {
    bool OnKey(Dialog&, const KeyStroke& stroke) override {
      if (!stroke.IsDown(vk::kInsert)) return false;
      log->push_back("hook");
      return true;
    }
    Log* log;
  } hook;
  // Hook, field and procedure write to the same log, so that one list shows which of them took
  // each key. The pointers are set before the objects are attached to the dialog.
  hook.log = &procedure_.log;
  struct Field : FieldProcedure {
    bool OnKey(Dialog&, Control& control, const KeyStroke& stroke) override {
      if (!stroke.IsCharacter('\r')) return false;
      log->push_back("field enter " + std::to_string(control.id()));
      return true;
    }
    Log* log;
  } field;
  field.log = &procedure_.log;
  dialog.SetMessageHook(&hook);
  dialog.SetFieldProcedure(sample::kFiles, &field);
  procedure_.consume_key = vk::kDelete;
  // The field procedure belongs to this list and sees keys while the list has the focus. The focus
  // line is then dropped from the log.
  ASSERT_TRUE(FocusControl(dialog, sample::kFiles));
  procedure_.TakeLog();

  PressKey(dialog, vk::kF1);        // accelerator
  PressKey(dialog, 'S', {.control = true});  // accelerator of a grayed item: nothing
  PressKey(dialog, vk::kInsert);    // hook
  PressKey(dialog, vk::kReturn);    // field procedure: no default button click
  PressKey(dialog, vk::kDelete);    // procedure
  PressKey(dialog, 'O', {.control = true});  // "^O" is a character accelerator
  // Six keys give five lines, as the grayed item's accelerator reports nothing. "focus 1" and
  // "clicked 1" are missing because the field took Enter before the default button could.
  EXPECT_EQ(procedure_.log,
            (Log{"command 1014", "hook", "field enter 109", "key 109", "command 1001"}));
}

TEST_F(DialogTest, EnterPressesTheFocusedOrDefaultButtonAndEscCancels) {
  Dialog& dialog = Open();
  // Keeps the dialog open, as OK and Cancel are pressed several times below.
  procedure_.end_on_click = false;
  // The name field already has the focus from the opening, so this adds no focus line.
  FocusControl(dialog, sample::kName);
  PressKey(dialog, vk::kReturn);
  dialog.SetDefaultButton(kIdCancel);
  EXPECT_FALSE(dialog.item(kIdOk).is_default());
  EXPECT_TRUE(dialog.item(kIdCancel).is_default());
  PressKey(dialog, vk::kReturn);
  dialog.SetDefaultButton(sample::kDetails);  // disabled: Enter beeps and does nothing
  EXPECT_FALSE(PressKey(dialog, vk::kReturn));
  FocusControl(dialog, kIdOk);
  // With the focus on a button Enter presses that button, here OK, although the default is still
  // the disabled one.
  PressKey(dialog, vk::kReturn);
  PressKey(dialog, vk::kEscape);
  // In order: Enter on the default OK, Enter on the new default Cancel, the focus moving to OK,
  // Enter there, and Esc. The disabled default appears as a beep in the host's transcript instead.
  EXPECT_EQ(procedure_.log,
            (Log{"clicked 1", "clicked 2", "focus 1", "clicked 1", "clicked 2"}));
  EXPECT_EQ(host_.Transcript(), (Log{"beep default"}));
}

// F1 opens the help at the context of the innermost open dialog; after it closes the outer
// one's context is back. Esc ends a hooked dialog with 0.
TEST_F(DialogTest, ContextHelpFollowsTheInnermostDialog) {
  // 21 is the context outside the dialogs and has to be current again when both have closed.
  HelpContexts contexts(21);
  ContextHelpHook hook(host_, contexts, "VORNPRO.HLP");
  // Serves as both the outer and the inner procedure. With nest set, OK opens dialog 200 from
  // within the click. The inner one is built without it, so the nesting stops there.
  struct Hooked : DialogProcedure {
    Hooked(DialogHost& host, HelpContexts& contexts, MessageHook& hook, int context, bool nest)
        : host(host), contexts(contexts), hook(hook), context(context), nest(nest) {}
    void OnInit(Dialog& dialog) override { dialog.SetMessageHook(&hook); }
    void OnClicked(Dialog& dialog, int id) override {
      if (id != kIdOk || !nest) return;
      Hooked inner(host, contexts, hook, 51, false);
      // Context 51 lasts as long as this object. It is left when the click handler returns, so the
      // outer dialog's second F1 finds 35 again.
      const HelpContexts::Scope scope = contexts.Enter(51);
      EXPECT_EQ(host.RunModal(200, inner, &dialog), 0);
    }
    DialogHost& host;
    HelpContexts& contexts;
    MessageHook& hook;
    int context;
    bool nest;
  } outer(dialogs_, contexts, hook, 35, true);

  // The scripts are queued in the order in which the dialogs open. The second one runs in the
  // middle of the first, during its click on OK.
  dialogs_.ExpectDialog(100, [](Dialog& dialog) {
    PressKey(dialog, vk::kF1);
    Click(dialog, kIdOk);  // runs dialog 200
    PressKey(dialog, vk::kF1);
    PressKey(dialog, vk::kEscape);
  });
  dialogs_.ExpectDialog(200, [](Dialog& dialog) {
    PressKey(dialog, vk::kF1);
    PressKey(dialog, vk::kEscape);
  });
  {
    // The block ends the scope before the check of current() below.
    const HelpContexts::Scope scope = contexts.Enter(35);
    EXPECT_EQ(dialogs_.RunModal(100, outer, nullptr), 0);
  }
  EXPECT_EQ(contexts.current(), 21);
  EXPECT_EQ(host_.Transcript(),
            (Log{"help VORNPRO.HLP context 35", "help VORNPRO.HLP context 51",
                 "help VORNPRO.HLP context 35"}));
}

TEST_F(DialogTest, TabVisitsUsableTabStopsInTemplateOrder) {
  Dialog& dialog = Open();
  EXPECT_EQ(dialog.focus_id(), sample::kName);  // the first tab stop took the focus
  std::vector<int> visited;
  // There are twelve usable stops, so twelve Tabs go round once and end where they began, on 101.
  for (int i = 0; i < 12; ++i) {
    PressKey(dialog, vk::kTab);
    visited.push_back(dialog.focus_id());
  }
  // texts, frames and the group box have no tab stop; 121 (NOT WS_TABSTOP) and 122 (disabled)
  // are passed over
  EXPECT_EQ(visited, (std::vector<int>{102, 103, 104, 105, 106, 109, 110, 111, 112, 1, 2, 101}));
  // Going back from the first stop wraps round to the last.
  PressKey(dialog, vk::kTab, {.shift = true});
  EXPECT_EQ(dialog.focus_id(), kIdCancel);
}

TEST_F(DialogTest, TheStatusLineSitsAtTheBottomAndShowsFieldHelp) {
  Dialog& dialog = Open();
  dialog.SetStatusLine(sample::kStatus, 1);
  // A line takes the 13-pixel character height, with 4 pixels added once for the whole control:
  // one line needs 17, and three need 3 * 13 + 4 = 43. The top follows from the client height,
  // here 325 - 17 = 308.
  EXPECT_EQ(dialog.item(sample::kStatus).rect(), (Rect{0, 325 - 17, 390, 17}));
  dialog.SetStatusLine(sample::kStatus, 3);
  EXPECT_EQ(dialog.item(sample::kStatus).rect(), (Rect{0, 325 - 43, 390, 43}));
  // After a resize the line keeps its height, moves to the new bottom edge and takes the new
  // width.
  ResizeWindow(dialog, ShowState::kNormal, Size{500, 400});
  EXPECT_EQ(dialog.item(sample::kStatus).rect(), (Rect{0, 400 - 43, 500, 43}));

  dialog.SetFieldHelp(kIdOk, "Choose OK to keep your changes.");
  FocusControl(dialog, kIdOk);
  EXPECT_EQ(dialog.item(sample::kStatus).text(), "Choose OK to keep your changes.");
  // A text set by the program replaces the field help at once, while the focus stays on OK.
  dialog.SetStatusText("Something else");
  EXPECT_EQ(dialog.item(sample::kStatus).text(), "Something else");
}

TEST_F(DialogTest, MenuCommandsOfGrayedItemsCannotBeChosen) {
  Dialog& dialog = Open();
  ASSERT_NE(dialog.menu(), nullptr);
  EXPECT_TRUE(ChooseCommand(dialog, 1001));
  EXPECT_FALSE(ChooseCommand(dialog, 1002));  // grayed in the template
  EXPECT_FALSE(ChooseCommand(dialog, 4711));  // no such item
  EXPECT_TRUE(dialog.menu()->EnableMenuItem(1002, true));
  EXPECT_TRUE(ChooseCommand(dialog, 1002));
  MenuItem utilities{"&Utilities"};
  utilities.is_popup = true;
  utilities.items.push_back(MenuItem{"Editor", 2000});
  // InsertMenu and DeleteMenu count positions on the menu bar, while the calls that take 1002 or
  // 2000 look a command up by its id.
  dialog.menu()->InsertMenu(1, utilities);
  EXPECT_EQ(dialog.menu()->items()[1].text, "&Utilities");
  EXPECT_TRUE(ChooseCommand(dialog, 2000));
  dialog.menu()->items()[1].grayed = true;  // a grayed popup grays what it holds
  EXPECT_FALSE(ChooseCommand(dialog, 2000));
  EXPECT_TRUE(dialog.menu()->SetItemText(2000, "Notepad"));
  EXPECT_EQ(dialog.menu()->FindCommand(2000)->text, "Notepad");
  EXPECT_TRUE(dialog.menu()->DeleteMenu(1));
  EXPECT_FALSE(dialog.menu()->DeleteMenu(5));
  EXPECT_EQ(dialog.menu()->FindCommand(2000), nullptr);
  EXPECT_FALSE(dialog.menu()->CheckMenuItem(2000, true));
  // The refused choices leave no line: 1002 appears once although it was tried twice, and so does
  // 2000.
  EXPECT_EQ(procedure_.log, (Log{"command 1001", "command 1002", "command 2000"}));
}

TEST_F(DialogTest, DisplayStringsSetBitmapsAndLoadTables) {
  Dialog& dialog = Open();
  EXPECT_TRUE(dialog.SetDisplayString(sample::kLight, "@PRT()@BITMAP(grnlite)"));
  EXPECT_EQ(dialog.item(sample::kLight).image(), "grnlite");

  // The file tests several rules at once: the blank line stays as an empty row, 0xFF bytes
  // separate columns, and the byte 0x1A ends the text, so " junk" is not loaded.
  scratch_.Write("CH0001.RES", "C:\\AUTOEXEC.BAT\r\n\r\n12\xFF+\xFFPATH C:\\DOS\r\n\x1A junk");
  // The delimiter set by @DLM applies to the @TBL behind it, and its bytes come out as tabs. The
  // file is found although its name is given in lower case.
  EXPECT_TRUE(dialog.SetDisplayString(sample::kTable, "@DLM(\xFF)@TBL(C:\\ch0001.res)"));
  const Control& table = dialog.item(sample::kTable);
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.GetText(0), "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(table.GetText(1), "");
  EXPECT_EQ(table.GetText(2), "12\t+\tPATH C:\\DOS");

  // a file that is not there leaves the table empty
  EXPECT_FALSE(dialog.SetDisplayString(sample::kTable, "@DLM(\xFF)@TBL(C:\\GONE.RES)"));
  EXPECT_EQ(table.GetCount(), 0);

  collect_faults_ = true;
  // The first call uses a bitmap command on an edit field, the second a command that does not
  // exist. Each answers false and adds one fault.
  EXPECT_FALSE(dialog.SetDisplayString(sample::kName, "@BITMAP(grnlite)"));
  EXPECT_FALSE(dialog.SetDisplayString(sample::kLight, "@SPARKLE()"));
  ASSERT_EQ(faults_.size(), 2u);
  EXPECT_EQ(faults_[0], "dialog 100 \"Sample\", control 101 is a edit, not a bitmap");
}

TEST_F(DialogTest, ListsReportSelectionChangesTheUserMakes) {
  Dialog& dialog = Open();
  Control& files = dialog.item(sample::kFiles);
  for (const char* row : {"a", "b", "c", "d"}) files.AddString(row);
  EXPECT_TRUE(SelectItem(dialog, sample::kFiles, 1));
  EXPECT_TRUE(SelectItem(dialog, sample::kFiles, 1));  // the same row: no change
  // Down goes to row 2 and the first End to row 3. The second End changes nothing and is not
  // reported.
  PressKey(dialog, vk::kDown);
  PressKey(dialog, vk::kEnd);
  PressKey(dialog, vk::kEnd);
  EXPECT_EQ(files.GetCurSel(), 3);
  // The double click first selects row 0, so a selection line comes before the double line. That
  // makes four selection lines in all, for rows 1, 2, 3 and 0.
  EXPECT_TRUE(DoubleClickItem(dialog, sample::kFiles, 0));
  EXPECT_FALSE(SelectItem(dialog, sample::kFiles, 4));
  EXPECT_EQ(procedure_.log, (Log{"focus 109", "selection 109", "selection 109", "selection 109",
                                 "selection 109", "double 109"}));

  Control& rules = dialog.item(sample::kRules);  // extended selection
  for (const char* row : {"a", "b", "c", "d", "e"}) rules.AddString(row);
  // A plain click on 1 sets the anchor and Shift extends from it to 3. Control takes row 2 out
  // again, and the next plain click replaces everything with row 4.
  SelectItem(dialog, sample::kRules, 1);
  SelectItem(dialog, sample::kRules, 3, SelectMode::kShiftClick);
  EXPECT_EQ(rules.GetSelItems(), (std::vector<int>{1, 2, 3}));
  SelectItem(dialog, sample::kRules, 2, SelectMode::kControlClick);
  EXPECT_EQ(rules.GetSelItems(), (std::vector<int>{1, 3}));
  SelectItem(dialog, sample::kRules, 4);
  EXPECT_EQ(rules.GetSelItems(), (std::vector<int>{4}));

  Control& level = dialog.item(sample::kLevel);
  for (const char* row : {"OK", "Warning", "Error"}) level.AddString(row);
  SelectItem(dialog, sample::kLevel, 2);
  EXPECT_EQ(level.text(), "Error");
}

TEST_F(DialogTest, TypingRefusedByAFieldBeepsAndChangesNothing) {
  Dialog& dialog = Open();
  dialog.item(sample::kName).LimitText(3);
  // Typing goes character by character: "abc" is kept and the "d" is refused with a beep.
  EXPECT_FALSE(TypeText(dialog, sample::kName, "abcd"));
  EXPECT_EQ(dialog.GetDlgItemText(sample::kName), "abc");
  // The refused "x" does not stop the typing, so the "2" behind it still arrives and the field
  // ends as "42".
  EXPECT_FALSE(TypeText(dialog, sample::kCount, "4x2"));
  EXPECT_EQ(dialog.GetDlgItemText(sample::kCount), "42");
  PressKey(dialog, vk::kBack);
  EXPECT_EQ(dialog.GetDlgItemText(sample::kCount), "4");
  EXPECT_EQ(host_.Transcript(), (Log{"beep default", "beep default"}));
}

TEST_F(DialogTest, AMissingControlIsAFaultNotACrash) {
  collect_faults_ = true;
  Dialog& dialog = Open();
  dialog.SetDlgItemText(999, "lost");
  EXPECT_EQ(dialog.GetDlgItemText(999), "");
  EXPECT_FALSE(Click(dialog, 999));
  // Three calls name the control that is not there, but just two faults are recorded.
  ASSERT_EQ(faults_.size(), 2u);
  EXPECT_EQ(faults_[0], "dialog 100 \"Sample\" has no control 999");
}

TEST_F(DialogTest, CloseAsksTheProcedureThenSendsCancel) {
  Dialog& dialog = Open();
  procedure_.end_on_click = false;
  procedure_.allow_close = false;
  // A refused close stops after the first question, so neither "close" nor the Cancel click
  // follows it.
  EXPECT_FALSE(CloseWindow(dialog));
  procedure_.allow_close = true;
  EXPECT_TRUE(CloseWindow(dialog));
  EXPECT_EQ(procedure_.log, (Log{"system close", "system close", "close", "clicked 2"}));
}

TEST_F(DialogTest, ShowStateChangesAreReportedOnceEach) {
  Dialog& dialog = Open();
  dialog.ShowWindow(ShowState::kMinimized);
  // The state does not change, so there is no second report.
  dialog.ShowWindow(ShowState::kMinimized);
  // The size is the same as before. The report comes from the change of state alone.
  ResizeWindow(dialog, ShowState::kNormal, dialog.client_size());
  EXPECT_EQ(procedure_.log, (Log{"resize minimized", "resize normal"}));
}

TEST_F(DialogTest, DestroyedModelessDialogsStayReadable) {
  Dialog& dialog = Open();
  dialog.SetDlgItemText(sample::kName, "kept");
  dialogs_.DestroyDialog(dialog);
  // A second destroy has no effect, and "destroy" appears once in the log. The reference stays
  // valid, although FindDialog no longer finds the dialog.
  dialogs_.DestroyDialog(dialog);
  EXPECT_TRUE(dialog.destroyed());
  EXPECT_EQ(dialog.GetDlgItemText(sample::kName), "kept");
  EXPECT_FALSE(Click(dialog, kIdOk));
  EXPECT_EQ(dialogs_.FindDialog(100), nullptr);
  EXPECT_EQ(procedure_.log, (Log{"destroy"}));
}

TEST_F(DialogTest, PostedTasksRunInOrderThenIdleUntilItSettles) {
  Log log;
  int idle_rounds = 0;
  dialogs_.Post([&] {
    log.push_back("first");
    // Posted from inside a running task, this goes to the end of the queue, behind "second".
    dialogs_.Post([&] { log.push_back("third"); });
  });
  dialogs_.Post([&] { log.push_back("second"); });
  dialogs_.SetIdleHandler([&] {
    log.push_back("idle");
    // True asks for another idle round. The second round returns false and lets ProcessPending
    // come back.
    return ++idle_rounds < 2;
  });
  EXPECT_TRUE(log.empty());  // nothing runs before the queue is processed
  dialogs_.ProcessPending();
  EXPECT_EQ(log, (Log{"first", "second", "third", "idle", "idle"}));

  dialogs_.Post([&] { dialogs_.Quit(3); });
  // Queued behind the task that quits, so it must not run. The last line of the log is therefore
  // still "idle".
  dialogs_.Post([&] { log.push_back("after quit"); });
  EXPECT_EQ(dialogs_.RunMessageLoop(), 3);
  EXPECT_EQ(log.back(), "idle");
}

TEST_F(DialogTest, ViewersAndPrintingReadTheMachinesFiles) {
  scratch_.Write("V.LOG", "one\r\ntwo\r\n");
  ViewerRequest request;
  request.path = "C:\\V.LOG";
  request.name = "KOR";
  request.title = "C:\\V.LOG";
  const int viewer = dialogs_.OpenViewer(request);
  // The request is used again with a new path alone, so the second viewer keeps the title of the
  // first, as the transcript below shows.
  request.path = "C:\\NONE.LOG";
  const int missing = dialogs_.OpenViewer(request);
  EXPECT_EQ(dialogs_.viewers().Find(viewer)->document.lines, (Log{"one", "two"}));
  // A file that cannot be read still opens a viewer. The failure shows in its document, and the
  // viewer counts as open until it is closed.
  EXPECT_FALSE(dialogs_.viewers().Find(missing)->document.ok());
  dialogs_.CloseViewer(viewer);
  // Closing again is harmless and adds no second line to the transcript.
  dialogs_.CloseViewer(viewer);
  EXPECT_FALSE(dialogs_.IsViewerOpen(viewer));
  EXPECT_TRUE(dialogs_.IsViewerOpen(missing));
  ASSERT_EQ(dialogs_.viewers().open().size(), 1u);
  EXPECT_EQ(dialogs_.viewers().open()[0]->number, missing);

  EXPECT_TRUE(dialogs_.PrintTextFile("C:\\V.LOG", "V.LOG"));
  // The message box has to be expected before the call that fails, since an unexpected one would
  // fail the test.
  host_.ExpectMessageBox(Answer::kOk, "Print", "Cannot print C:\\NONE.LOG");
  EXPECT_FALSE(dialogs_.PrintTextFile("C:\\NONE.LOG", "NONE.LOG"));
  // The failed job leaves a line in the transcript but no entry among the printed documents.
  ASSERT_EQ(dialogs_.printed().size(), 1u);
  EXPECT_EQ(dialogs_.printed()[0].title, "V.LOG");
  EXPECT_EQ(dialogs_.printed()[0].document.lines, (Log{"one", "two"}));
  EXPECT_EQ(dialogs_.transcript(),
            (Log{"viewer 1 C:\\V.LOG \"C:\\V.LOG\"", "viewer 2 C:\\NONE.LOG \"C:\\V.LOG\"",
                 "close viewer 1", "print C:\\V.LOG \"V.LOG\"", "print C:\\NONE.LOG failed"}));
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>{Beep::kExclamation}));

  dialogs_.ExpectPrintSetup(PrinterSelection{"Office", "CUPS", "", false});
  EXPECT_EQ(dialogs_.PrintSetup(nullptr)->device, "Office");
}

}  // namespace
}  // namespace vorn

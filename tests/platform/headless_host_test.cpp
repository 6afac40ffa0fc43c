/*
 * Scripts a HeadlessHost with the Expect calls, then makes the calls a program would make and
 * compares the returned answers with what the host recorded. Scripting has to come before the call
 * it answers. The fixture replaces the handler for unscripted or ill-fitting calls with one that
 * stores the message, so a mismatch can be examined instead of ending the process. Results are
 * checked through the transcript, the typed events and the count of answers left over.
 */
#include "platform/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

MessageBoxRequest Box(std::string text, std::string caption,
                      MessageButtons buttons = MessageButtons::kOk) {
  MessageBoxRequest request;
  request.text = std::move(text);
  request.caption = std::move(caption);
  request.buttons = buttons;
  return request;
}

class HeadlessHostTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the handler can refer to unexpected_ at once.
  // Without a handler the host ends the process, as the death test below shows.
  HeadlessHostTest() {
    host_.SetUnexpectedHandler([this](const std::string& text) { unexpected_.push_back(text); });
  }

  HeadlessHost host_;
  std::vector<std::string> unexpected_;
};

TEST_F(HeadlessHostTest, AnswersInOrderAndRecordsEveryCallInOrder) {
  host_.ExpectMessageBox(Answer::kYes, "VORN PRO", "alternate file");
  host_.ExpectMessageBox(Answer::kOk);
  host_.ExpectOpenFile({FileDialogResult::Status::kPicked, "C:\\KOR\\NEW.KOR"});
  host_.ExpectSaveFile({FileDialogResult::Status::kInvalidName, ""});
  host_.ExpectDirectory("C:\\VORN\\WORK");
  // An empty optional is a scripted cancel and raises no complaint, unlike a picker with nothing
  // scripted.
  host_.ExpectDirectory(std::nullopt);

  host_.MessageBeep(Beep::kQuestion);
  EXPECT_EQ(host_.MessageBox(Box("Do you wish to specify an alternate file?", "VORN PRO",
                                 MessageButtons::kYesNo)),
            Answer::kYes);
  FileDialogRequest open;
  open.filters = ParseFileFilter("Environment Files(*.kor)|*.kor|");
  const FileDialogResult picked = host_.GetOpenFileName(open);
  EXPECT_EQ(picked.status, FileDialogResult::Status::kPicked);
  EXPECT_EQ(picked.path, "C:\\KOR\\NEW.KOR");
  host_.SetWaitCursor(true);
  host_.PumpEvents();
  host_.SetWaitCursor(false);
  EXPECT_EQ(host_.GetSaveFileName({}).status, FileDialogResult::Status::kInvalidName);
  EXPECT_EQ(host_.PickDirectory("Work", "C:\\"), "C:\\VORN\\WORK");
  EXPECT_EQ(host_.PickDirectory("Work", "D:\\"), std::nullopt);
  EXPECT_TRUE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContext, 12));
  host_.SetHelpAvailable(false);
  EXPECT_FALSE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContents, 0));
  host_.FlashWindow();
  EXPECT_EQ(host_.MessageBox(Box("Done.", "")), Answer::kOk);

  // The lines follow the order of the calls, not of the script: the second box answer was queued
  // before the pickers but is used last. The refused help request is recorded too.
  const std::vector<std::string> expected = {
      "beep question",
      "box [VORN PRO] Do you wish to specify an alternate file? -> yes",
      "open -> picked C:\\KOR\\NEW.KOR",
      "wait on",
      "pump",
      "wait off",
      "save -> invalid name",
      "directory C:\\ -> C:\\VORN\\WORK",
      "directory D:\\ -> cancelled",
      "help VORNPRO.HLP context 12",
      "help VORNPRO.HLP contents",
      "flash",
      "box [] Done. -> ok",
  };
  EXPECT_EQ(host_.Transcript(), expected);
  EXPECT_TRUE(unexpected_.empty());
  // Two boxes, one open, one save and two directories were scripted; zero left means all six were
  // used.
  EXPECT_EQ(host_.unused_answers(), 0u);
  EXPECT_EQ(host_.beeps(), std::vector<Beep>{Beep::kQuestion});
  EXPECT_EQ(host_.pump_count(), 1);
  ASSERT_EQ(host_.boxes().size(), 2u);
  EXPECT_EQ(host_.boxes()[0].request.buttons, MessageButtons::kYesNo);
  // Index 2 comes after the beep and the first box; std::get throws if the event there has another
  // type.
  const auto& picker = std::get<FilePickerEvent>(host_.events()[2]);
  EXPECT_FALSE(picker.save);
  ASSERT_EQ(picker.request.filters.size(), 1u);
  EXPECT_EQ(picker.request.filters[0].second, "*.kor");
}

TEST_F(HeadlessHostTest, AnUnscriptedBoxFailsAndChangesNothing) {
  const struct {
    MessageButtons buttons;
    Answer neutral;
  } cases[] = {
      {MessageButtons::kOk, Answer::kOk},
      {MessageButtons::kOkCancel, Answer::kCancel},
      {MessageButtons::kYesNo, Answer::kNo},
      {MessageButtons::kYesNoCancel, Answer::kCancel},
      {MessageButtons::kRetryCancel, Answer::kCancel},
      {MessageButtons::kAbortRetryIgnore, Answer::kAbort},
  };
  for (const auto& c : cases) {
    unexpected_.clear();
    EXPECT_EQ(host_.MessageBox(Box("Bad version.", "VORN PRO", c.buttons)), c.neutral);
    ASSERT_EQ(unexpected_.size(), 1u);
    EXPECT_EQ(unexpected_[0],
              "message box [VORN PRO] \"Bad version.\": no answer scripted");
  }
}

TEST_F(HeadlessHostTest, AScriptThatDoesNotFitTheBoxFails) {
  // The first two rows fail on the caption and on the text. In the third both fit, as "create it"
  // occurs in the text, so the complaint comes from kOk not being among Yes, No and Cancel.
  const struct {
    Answer answer;
    std::optional<std::string> caption;
    std::optional<std::string> fragment;
    const char* problem;
  } cases[] = {
      {Answer::kYes, "Other", std::nullopt, "the script expected the caption [Other]"},
      {Answer::kYes, std::nullopt, "missing",
       "the script expected a text containing \"missing\""},
      {Answer::kOk, "VORN PRO", "create it", "the scripted answer ok is not one of its buttons"},
  };
  for (const auto& c : cases) {
    unexpected_.clear();
    host_.ExpectMessageBox(c.answer, c.caption, c.fragment);
    const Answer answer = host_.MessageBox(
        Box("Do you wish to create it?", "VORN PRO", MessageButtons::kYesNoCancel));
    EXPECT_EQ(answer, Answer::kCancel);
    ASSERT_EQ(unexpected_.size(), 1u);
    EXPECT_EQ(unexpected_[0],
              std::string("message box [VORN PRO] \"Do you wish to create it?\": ") + c.problem);
    // A refused answer still leaves the queue; otherwise it would meet the next row's box first.
    EXPECT_EQ(host_.unused_answers(), 0u);
  }
}

TEST_F(HeadlessHostTest, AnUnscriptedPickerFailsAndIsCancelled) {
  FileDialogRequest request;
  request.title = "Open";
  request.initial_directory = "C:\\KOR";
  EXPECT_EQ(host_.GetOpenFileName(request).status, FileDialogResult::Status::kCancelled);
  EXPECT_EQ(host_.GetSaveFileName(request).status, FileDialogResult::Status::kCancelled);
  EXPECT_EQ(host_.PickDirectory("Work directory", "C:\\VORN"), std::nullopt);
  const std::vector<std::string> expected = {
      "open file picker [Open] at \"C:\\KOR\" \"\": no answer scripted",
      "save file picker [Open] at \"C:\\KOR\" \"\": no answer scripted",
      "directory picker [Work directory] at \"C:\\VORN\": no answer scripted",
  };
  EXPECT_EQ(unexpected_, expected);
}

TEST_F(HeadlessHostTest, OpenAndSaveAnswerFromTheirOwnQueues) {
  // Scripted in the opposite order to the calls: one shared queue would give the saved path to the
  // open picker.
  host_.ExpectSaveFile({FileDialogResult::Status::kPicked, "C:\\SAVED.KOR"});
  host_.ExpectOpenFile({FileDialogResult::Status::kPicked, "C:\\OPENED.KOR"});
  EXPECT_EQ(host_.GetOpenFileName({}).path, "C:\\OPENED.KOR");
  EXPECT_EQ(host_.GetSaveFileName({}).path, "C:\\SAVED.KOR");
  EXPECT_TRUE(unexpected_.empty());
}

TEST_F(HeadlessHostTest, ThePumpHookActsDuringTheRun) {
  int pumps_seen = 0;
  bool cancelled = false;
  host_.SetPumpHook([&] {
    ++pumps_seen;
    if (pumps_seen == 2) cancelled = true;  // the user clicks Cancel at the second pump
  });
  int work_done = 0;
  // First pass: one piece of work, one pump. Second pass: the hook sets cancelled, so the loop
  // stops at two. The limit of ten ends the loop even if the hook is not run.
  while (!cancelled && work_done < 10) {
    ++work_done;
    host_.PumpEvents();
  }
  EXPECT_EQ(work_done, 2);
  EXPECT_EQ(host_.pump_count(), 2);
}

TEST(HeadlessHostDeathTest, ByDefaultAnUnexpectedBoxStopsTheProgram) {
  // Uses a host of its own, since the fixture's handler would keep the process alive. EXPECT_DEATH
  // runs the call in a child process and matches its stderr against a regular expression, hence
  // the escaped brackets.
  HeadlessHost host;
  EXPECT_DEATH(host.MessageBox(Box("VORN.INI file not found.", "Unable to run VORN PRO")),
               "unexpected message box \\[Unable to run VORN PRO\\] \"VORN.INI file not found.\"");
}

}  // namespace
}  // namespace vorn

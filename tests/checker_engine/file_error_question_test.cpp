/*
 * Checks the question shown when a log file cannot be accessed, and the table that turns a DOS
 * error code into a string id. AskAboutFileError shows the error text as the title of an OK/Cancel
 * box; OK leads to a file picker, whose result replaces the caller's path. It returns true when a
 * new path was picked, and otherwise returns false and leaves the path as it was.
 */
#include "checker/engine/logs/file_error_question.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class FileErrorQuestionTest : public ::testing::Test, public CheckerFixture {};

TEST_F(FileErrorQuestionTest, DosErrorTable) {
  struct Case {
    int code;
    int id;
    const char* text;
  };
  // The ids are packed without the gaps between the codes. Codes up to 13 map to 9000 plus the
  // code, 15 to 36 are one lower (36 gives 9035), 50 to 72 are 14 lower (72 gives 9058) and 80 to
  // 88 are 21 lower (88 gives 9067). The rows around the gaps guard these borders; codes outside
  // the ranges share 9068.
  const Case cases[] = {
      {1, 9001, "Invalid function"},    {2, 9002, "File not found"},
      {3, 9003, "Path not found"},      {5, 9005, "Access denied"},
      {13, 9013, "Invalid data"},       {14, 9068, "Unknown error"},
      {15, 9014, "Invalid drive"},      {17, 9016, "Not same device"},
      {32, 9031, "Sharing violation"},  {36, 9035, "Sharing buffer exceeded"},
      {37, 9068, "Unknown error"},      {49, 9068, "Unknown error"},
      {50, 9036, "Not supported"},      {72, 9058, "Redirection paused"},
      {73, 9068, "Unknown error"},      {80, 9059, "File exists"},
      {82, 9061, "Cannot make"},        {87, 9066, "Invalid parameter"},
      {88, 9067, "Net write fault"},    {89, 9068, "Unknown error"},
      {0, 9068, "Unknown error"},       {-1, 9068, "Unknown error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorStringId(c.code), c.id) << c.code;
    EXPECT_EQ(String(DosErrorStringId(c.code)), c.text) << c.code;
  }
}

// The four ranges hold 13, 22, 23 and 9 codes, together 67. With 67 different ids between 9001 and
// 9067, no id in that range is unused and no two codes share one.
TEST_F(FileErrorQuestionTest, EveryCodeOfTheTableHasItsOwnText) {
  std::set<int> ids;
  for (int code = 0; code < 100; ++code) {
    const int id = DosErrorStringId(code);
    ASSERT_TRUE(table().LoadString(id, 256).has_value()) << code;
    // The unknown error is left out of the set, because many codes share it on purpose and the
    // second insert would fail.
    if (id != 9068) {
      EXPECT_TRUE(ids.insert(id).second) << code;
    }
  }
  EXPECT_EQ(ids.size(), 67u);
  EXPECT_EQ(*ids.begin(), 9001);
  EXPECT_EQ(*ids.rbegin(), 9067);
}

// Code 3 supplies the title "Path not found", and the message names the path exactly as the caller
// passed it. No picker is queued, since Cancel ends the question at the box.
TEST_F(FileErrorQuestionTest, CancelGivesUp) {
  std::string path = "C:\\LOGS\\V.LOG";
  host().ExpectMessageBox(Answer::kCancel, "Path not found",
                          "VORN PRO encoutered an error trying to access C:\\LOGS\\V.LOG.  Select OK to "
                          "specify another file.  Select Cancel to return to the VORN PRO main screen.");
  EXPECT_FALSE(AskAboutFileError(context(), 3, path));
  EXPECT_EQ(path, "C:\\LOGS\\V.LOG");
  const MessageBoxRequest box = host().boxes()[0].request;
  EXPECT_EQ(box.buttons, MessageButtons::kOkCancel);
  EXPECT_EQ(box.icon, MessageIcon::kExclamation);
  EXPECT_TRUE(box.owned);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kExclamation});
}

// The old path is offered in the picker as the initial name, and the picked one comes back in
// lower case.
TEST_F(FileErrorQuestionTest, PickedPathReplacesTheOldOne) {
  std::string path = "C:\\LOGS\\V.LOG";
  host().ExpectMessageBox(Answer::kOk);
  host().ExpectOpenFile({FileDialogResult::Status::kPicked, "D:\\Logs\\New.Log"});
  EXPECT_TRUE(AskAboutFileError(context(), 5, path));
  EXPECT_EQ(path, "d:\\logs\\new.log");
  const auto* picker = std::get_if<FilePickerEvent>(&host().events().back());
  ASSERT_NE(picker, nullptr);
  const FileDialogRequest& request = picker->request;
  EXPECT_EQ(request.title, "Respecify Log File");
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                 {"Log Files(*.log)", "*.log"},
                                 {"Text Files(*.txt)", "*.txt"},
                                 {"All Files(*.*)", "*.*"}}));
  EXPECT_EQ(request.filter_index, 1);
  EXPECT_EQ(request.initial_name, "C:\\LOGS\\V.LOG");
  EXPECT_EQ(request.max_length, 128);
  EXPECT_EQ(request.default_extension, "log");
  EXPECT_TRUE(request.options.no_read_only_return);
  EXPECT_TRUE(request.options.create_prompt);
  EXPECT_TRUE(request.options.path_must_exist);
  EXPECT_TRUE(request.options.hide_read_only);
  // A log may be a new file, so the picker asks before creating it and does not insist that it
  // exists; the directory, however, must be there.
  EXPECT_FALSE(request.options.file_must_exist);
}

TEST_F(FileErrorQuestionTest, RefusedNameIsOfferedAgainAsAPattern) {
  struct Case {
    FileDialogResult second;
    bool picked;
    const char* path;
  };
  // The first picker refuses the bad name in every case, and the row gives the result of the
  // second. A second refusal ends the question like a cancel, so there is no third picker.
  const Case cases[] = {
      {{FileDialogResult::Status::kPicked, "C:\\X.LOG"}, true, "c:\\x.log"},
      {{FileDialogResult::Status::kCancelled, ""}, false, "C:\\<bad>.LOG"},
      {{FileDialogResult::Status::kInvalidName, ""}, false, "C:\\<bad>.LOG"},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    std::string path = "C:\\<bad>.LOG";
    fixture.host().ExpectMessageBox(Answer::kOk);
    // The order matters: the refusal must be queued before the second result, because the test
    // expects the pickers to receive them in that sequence.
    fixture.host().ExpectOpenFile({FileDialogResult::Status::kInvalidName, ""});
    fixture.host().ExpectOpenFile(c.second);
    EXPECT_EQ(AskAboutFileError(fixture.context(), 2, path), c.picked);
    EXPECT_EQ(path, c.path);
    const auto* picker = std::get_if<FilePickerEvent>(&fixture.host().events().back());
    ASSERT_NE(picker, nullptr);
    // The last picker event is the second attempt; it starts with the pattern *.log, as offering
    // the refused name again would only repeat the refusal.
    EXPECT_EQ(picker->request.initial_name, "*.log");
  }
}

}  // namespace
}  // namespace vorn

/*
 * Runs SaveDocument and QuerySaveModified against a scratch disk, with a host that plays back
 * prepared dialog answers and a view that records its calls. The fixture writes the sample file,
 * and OpenRules loads it and marks it modified. Answers must be queued on the host before the call
 * that uses them. The tests then compare the bytes on disk, the modified flag, the ini keys and
 * the boxes shown. FailedSave reuses the fixture and swaps single steps of the safe write for
 * failing ones.
 */
#include "editor/core/save_document.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/vorncomm.h"
#include "editor/core/entry_lists.h"
#include "editor/core/open_document.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"

namespace vorn {
namespace {

using Status = FileDialogResult::Status;

class SaveDocumentTest : public testing::EditorFixture {
 protected:
  SaveDocumentTest() {
    scratch_.MakeDirectory("C:\\KOR");
    // Kept so that tests can compare the file byte for byte, both after an unchanged save and
    // after a refused one.
    original_ = testing::Dos(testing::EditorWrittenKor("RULES.KOR"));
    scratch_.Write("C:\\KOR\\RULES.KOR", original_);
  }

  void OpenRules() {
    // A failed ASSERT leaves just this helper. The calling test still goes on to its next line.
    ASSERT_EQ(OpenDocument(editor_, "C:\\KOR\\RULES.KOR"), open_result::kLoaded);
    // Set by hand, so that a flag found cleared later is the work of the save. The view calls are
    // emptied for the same reason: index 0 is then the first call made after opening.
    SetModified(editor_, true);
    view_.calls.clear();
  }
  std::string ProfileKey(const std::string& key) {
    // The default "-" tells a missing key from one that is present but empty.
    return profiles_.GetPrivateProfileString("EDITOR", key, "-", 81, "vorn.ini");
  }
  std::string Stamp() {
    // Reads from the document's current path, so after a save under another name this is the stamp
    // in the new file.
    return profiles_.GetPrivateProfileString("GENERAL", "CHECKSUM", "", 128, editor_.document.path);
  }

  std::string original_;
};

TEST_F(SaveDocumentTest, WritesAnOpenedFileBackUnchangedAndClearsTheModifiedFlag) {
  OpenRules();
  // With false the document is saved under the path it has. With true, or for an untitled
  // document, the file dialog comes first.
  EXPECT_EQ(SaveDocument(editor_, false), 1);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"), original_);
  EXPECT_FALSE(editor_.settings.modified);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"status Saving file ..", "modified  ",
                                                   "status File saved"}));
  EXPECT_EQ(ProfileKey("WORK_DIR"), "C:\\KOR");
  EXPECT_EQ(ProfileKey("WORK_FILE"), "RULES.KOR");
  // The transcript must hold nothing but the wait cursor going on and off, so a successful save
  // shows no box.
  const std::vector<std::string> transcript = host_.Transcript();
  EXPECT_EQ(transcript, (std::vector<std::string>{"wait on", "wait off"}));
}

TEST_F(SaveDocumentTest, StampsTheNameTheFileIsWrittenUnder) {
  OpenRules();
  host_.ExpectSaveFile({Status::kPicked, "C:\\KOR\\OTHER.KOR"});
  EXPECT_EQ(SaveDocument(editor_, true), 1);
  char decoded[32];
  // The stamp carries the file name, so a file saved under a new name needs a new stamp. Decoding
  // it must give OTHER.KOR, not the name the document was opened under.
  DECRYPTSTRING(decoded, Stamp().c_str());
  EXPECT_STREQ(decoded, "OTHER.KOR");
  EXPECT_NE(Stamp(), NameStamp("RULES.KOR"));
  // Saving under another name must leave the file that was opened as it is.
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"), original_);
  const auto* picker = std::get_if<FilePickerEvent>(&host_.events()[0]);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->request.initial_directory, "C:\\KOR");
  // A document that has a path gets its folder but no suggested name. An untitled one is offered
  // its working name, as the next test shows.
  EXPECT_EQ(picker->request.initial_name, "");
  EXPECT_TRUE(picker->request.options.overwrite_prompt);
  EXPECT_EQ(view_.calls[0], "title VORN PRO Rules Editor - C:\\KOR\\OTHER.KOR");
  EXPECT_EQ(ProfileKey("WORK_FILE"), "OTHER.KOR");
}

TEST_F(SaveDocumentTest, AnUntitledDocumentGoesThroughSaveAs) {
  ASSERT_EQ(NewDocument(editor_), 1);
  SetModified(editor_, true);
  host_.ExpectSaveFile({Status::kCancelled, ""});
  // Cancelling the dialog ends the save with 0 and leaves the document modified and untitled, so
  // the second save below asks again.
  EXPECT_EQ(SaveDocument(editor_, false), 0);
  EXPECT_TRUE(editor_.settings.modified);
  EXPECT_TRUE(editor_.document.untitled);
  const auto* picker = std::get_if<FilePickerEvent>(&host_.events()[0]);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->request.initial_directory, "C:\\VORN");
  EXPECT_EQ(picker->request.initial_name, "VORN0001.KOR");

  host_.ExpectSaveFile({Status::kPicked, "C:\\KOR\\NEW.KOR"});
  EXPECT_EQ(SaveDocument(editor_, false), 1);
  EXPECT_FALSE(editor_.document.untitled);
  EXPECT_EQ(editor_.document.path, "C:\\KOR\\NEW.KOR");
  const std::string written = scratch_.Read("C:\\KOR\\NEW.KOR");
  // These are the settings a new document starts with, written out without any edit.
  EXPECT_NE(written.find("FASTPATHS=0\r\nWINDOWS=1\r\nPATH=1\r\nLOCAL_DRIVES=1\r\n"),
            std::string::npos);
  EXPECT_NE(written.find("[FILES1]\r\nGROUP_TITLE=\r\nENABLED=0\r\n"), std::string::npos);
}

TEST_F(SaveDocumentTest, TheEnabledFlagsFollowTheContents) {
  OpenRules();
  // The contents are emptied after loading, while the header still has what the file said.
  // ENABLED=0 can therefore come only from looking at the contents. The group title stays.
  editor_.document.versions = {};
  editor_.document.monitors = {};
  editor_.document.files.clear();
  ASSERT_EQ(SaveDocument(editor_, false), 1);
  const std::string written = scratch_.Read("C:\\KOR\\RULES.KOR");
  EXPECT_NE(written.find("[FILES1]\r\nGROUP_TITLE=Versions\r\nENABLED=0\r\n"), std::string::npos);
  EXPECT_NE(written.find("[MONITOR1]\r\nENABLED=0\r\n"), std::string::npos);
  EXPECT_NE(written.find("[VALIDATE1]\r\nENABLED=0\r\n"), std::string::npos);
  // The save also updates the flag in memory, so the open document agrees with the file.
  EXPECT_EQ(editor_.document.header.validation_enabled, 0);
}

// Each step of the safe write fails in turn: the old file stays byte for byte, the save
// answers 0 and the document stays modified.
struct FailingStep {
  std::string name;
  int error;
  std::string box;  // fragment of the box's text
};

class FailedSave : public SaveDocumentTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailedSave, LeavesTheOldFileAndTheModifiedFlag) {
  OpenRules();
  editor_.document.header.general.name = "CHANGED";
  const FailingStep& step = GetParam();
  // Starts from the real steps and replaces one, so the others still act on the scratch disk and
  // leave behind whatever has to be cleaned up.
  SafeWriteSteps steps = SafeWriteSteps::Real();
  if (step.name == "write") {
    // Fails as the system call would, with -1 and the reason in errno.
    steps.write = [&step](int, const char*, unsigned long) -> long {
      errno = step.error;
      return -1;
    };
  } else if (step.name == "flush") {
    steps.flush = [&step](int) {
      errno = step.error;
      return -1;
    };
  } else {
    steps.rename = [&step](const char*, const char*) {
      errno = step.error;
      return -1;
    };
  }
  editor_.write_steps = steps;
  // Retry runs the save again, which fails at the same step and brings up a second box. Abort then
  // ends it, so both boxes must be queued.
  host_.ExpectMessageBox(Answer::kRetry, std::nullopt, step.box);
  host_.ExpectMessageBox(Answer::kAbort, std::nullopt, step.box);
  EXPECT_EQ(SaveDocument(editor_, false), 0);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"), original_);
  EXPECT_TRUE(editor_.settings.modified);
  EXPECT_EQ(host_.boxes()[0].request.buttons, MessageButtons::kAbortRetryIgnore);
  EXPECT_TRUE(host_.boxes()[0].request.caption.empty());
  // No temporary file may remain, neither at the top of the scratch disk nor beside RULES.KOR,
  // where the folder is listed next.
  EXPECT_EQ(scratch_.scratch().Names(), (std::vector<std::string>{"c", "d"}));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.Host("C:\\KOR"))) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, (std::vector<std::string>{"RULES.KOR"}));
  // The "Saving file" status must not stay on screen after a failure, so the last call blanks it.
  EXPECT_EQ(view_.calls.back(), "status  ");

  // Once the disk takes the file again, Retry saves it.
  editor_.write_steps = SafeWriteSteps::Real();
  EXPECT_EQ(SaveDocument(editor_, false), 1);
  EXPECT_NE(scratch_.Read("C:\\KOR\\RULES.KOR").find("KOR_NAME=CHANGED\r\n"), std::string::npos);
}

// A failing write or flush is reported as a write error, while a failing rename is reported as an
// open error.
INSTANTIATE_TEST_SUITE_P(Steps, FailedSave,
                         ::testing::Values(FailingStep{"write", ENOSPC, "Write error on C:\\KOR\\RULES.KOR"},
                                           FailingStep{"flush", EIO, "Write error on C:\\KOR\\RULES.KOR"},
                                           FailingStep{"rename", EACCES, "Open error on C:\\KOR\\RULES.KOR"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SaveDocumentTest, ReportsAFileThatCannotBeCreated) {
  OpenRules();
  host_.ExpectSaveFile({Status::kPicked, "C:\\NO\\SUCH\\DIR.KOR"});
  host_.ExpectMessageBox(Answer::kIgnore, "", "Open error on C:\\NO\\SUCH\\DIR.KOR");
  EXPECT_EQ(SaveDocument(editor_, true), 0);
  EXPECT_TRUE(editor_.settings.modified);
  // The document has already taken the picked path when the save fails, and it keeps it.
  EXPECT_EQ(editor_.document.path, "C:\\NO\\SUCH\\DIR.KOR");
}

TEST_F(SaveDocumentTest, RefusesARecordLineLongerThan298Characters) {
  OpenRules();
  ParameterRule& parameter = editor_.document.files[0].sections[0].lines[0].parameters[0];
  parameter.name = std::string(20, 'k');
  parameter.condition = 'l';
  parameter.value_count = 10;
  // Fills the slots directly, without CheckParameterValue. Each value takes 23 characters with its
  // type and bars, so ten take 230, and the name with its bar adds 21. Large numbers in the
  // reserved fields help take the line past 298.
  for (ValueSlot& slot : parameter.values) slot = {'t', std::string(20, 'v')};
  parameter.reserved_long1 = 4000000000ul;
  parameter.reserved_long2 = 4000000000ul;
  parameter.reserved_word = 65535;
  host_.ExpectMessageBox(Answer::kOk, "Editor Error", "more than the 298");
  EXPECT_EQ(SaveDocument(editor_, false), 0);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"), original_);
  EXPECT_TRUE(editor_.settings.modified);
  ASSERT_EQ(host_.boxes().size(), 1u);
  // The box quotes the record itself, so the user can find which one is too long.
  EXPECT_NE(host_.boxes()[0].request.text.find("|l|10|t|vvvv"), std::string::npos);
}

TEST_F(SaveDocumentTest, RefusesWhatWouldReadBackAsOtherRules) {
  OpenRules();
  // Without messages in the sample there would be nothing for the entry below to cut off, and the
  // test would prove nothing.
  ASSERT_FALSE(editor_.document.messages.empty());
  // Written before [MESSAGES], it would be taken for its header: the messages would be lost.
  MonitorEntry entry;
  entry.name = "[messages]";
  InsertEntry(editor_.document.monitors, entry);
  host_.ExpectMessageBox(Answer::kOk, "Editor Error", "would not read back as the rules");
  EXPECT_EQ(SaveDocument(editor_, false), 0);
  EXPECT_EQ(scratch_.Read("C:\\KOR\\RULES.KOR"), original_);
  EXPECT_TRUE(editor_.settings.modified);
  ASSERT_EQ(host_.boxes().size(), 1u);
  // The box names the first line that would read otherwise: a record naming a message.
  const std::string text = host_.boxes()[0].request.text;
  EXPECT_NE(text.find("\n\n10|"), std::string::npos) << text;
}

TEST_F(SaveDocumentTest, RenumbersTheMessagesTheRecordsReferTo) {
  // Replaces the sample before it is opened. The records refer to messages 8 and 3, in the
  // opposite order to the message list.
  scratch_.Write("C:\\KOR\\RULES.KOR",
                 "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nVA_BEGIN\r\n"
                 "10|r|2|8|0|a.sys|0|0|0|0|\r\n10|r|2|3|0|b.sys|0|0|0|0|\r\nVA_END\r\n"
                 "[MESSAGES]\r\n3,Three\r\n8,Eight\r\n");
  OpenRules();
  ASSERT_EQ(SaveDocument(editor_, false), 1);
  const std::string written = scratch_.Read("C:\\KOR\\RULES.KOR");
  // Messages are numbered by their place in the list, so 3 becomes 1 and 8 becomes 2. The records
  // must follow, a.sys from 8 to 2 and b.sys from 3 to 1, or they would name the wrong message.
  EXPECT_NE(written.find("VA_BEGIN\r\n10|r|2|2|0|a.sys|0|0|0|0|\r\n10|r|2|1|0|b.sys|"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("[MESSAGES]\r\n1,Three\r\n2,Eight\r\n"), std::string::npos);
  // The numbers change in the open document too, not just in the file.
  EXPECT_EQ(editor_.document.messages[1].number, 2);
}

TEST_F(SaveDocumentTest, TheSavePromptSavesDropsOrStops) {
  OpenRules();
  host_.ExpectMessageBox(Answer::kYes, "VornEdit",
                         "C:\\KOR\\RULES.KOR has been modified.\n\nDo you want to save the changes? ");
  // True means the caller may go on and false that it must stop. Yes saves first and so clears the
  // flag.
  EXPECT_TRUE(QuerySaveModified(editor_));
  EXPECT_FALSE(editor_.settings.modified);
  EXPECT_EQ(host_.boxes()[0].request.icon, MessageIcon::kQuestion);

  SetModified(editor_, true);
  // No also answers true and clears the flag, which drops the changes.
  host_.ExpectMessageBox(Answer::kNo, "VornEdit");
  EXPECT_TRUE(QuerySaveModified(editor_));
  EXPECT_FALSE(editor_.settings.modified);

  EXPECT_TRUE(QuerySaveModified(editor_));  // nothing to ask

  ASSERT_EQ(NewDocument(editor_), 1);
  SetModified(editor_, true);
  host_.ExpectMessageBox(Answer::kYes, "VornEdit", "VORN0001.KOR has been modified.");
  host_.ExpectSaveFile({Status::kCancelled, ""});
  // Yes leads to the file dialog because the document is untitled. Cancelling there means nothing
  // was saved, so the answer is false and the changes stay marked.
  EXPECT_FALSE(QuerySaveModified(editor_));
  EXPECT_TRUE(editor_.settings.modified);
}

}  // namespace
}  // namespace vorn

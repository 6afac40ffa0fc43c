/*
 * Checks how the editor starts a new document and opens an existing one, including the dialogs on
 * the way. OpenDocument first settles unsaved changes, then takes the given path or asks for one,
 * checks the format, and only then replaces the document and the child windows. The answers of the
 * user are queued on the headless host before the call, since a box that was not announced fails
 * the test. Results are read from the return code, the document, the recorded view calls and the
 * profile.
 */
#include "editor/core/open_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/save_document.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"

namespace vorn {
namespace {

using Status = FileDialogResult::Status;

class OpenDocumentTest : public testing::EditorFixture {
 protected:
  OpenDocumentTest() { scratch_.MakeDirectory("C:\\KOR"); }

  // Writes a small rules file with one file record. The path doubles as KOR_NAME, so a test can
  // tell which file was loaded, and the format is passed as a whole line so that it can also be
  // left out.
  void WriteKor(const std::string& path, const std::string& format) {
    scratch_.Write(path, "[GENERAL]\r\nKOR_NAME=" + path + "\r\n" + format +
                             "\r\n[FILES1]\r\nFS_BEGIN\r\nhimem.sys= 1, 0, 0, 1, 1\r\nFS_END\r\n");
  }
  // The default "-" tells a missing key from one that was written empty, which matters where an
  // empty WORK_FILE is expected.
  std::string ProfileKey(const std::string& key) {
    return profiles_.GetPrivateProfileString("EDITOR", key, "-", 81, "vorn.ini");
  }
};

TEST_F(OpenDocumentTest, NamesANewDocumentAfterTheFirstFreeNumber) {
  EXPECT_EQ(NewDocument(editor_), 1);
  EXPECT_EQ(editor_.document.untitled_name, "VORN0001.KOR");
  EXPECT_EQ(NewDocument(editor_), 1);
  EXPECT_EQ(editor_.document.untitled_name, "VORN0001.KOR");  // nothing is created
  scratch_.Write("C:\\VORN\\VORN0001.KOR");
  // Numbers 1, 2 and 5 are taken, the second in small letters because DOS names ignore case. The
  // first gap is 3, since the directory of that name does not count, and the higher 5 does not
  // push the number to 6.
  scratch_.Write("C:\\VORN\\vorn0002.kor");
  scratch_.Write("C:\\VORN\\VORN0005.KOR");
  scratch_.MakeDirectory("C:\\VORN\\VORN0003.KOR");  // a directory is no file
  EXPECT_EQ(NewDocument(editor_), 1);
  EXPECT_EQ(editor_.document.untitled_name, "VORN0003.KOR");
  EXPECT_EQ(editor_.document.untitled_directory, "C:\\VORN");
  EXPECT_TRUE(editor_.document.untitled);
  EXPECT_EQ(view_.calls.back(), "show versions");
  // The title comes before the three windows are shown, so it is the fourth call from the end.
  EXPECT_EQ(view_.calls[view_.calls.size() - 4], "title VORN PRO Rules Editor - VORN0003.KOR");
}

TEST_F(OpenDocumentTest, ANewDocumentStartsFromTheDefaults) {
  // Sets values that differ from the defaults, so that anything left over from the earlier
  // document would show.
  editor_.document.header.search.network_drives = 1;
  editor_.document.header.version_group.correction = 4;
  editor_.document.header.version_group.source = "A:\\";
  editor_.document.files.resize(2);
  ASSERT_EQ(NewDocument(editor_), 1);
  const DocumentHeader& header = editor_.document.header;
  EXPECT_EQ(header.search.network_drives, 0);
  EXPECT_EQ(header.search.fast_paths, 0);
  EXPECT_EQ(header.search.windows, 1);
  EXPECT_EQ(header.search.dos_path, 1);
  EXPECT_EQ(header.search.local_drives, 1);
  EXPECT_EQ(header.version_group.correction, 0);
  EXPECT_TRUE(header.version_group.source.empty());
  EXPECT_EQ(header.general.format_version, "3.00");
  EXPECT_TRUE(editor_.document.files.empty());
  EXPECT_FALSE(editor_.settings.modified);
}

TEST_F(OpenDocumentTest, OpensAGivenPathAndReplacesTheChildWindows) {
  WriteKor("C:\\KOR\\A.KOR", "KOR_FORMAT=3.00");
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\A.KOR"), open_result::kLoaded);
  EXPECT_EQ(editor_.document.path, "C:\\KOR\\A.KOR");
  EXPECT_EQ(editor_.document.header.general.name, "C:\\KOR\\A.KOR");
  EXPECT_EQ(editor_.document.versions.size(), 1u);
  EXPECT_FALSE(editor_.settings.modified);
  // The windows are closed before the title changes and shown again in the reverse order, which
  // leaves the versions window as the last one shown.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{
                             "close versions", "close monitoring", "close rules",
                             "title VORN PRO Rules Editor - C:\\KOR\\A.KOR", "show rules",
                             "show monitoring", "show versions"}));
  // A path given by the caller leaves the work keys as they were; they are written.
  EXPECT_EQ(ProfileKey("WORK_DIR"), "C:\\VORN");
  EXPECT_EQ(ProfileKey("WORK_FILE"), "");
}

TEST_F(OpenDocumentTest, FallsBackToTheOpenDialogWhenTheFileCannotBeWritten) {
  // The box comes first and the open dialog after it. Cancelling the dialog leaves the view
  // without a single call, so the windows of the earlier document stay open.
  host_.ExpectMessageBox(Answer::kOk, "Editor Error", "Could not open the specified file.");
  host_.ExpectOpenFile({Status::kCancelled, ""});
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\MISSING.KOR"), open_result::kCancelled);
  ASSERT_EQ(host_.boxes().size(), 1u);
  EXPECT_TRUE(host_.boxes()[0].request.owned);
  EXPECT_TRUE(view_.calls.empty());
}

TEST_F(OpenDocumentTest, TheOpenDialogSetsTheWorkKeys) {
  WriteKor("C:\\KOR\\B.KOR", "KOR_FORMAT=3.00");
  editor_.settings.work_file = "OLD.KOR";
  host_.ExpectOpenFile({Status::kPicked, "C:\\KOR\\B.KOR"});
  EXPECT_EQ(OpenDocument(editor_, std::nullopt), open_result::kLoaded);
  // The picker must be the first event, so no box comes before it. It starts from the current work
  // directory and work file, and the picked path then replaces both in the profile.
  const auto* picker = std::get_if<FilePickerEvent>(&host_.events()[0]);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->request.title, "Open Environment File");
  EXPECT_EQ(picker->request.initial_directory, "C:\\VORN");
  EXPECT_EQ(picker->request.initial_name, "OLD.KOR");
  ASSERT_EQ(picker->request.filters.size(), 2u);
  EXPECT_EQ(picker->request.filters[0].second, "*.kor");
  EXPECT_TRUE(picker->request.options.file_must_exist);
  EXPECT_EQ(ProfileKey("WORK_DIR"), "C:\\KOR");
  EXPECT_EQ(ProfileKey("WORK_FILE"), "B.KOR");
}

TEST_F(OpenDocumentTest, AFailingDialogStopsTheOpen) {
  // A dialog that fails gives kStopped, while one that the user cancels gives kCancelled, so a
  // caller can tell the two apart.
  host_.ExpectOpenFile({Status::kInvalidName, ""});
  EXPECT_EQ(OpenDocument(editor_, std::nullopt), open_result::kStopped);
}

TEST_F(OpenDocumentTest, AskBeforeConvertingAnOlderFormat) {
  WriteKor("C:\\KOR\\OLD.KOR", "KOR_FORMAT=2.00");
  // A marker for the document in memory: answering No must leave it in place, because the question
  // comes before the document is replaced.
  editor_.document.header.general.name = "previous";
  host_.ExpectMessageBox(Answer::kNo, "Editor Error", "older format, version 2.00");
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\OLD.KOR"), open_result::kNotConverted);
  EXPECT_EQ(editor_.document.header.general.name, "previous");
  EXPECT_EQ(host_.boxes()[0].request.buttons, MessageButtons::kYesNo);
  EXPECT_EQ(host_.boxes()[0].request.icon, MessageIcon::kExclamation);

  host_.ExpectMessageBox(Answer::kYes, "Editor Error", "older format, version 2.00");
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\OLD.KOR"), open_result::kLoaded);
  // The conversion changes only the document in memory, so it counts as modified at once and the
  // file keeps its old format until a save. The modified text is shown last, after the windows.
  EXPECT_TRUE(editor_.settings.modified);
  EXPECT_EQ(editor_.document.header.general.format_version, "3.00");
  EXPECT_EQ(view_.calls.back(), "modified Modified");
}

TEST_F(OpenDocumentTest, RefusesAnUnsupportedFormat) {
  // The version is compared as text, so 3.0 is refused although it equals 3.00 as a number. A file
  // without the format key gets the same answer.
  for (const char* format : {"KOR_FORMAT=3.0", "KOR_NAME=no format"}) {
    WriteKor("C:\\KOR\\NEW.KOR", format);
    host_.ExpectMessageBox(Answer::kOk, "Editor Error",
                           "This KOR file format is not support by this editor");
    EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\NEW.KOR"), open_result::kUnsupported) << format;
  }
  EXPECT_EQ(host_.boxes()[1].request.icon, MessageIcon::kStop);
  EXPECT_TRUE(editor_.document.path.empty());
}

TEST_F(OpenDocumentTest, StopsWhenTheSavePromptIsCancelled) {
  SetModified(editor_, true);
  // An untitled document has no path, so the prompt has to name it by its untitled name.
  editor_.document.untitled = true;
  editor_.document.untitled_name = "VORN0001.KOR";
  host_.ExpectMessageBox(Answer::kCancel, "VornEdit", "VORN0001.KOR has been modified.");
  // C:\KOR\A.KOR is never written here. Trying it would raise the box about a file that could not
  // be opened and fail the test, so the cancelled prompt must end the call first.
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\A.KOR"), open_result::kStopped);
  host_.ExpectMessageBox(Answer::kCancel, "VornEdit");
  // NewDocument answers 0 when the prompt is cancelled and 1 when it has made a document. The flag
  // stays set, which is why this second call asks again.
  EXPECT_EQ(NewDocument(editor_), 0);
  EXPECT_TRUE(editor_.settings.modified);
}

TEST_F(OpenDocumentTest, TellsTheUserWhatASaveWouldDrop) {
  scratch_.Write("C:\\KOR\\CUT.KOR",
                 "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[FILES1]\r\nFS_BEGIN\r\nhimem.sys= 1, 0, 0, 1, 1\r\n"
                 "[VALIDATE1]\r\nVA_BEGIN\r\n10|r|2|0|0|a.sys|0|0|0|0|\r\nnot a record\r\n"
                 "10|r|2|0|0|b.sys|0|0|0|0|\r\nVA_END\r\n");
  host_.ExpectMessageBox(Answer::kOk, "Editor Error", "holds lines that the editor cannot keep");
  EXPECT_EQ(OpenDocument(editor_, "C:\\KOR\\CUT.KOR"), open_result::kLoaded);
  // Both notes arrive in one box, not in a box for each dropped line.
  ASSERT_EQ(host_.boxes().size(), 1u);
  const std::string text = host_.boxes()[0].request.text;
  EXPECT_NE(text.find("line 4: the list has no FS_END line"), std::string::npos) << text;
  EXPECT_NE(text.find("line 9: this line is no record"), std::string::npos) << text;
  EXPECT_EQ(editor_.document.files.size(), 2u);  // the rules after it are read, as the checker reads them
}

}  // namespace
}  // namespace vorn

/*
 * Tests dialog 300, which edits the table of configured environment files, together with the About
 * (200) and search criteria (1700) dialogs opened from it. A test first shapes ini_ and cfg_, then
 * starts the checker, and acts as the user in a handler given to Choose; boxes, file choosers and
 * inner dialogs are queued just before the step that brings them up. The dialog's rows show the
 * table being edited, while Paths reads the settings, which change only when the dialog is closed
 * with OK. A changed table also discards the results of earlier runs.
 */
#include "checker/ui/settings/environment_files_dialog.h"

#include <gtest/gtest.h>

#include <variant>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;
using Texts = std::vector<std::string>;

class EnvironmentFilesTest : public testing::SettingsDialogFixture {
 protected:
  // Candidates for adding, kept on D: apart from the configured file. NET.KOR and NET2.KOR can be
  // added, OLD.KOR is refused for its format 1.00, and DEMO.KOR has the same file name as the
  // configured C:\KOR\DEMO.KOR, which is enough to refuse it while that one is in the table.
  EnvironmentFilesTest() {
    Write("D:\\DATA\\NET.KOR",
          "[GENERAL]\nKOR_FORMAT=2.00\nKOR_NAME=Net\nKOR_VERSION=2.1\nKOR_EXTENDED_NAME=Network client\n"
          "APP_NAME=NetClient\nAPP_VERSION=4\nKOR_DLL=netx.dll\nFASTPATH=C:\\NET;D:\\NET\nPATH=1\nLOCAL_DRIVES=1\n"
          "DUP_SEARCH=1\n[PROVIDER]\nCOMPANY_NAME=Net Co\nCOMPANY_ADDR1=2 Wire Road\nCOMPANY_SUPPORT=555-0123\n"
          "COMPANY_SALES=555-0124\n");
    Write("D:\\DATA\\NET2.KOR", "[GENERAL]\nKOR_FORMAT=3.00\n");
    Write("D:\\DATA\\OLD.KOR", "[GENERAL]\nKOR_FORMAT=1.00\n");
    Write("D:\\DATA\\DEMO.KOR", testing::EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2"));
  }
  // With this section the dialog shows its Edit button, 112. Call it before Start, which writes
  // ini_ to disk.
  void WithEditor() { ini_ += "[EDITOR]\nWORK_DIR=c:\\kor\n"; }
  // Replaces everything in cfg_ before [logging], so other [general] keys put there earlier are
  // lost. The keys count from 1: two paths become kor1 and kor2. Like WithEditor, it has no effect
  // on a checker already started.
  void Configure(const std::vector<std::string>& paths) {
    std::string keys = "[general]\n";
    for (std::size_t i = 0; i < paths.size(); ++i) keys += "kor" + std::to_string(i + 1) + "=" + paths[i] + "\n";
    cfg_.replace(0, cfg_.find("[logging]"), keys);
  }
  // What the file chooser answers. The list must not be empty, because its first path is also the
  // single path of the result, and that is read before the list is moved away. The one entry in
  // choices is the state of the copy check box.
  static FileDialogResult Picked(std::vector<std::string> paths, bool copy = false) {
    FileDialogResult picked{FileDialogResult::Status::kPicked, paths.front()};
    picked.paths = std::move(paths);
    picked.choices = {copy};
    return picked;
  }
  // Searches backwards for the latest chooser request. The pointer leads into the host's own event
  // list, so use it before anything else is recorded; it is null when no chooser was opened.
  const FileDialogRequest* LastPicker() {
    for (auto event = host_.events().rbegin(); event != host_.events().rend(); ++event) {
      if (const auto* picker = std::get_if<FilePickerEvent>(&*event)) return &picker->request;
    }
    return nullptr;
  }
  // The table as the settings hold it, in order, whatever the dialog's rows show. After the dialog
  // has closed it tells what OK applied or Cancel left alone.
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const ConfiguredEnvironmentFile& entry : context().settings.environment_files) paths.push_back(entry.path);
    return paths;
  }
};

TEST_F(EnvironmentFilesTest, ShowsWhatTheSelectionIs) {
  WithEditor();
  Configure({"C:\\KOR\\DEMO.KOR", "C:\\KOR\\GONE.KOR", "D:\\DATA\\OLD.KOR"});
  // Both boxes come up during Start, for the second and third file. Neither answer takes the file
  // out of the table: all three rows are listed below.
  host_.ExpectMessageBox(Answer::kNo, "VORN PRO", "Unable to locate environment file.");
  host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "Bad version.");
  ASSERT_TRUE(Start());
  Choose(1001, 300, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Configured Environment Files");
    EXPECT_EQ(Rows(dialog, 102), (Texts{"DEMO.KOR", "GONE.KOR", "OLD.KOR"}));
    EXPECT_TRUE(dialog.item(112).visible());
    // The first row: a usable file.
    EXPECT_EQ(dialog.GetDlgItemText(110), "C:\\KOR");
    EXPECT_EQ(dialog.GetDlgItemText(108), "Demo\n1.0\nDemo rules");
    for (const int id : {103, 106, 112}) EXPECT_TRUE(dialog.item(id).enabled()) << id;

    // A selection and what must follow from it: the directory in 110, the text in 108, and whether
    // About (103), Edit (112) and Remove (106) can be pressed.
    struct Shown {
      std::vector<int> rows;
      std::string directory;
      std::string version;
      bool about, edit, remove;
    };
    // A missing file can still be edited or removed, but has no directory to show. A refused one
    // shows its directory and can only be removed. With two rows selected the texts are empty and
    // only Remove is left; with none, not even that.
    const Shown cases[] = {
        {{1}, "", "Unable to locate environment file.", false, true, true},
        {{2}, "D:\\DATA", "Bad version.", false, false, true},
        {{0, 2}, "", "", false, false, true},
        {{}, "", "", false, false, false},
    };
    for (const Shown& c : cases) {
      SCOPED_TRACE(c.version);
      // back() must not be called on an empty vector, so the case without a selection passes row
      // 0.
      ASSERT_TRUE(SetSelectedRows(dialog, 102, c.rows, c.rows.empty() ? 0 : c.rows.back()));
      EXPECT_EQ(dialog.GetDlgItemText(110), c.directory);
      EXPECT_EQ(dialog.GetDlgItemText(108), c.version);
      EXPECT_EQ(dialog.item(103).enabled(), c.about);
      EXPECT_EQ(dialog.item(112).enabled(), c.edit);
      EXPECT_EQ(dialog.item(106).enabled(), c.remove);
    }
    ASSERT_TRUE(FocusControl(dialog, 102));
    EXPECT_EQ(dialog.status_line()->text(), String(525));
    ASSERT_TRUE(FocusControl(dialog, 105));
    EXPECT_EQ(dialog.status_line()->text(), String(528));

    // Edit starts the rules editor on the file, its path one argument.
    ASSERT_TRUE(SetSelectedRows(dialog, 102, {1}, 1));
    ASSERT_TRUE(Click(dialog, 112));
    EXPECT_EQ(programs_.command_lines, (std::vector<std::string>{"vornedit C:\\KOR\\GONE.KOR"}));
    // After Edit the focus and the default button have moved to OK.
    EXPECT_EQ(dialog.focus_id(), 1);
    EXPECT_EQ(dialog.default_button(), 1);
    ASSERT_TRUE(Click(dialog, 1));
  });
  // Looking at the files, and even starting the editor, does not count as a change when the table
  // is the same at OK.
  EXPECT_FALSE(context().settings.configuration_changed);
}

TEST_F(EnvironmentFilesTest, WithoutTheEditorSettingsAboutTakesThePlaceOfEdit) {
  ASSERT_TRUE(Start());
  Choose(1001, 300, [](Dialog& dialog) {
    EXPECT_FALSE(dialog.item(112).visible());
    // Button 103 is moved onto the rectangle of the hidden button 112, so no gap remains.
    EXPECT_EQ(dialog.item(103).rect(), dialog.item(112).rect());
    ASSERT_TRUE(Click(dialog, 2));
  });
}

TEST_F(EnvironmentFilesTest, ADoubleClickOpensAboutForARefusedFileToo) {
  // The file is written anew with a support text, so that About has something to show although the
  // format is refused. The About button stays disabled for such a file; the double click is the
  // way in.
  Write("D:\\DATA\\OLD.KOR", "[GENERAL]\nKOR_FORMAT=1.00\nKOR_NAME=Old\n[PROVIDER]\nCOMPANY_SUPPORT=555-0199\n");
  Configure({"D:\\DATA\\OLD.KOR"});
  host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "Bad version.");
  ASSERT_TRUE(Start());
  Choose(1001, 300, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(108), "Bad version.");
    EXPECT_FALSE(dialog.item(103).enabled());
    dialogs_.ExpectDialog(200, [](Dialog& about) {
      EXPECT_EQ(about.GetDlgItemText(104), "555-0199");
      ASSERT_TRUE(Click(about, 1));
    });
    ASSERT_TRUE(DoubleClickItem(dialog, 102, 0));
    ASSERT_TRUE(Click(dialog, 2));
  });
}

// One visit to the dialog: add the picked files, perhaps remove the first row, then close with
// button 1 (OK) or 2 (Cancel). configured is the table expected in the settings afterwards, and
// discarded tells whether the earlier results must be gone.
struct ChangeCase {
  const char* name;
  std::vector<std::string> picked;  // files added; empty for none
  bool remove_first;
  int close;
  std::vector<std::string> configured;
  bool discarded;
};

class TableChangeTest : public EnvironmentFilesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TableChangeTest, ResultsAreDiscardedOnlyWhenTheTableChanged) {
  const ChangeCase& c = GetParam();
  StartWithResults();
  Choose(1001, 300, [this, &c](Dialog& dialog) {
    if (!c.picked.empty()) {
      host_.ExpectOpenFile(Picked(c.picked));
      ASSERT_TRUE(FocusControl(dialog, 102));
      ASSERT_TRUE(PressKey(dialog, vk::kInsert));
      // The last file added becomes the selection. DEMO.KOR holds row 0, so two added files take
      // rows 1 and 2, and row 2 is selected.
      EXPECT_EQ(dialog.item(102).GetSelItems(), (std::vector<int>{static_cast<int>(c.picked.size())}));
    }
    if (c.remove_first) {
      ASSERT_TRUE(SetSelectedRows(dialog, 102, {0}, 0));
      host_.ExpectMessageBox(Answer::kOk, "Remove environment file", "Remove selected environment file(s)?");
      ASSERT_TRUE(Click(dialog, 106));
    }
    ASSERT_TRUE(Click(dialog, c.close));
  });
  // Checked after the dialog has closed: in the cancelled case the added file was in the list but
  // must not reach the settings.
  EXPECT_EQ(Paths(), c.configured);
  // The tests that can be chosen follow the table: none without an environment file.
  EXPECT_EQ(main().item(103).enabled(), !c.configured.empty());
  EXPECT_EQ(main().item(1).enabled(), !c.configured.empty());
  EXPECT_EQ(context().settings.configuration_changed, c.discarded);
  if (c.discarded) {
    EXPECT_TRUE(ResultsDiscarded());
  } else {
    EXPECT_TRUE(ResultsKept());
  }
}

// Added paths are stored in lower case, as D:\Data\Net2.kor becomes d:\data\net2.kor, while a path
// read from VORN.CFG keeps its spelling.
INSTANTIATE_TEST_SUITE_P(
    Changes, TableChangeTest,
    ::testing::Values(
        ChangeCase{"OkWithoutChange", {}, false, 1, {"C:\\KOR\\DEMO.KOR"}, false},
        ChangeCase{"TwoAdded", {"D:\\DATA\\NET.KOR", "D:\\Data\\Net2.kor"}, false, 1,
                   {"C:\\KOR\\DEMO.KOR", "d:\\data\\net.kor", "d:\\data\\net2.kor"}, true},
        ChangeCase{"Removed", {}, true, 1, {}, true},
        ChangeCase{"CancelAfterAdding", {"D:\\DATA\\NET.KOR"}, false, 2, {"C:\\KOR\\DEMO.KOR"}, false}),
    CaseName{});

TEST_F(EnvironmentFilesTest, ARefusedFileBringsTheChooserBackUntilCancelled) {
  ASSERT_TRUE(Start());
  Choose(1001, 300, [this](Dialog& dialog) {
    // The files are taken in order until one is refused. NET.KOR is added, DEMO.KOR is refused for
    // its name, and NET2.KOR after it is dropped without a message. The chooser then returns;
    // OLD.KOR is refused too, and the third time the empty result stands for Cancel. The list
    // therefore ends as DEMO.KOR and net.kor: a refusal does not take back what was added before
    // it.
    host_.ExpectOpenFile(Picked({"D:\\DATA\\NET.KOR", "D:\\DATA\\DEMO.KOR", "D:\\DATA\\NET2.KOR"}, true));
    host_.ExpectMessageBox(Answer::kOk, "VORN PRO",
                           "DEMO.KOR is already configured.  To configure a new version, first remove the old version.");
    host_.ExpectOpenFile(Picked({"D:\\DATA\\OLD.KOR"}, true));
    host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "Bad version. Environment file: D:\\DATA\\OLD.KOR.");
    host_.ExpectOpenFile({});
    ASSERT_TRUE(Click(dialog, 105));
    EXPECT_EQ(Rows(dialog, 102), (Texts{"DEMO.KOR", "net.kor"}));
    EXPECT_EQ(dialog.GetDlgItemText(110), "c:\\vorn");  // copied into the program directory
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(Paths(), (std::vector<std::string>{"C:\\KOR\\DEMO.KOR", "c:\\vorn\\net.kor"}));
  EXPECT_EQ(Read("C:\\VORN\\NET.KOR"), Read("D:\\DATA\\NET.KOR"));
  const FileDialogRequest* request = LastPicker();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->title, "Add Environment File");
  EXPECT_TRUE(request->allow_multiple);
  EXPECT_EQ(request->default_extension, "kor");
  EXPECT_EQ(request->select_all_text, "&Select All");
  // The copy choice is remembered between the openings of the chooser.
  EXPECT_EQ(request->choices, (std::vector<std::pair<std::string, bool>>{{"&Copy Files to VORN PRO Directory", true}}));
}

TEST_F(EnvironmentFilesTest, AddingStopsAtTwentyFiles) {
  // Nineteen files leave one free place. Of the two files picked below, NET.KOR takes it and
  // DEMO.KOR is left out without a message, since no box is expected here. Configure has replaced
  // the usual table, so the name DEMO.KOR is not what keeps it out.
  std::vector<std::string> nineteen;
  for (int i = 1; i <= 19; ++i) {
    const std::string path = "D:\\DATA\\F" + std::to_string(i) + ".KOR";
    Write(path, "[GENERAL]\nKOR_FORMAT=3.00\n");
    nineteen.push_back(path);
  }
  Configure(nineteen);
  ASSERT_TRUE(Start());
  Choose(1001, 300, [this](Dialog& dialog) {
    EXPECT_TRUE(dialog.item(105).enabled());
    host_.ExpectOpenFile(Picked({"D:\\DATA\\NET.KOR", "D:\\DATA\\DEMO.KOR"}));
    ASSERT_TRUE(Click(dialog, 105));
    EXPECT_EQ(dialog.item(102).GetCount(), 20);
    EXPECT_FALSE(dialog.item(105).enabled());
    ASSERT_TRUE(FocusControl(dialog, 102));
    ASSERT_TRUE(PressKey(dialog, vk::kInsert));  // at 20: no chooser
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(context().settings.environment_files.size(), 20u);
  EXPECT_EQ(Paths().back(), "d:\\data\\net.kor");
}

TEST_F(EnvironmentFilesTest, AboutShowsTheFileAndItsReadOnlySearchCriteria) {
  Configure({"D:\\DATA\\NET.KOR"});
  ini_ += "[FASTPATH]\nWINDOWS=1\n";
  ASSERT_TRUE(Start());
  Choose(1001, 300, [this](Dialog& dialog) {
    dialogs_.ExpectDialog(200, [this](Dialog& about) {
      EXPECT_EQ(about.GetDlgItemText(101), "Net\nNetwork client - Version 2.1");
      EXPECT_EQ(about.GetDlgItemText(102), "NetClient\n4");
      // The file has no second or third address line. Each still takes its place as an empty line,
      // which gives the two line ends at the close.
      EXPECT_EQ(about.GetDlgItemText(103), "Net Co\n2 Wire Road\n\n");
      EXPECT_EQ(about.GetDlgItemText(104), "555-0123");
      EXPECT_EQ(about.GetDlgItemText(105), "555-0124");
      EXPECT_EQ(about.GetDlgItemText(106), "netx.dll");
      // Queued inside the About handler, before button 112 is clicked, because the criteria dialog
      // runs within that click.
      dialogs_.ExpectDialog(1700, [this](Dialog& criteria) {
        const std::pair<int, int> checks[] = {{102, 0}, {103, 1}, {104, 1}, {105, 1}, {106, 0}, {108, 1}, {109, 0}};
        for (const auto& [id, checked] : checks) EXPECT_EQ(criteria.IsDlgButtonChecked(id), checked) << id;
        EXPECT_EQ(criteria.GetDlgItemText(112), "C:\\NET;D:\\NET");
        EXPECT_FALSE(criteria.item(2).visible());
        const char* read_only = "Search Criteria is read only.  You must use VORN Edit to change the search criteria.";
        // The message comes when the user turns to another control, not at every click. Controls
        // 104, 105, 112 and 109 bring one each, and the second click on 104 brings none. The check
        // boxes keep their state throughout.
        host_.ExpectMessageBox(Answer::kOk, "Search Criteria - Read Only", read_only);
        ASSERT_TRUE(Click(criteria, 104));
        ASSERT_TRUE(Click(criteria, 104));  // the same control again: no second message
        EXPECT_EQ(criteria.IsDlgButtonChecked(104), 1);
        host_.ExpectMessageBox(Answer::kOk, "Search Criteria - Read Only", read_only);
        ASSERT_TRUE(Click(criteria, 105));
        host_.ExpectMessageBox(Answer::kOk, "Search Criteria - Read Only", read_only);
        ASSERT_TRUE(FocusControl(criteria, 112));
        host_.ExpectMessageBox(Answer::kOk, "Search Criteria - Read Only", read_only);
        ASSERT_TRUE(Click(criteria, 109));
        EXPECT_EQ(criteria.IsDlgButtonChecked(109), 0);
        ASSERT_TRUE(Click(criteria, 1));
      });
      ASSERT_TRUE(Click(about, 112));
      ASSERT_TRUE(Click(about, 1));
    });
    ASSERT_TRUE(DoubleClickItem(dialog, 102, 0));
    ASSERT_TRUE(Click(dialog, 2));
  });
  // One beep for each of the four read-only messages; a fifth would mean that the repeated click
  // on 104 had been answered too.
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>(4, Beep::kAsterisk)));
}

}  // namespace
}  // namespace vorn

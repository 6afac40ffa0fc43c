/*
 * Runs the general information, search criteria and About dialogs from their frame commands and
 * checks what reaches the document header and the modified flag. The fixture's Run queues a
 * script, sends the command and processes pending work, so that the assertions after it see the
 * finished result. Inside a script the dialog's own texts, focus and status line are checked. A
 * script whose OK is refused has to cancel the dialog itself.
 */
#include <gtest/gtest.h>

#include "editor/ui/frame/status_line.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

using testing::EditorUiFixture;

class GeneralDialogsTest : public EditorUiFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(StartOn("")); }
  // The dialog must be expected before the command that opens it. Pending work is processed before
  // returning, so callers can read the document and settings straight away.
  void Run(int command, const ResourceName& template_id, std::function<void(Dialog&)> script) {
    dialogs_.ExpectDialog(template_id, std::move(script));
    frame().Command(command);
    dialogs_.ProcessPending();
  }
};

TEST_F(GeneralDialogsTest, OkStoresTheEnvironmentFileFieldsCutToTheirWidths) {
  Run(frame_command::kKorFile, editor_dialog::kKorFile, [](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "General Information - Environment File");
    EXPECT_EQ(dialog.GetDlgItemText(103), "Demo");
    EXPECT_EQ(dialog.GetDlgItemText(115), "3.00");
    // Twenty letters are typed; the document ends up with the first 16, A to P.
    EXPECT_TRUE(TypeText(dialog, 103, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_TRUE(TypeText(dialog, 110, "MS-DOS"));
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  EXPECT_EQ(document().header.general.name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(document().header.general.environment_name, "MS-DOS");
  // This field was shown but not typed into, so OK writes back the same text.
  EXPECT_EQ(document().header.general.format_version, "3.00");
  EXPECT_TRUE(editor().settings.modified);
}

TEST_F(GeneralDialogsTest, OkMarksModifiedEvenWithoutAChangeAndCancelStoresNothing) {
  Run(frame_command::kDeveloper, editor_dialog::kDeveloper, [](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "General Information - Developer");
    EXPECT_TRUE(TypeText(dialog, 103, "Acme"));
    EXPECT_TRUE(PressKey(dialog, vk::kEscape));
  });
  // Escape dropped the typed name and left modified false, so the second run can show that OK
  // alone sets the flag.
  EXPECT_EQ(document().header.provider.company_name, "");
  EXPECT_FALSE(editor().settings.modified);
  Run(frame_command::kDeveloper, editor_dialog::kDeveloper, [](Dialog& dialog) { EXPECT_TRUE(Click(dialog, kIdOk)); });
  EXPECT_TRUE(editor().settings.modified);
}

struct FastPathCase {
  const char* name;
  std::string typed;
  std::string hint;  // empty: stored
};

class FastPathTest : public GeneralDialogsTest, public ::testing::WithParamInterface<FastPathCase> {};

TEST_P(FastPathTest, EveryElementOfTheFastPathIsTested) {
  const FastPathCase& c = GetParam();
  Run(frame_command::kSearchCriteria, editor_dialog::kSearchCriteria, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(112), "C:\\DOS");
    EXPECT_TRUE(TypeText(dialog, 112, c.typed));
    EXPECT_TRUE(Click(dialog, kIdOk));
    // A refused path keeps the dialog open with the focus back in the field, so the rest of the
    // script checks the hint and then cancels.
    if (c.hint.empty()) return;
    EXPECT_EQ(dialog.status_line()->text(), c.hint);
    EXPECT_EQ(dialog.focus_id(), 112);
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
  // An accepted path is stored exactly as typed, empty element included; a refused one leaves the
  // starting C:\DOS in place and the document unmodified.
  EXPECT_EQ(document().header.search.fast_path, c.hint.empty() ? c.typed : std::string("C:\\DOS"));
  EXPECT_EQ(editor().settings.modified, c.hint.empty());
}

// Elements are separated by semicolons. The bad element of RelativeDirectory comes second, which
// shows that testing does not stop at the first. DOS alone passes, but DOS\BIN holds a backslash
// without beginning with one.
INSTANTIATE_TEST_SUITE_P(
    Paths, FastPathTest,
    ::testing::Values(FastPathCase{"TwoDirectories", "C:\\DOS;C:\\WINDOWS", ""},
                      FastPathCase{"EmptyElement", "C:\\DOS;;C:\\WINDOWS", ""},
                      FastPathCase{"BareName", "DOS", ""},
                      FastPathCase{"RelativeDirectory", "C:\\DOS;DOS\\BIN",
                                   "ERROR: When specifying a path name, begin it with a backslash"},
                      FastPathCase{"TrailingBackslash", "C:\\DOS\\", "ERROR: Path name invalid (e.g. c:\\vorn\\vorn.ini)"}),
    [](const ::testing::TestParamInfo<FastPathCase>& info) { return std::string(info.param.name); });

TEST_F(GeneralDialogsTest, FastpathTickedWithoutAFastPathAsks) {
  // Shared by both runs up to the click on OK, which raises the question; what follows depends on
  // the answer.
  const auto script = [](Dialog& dialog) {
    EXPECT_TRUE(EditText(dialog, 112, ""));
    dialog.CheckDlgButton(102, 1);
    EXPECT_TRUE(Click(dialog, 109));
    EXPECT_TRUE(Click(dialog, kIdOk));
  };
  // The answer must be queued before Run, since the box appears while the script is clicking OK.
  // No returns to the open dialog and nothing is stored.
  host_.ExpectMessageBox(Answer::kNo, "", "no Fastpath is specified");
  Run(frame_command::kSearchCriteria, editor_dialog::kSearchCriteria, [&](Dialog& dialog) {
    script(dialog);
    EXPECT_FALSE(dialog.ended());
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
  EXPECT_EQ(document().header.search.fast_path, "C:\\DOS");
  // Yes accepts the empty path together with the ticked option, and the frame's message field then
  // shows nothing after the equals sign.
  host_.ExpectMessageBox(Answer::kYes, "", "no Fastpath is specified");
  Run(frame_command::kSearchCriteria, editor_dialog::kSearchCriteria, script);
  EXPECT_EQ(document().header.search.fast_path, "");
  EXPECT_EQ(document().header.search.fast_paths, 1);
  EXPECT_EQ(document().header.search.duplicate_search, 0);
  EXPECT_EQ(StatusField(status_field::kMessage), "Fastpath= ");
}

TEST_F(GeneralDialogsTest, AboutShowsTheEditorAndOnlyCloses) {
  Run(3023, editor_dialog::kAbout, [](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "About - VORN PRO Editor");
    EXPECT_EQ(dialog.GetDlgItemText(102), "Version 2.00.02");
    EXPECT_EQ(dialog.item(103).image(), "ABOUT");
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  // Unlike the developer dialog, where OK marks the document modified even without a change, OK
  // here leaves the flag alone.
  EXPECT_FALSE(editor().settings.modified);
}

}  // namespace
}  // namespace vorn

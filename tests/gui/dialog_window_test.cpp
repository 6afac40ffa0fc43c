/*
 * Checks that a Qt window and the dialog behind it agree in both directions. What the program sets
 * on the dialog or its controls must show on the widgets without notifying the procedure, while
 * what the user does on a widget must go to the dialog, whose procedure is told and whose state
 * the widget then shows. The recording procedure logs the notifications as text, so the tests can
 * compare their exact order. Most tests begin with Open, which shows the sample dialog modeless
 * and clears that log; modal runs are steered by a script registered beforehand.
 */
#include "dialogs/qt/dialog_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "dialogs/user_input.h"
#include "gui_fixture.h"

namespace vorn {
namespace {

namespace sample = testing::sample;
using testing::RecordingProcedure;
using Log = std::vector<std::string>;

class DialogWindowTest : public testing::GuiFixture {
 protected:
  // Showing the window causes notifications of its own. The pending events are processed first and
  // the log is emptied after that, so a test's log starts with its own actions.
  Dialog& Open() {
    Dialog* dialog = dialogs_.ShowModeless(100, procedure_, nullptr, Placement::kWindow);
    EXPECT_NE(dialog, nullptr);
    window_ = dialogs_.WindowOf(*dialog);
    EXPECT_NE(window_, nullptr);
    QApplication::processEvents();
    procedure_.TakeLog();
    return *dialog;
  }
  // The cast gives null both for an id without a widget and for a widget of another kind, so
  // either one is reported with the control's id.
  template <typename Widget>
  Widget* WidgetOf(int id) {
    auto* widget = dynamic_cast<Widget*>(window_->WidgetOf(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  RecordingProcedure procedure_;
  // Set by Open and null before it; a test that shows its dialog in another way must ask for the
  // window itself.
  DialogWindow* window_ = nullptr;
};

// Every control of the template is its kind of widget, at its place inside the window.
TEST_F(DialogWindowTest, RendersEveryControlAtItsPlace) {
  Dialog& dialog = Open();
  struct Case {
    int id;
    const char* widget_class;
  };
  const Case cases[] = {
      {sample::kName, "QLineEdit"},       {sample::kCount, "QLineEdit"},
      {sample::kRatio, "QLineEdit"},      {sample::kVersions, "QCheckBox"},
      {sample::kChanges, "QCheckBox"},    {sample::kSchedule, "QGroupBox"},
      {sample::kDaily, "QRadioButton"},   {sample::kWeekly, "QRadioButton"},
      {sample::kFiles, "QListWidget"},    {sample::kRules, "QListWidget"},
      {sample::kLevel, "QComboBox"},      {sample::kTable, "QListWidget"},
      {sample::kLight, "QLabel"},         {sample::kPanel, "QFrame"},
      {sample::kShade, "QFrame"},         {sample::kCentred, "QLabel"},
      {sample::kRight, "QLabel"},         {sample::kIcon, "QLabel"},
      {sample::kScroll, "QScrollBar"},    {sample::kNotes, "QLineEdit"},
      {sample::kStatus, "QLabel"},        {kIdOk, "QPushButton"},
      {kIdCancel, "QPushButton"},         {sample::kDetails, "QPushButton"},
  };
  // The client area starts at 0,0 and the dialog's rectangles are measured from there, so they can
  // be compared with widget positions directly.
  const QRect client = window_->client()->rect();
  EXPECT_EQ(client.size(), QSize(dialog.client_size().width, dialog.client_size().height));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QWidget* widget = window_->WidgetOf(c.id);
    ASSERT_NE(widget, nullptr);
    // The name must match exactly: a subclass that declares its own Q_OBJECT would report its own
    // name and fail here.
    EXPECT_STREQ(widget->metaObject()->className(), c.widget_class);
    EXPECT_TRUE(client.contains(widget->geometry())) << "outside the window";
    const Rect rect = dialog.item(c.id).rect();
    // Position and width must match the control's rectangle; the height is not compared.
    EXPECT_EQ(widget->pos(), QPoint(rect.x, rect.y));
    EXPECT_EQ(widget->width(), rect.width);
  }
  // the first text has no id of its own but is there too, its mnemonic leading to the edit
  const QList<QLabel*> labels = window_->client()->findChildren<QLabel*>();
  // Without an id this label cannot be reached through WidgetOf, so it is looked up by its text,
  // ampersand included.
  const auto name_label = std::find_if(labels.begin(), labels.end(),
                                       [](QLabel* label) { return label->text() == "&Name:"; });
  ASSERT_NE(name_label, labels.end());
  EXPECT_EQ((*name_label)->buddy(), window_->WidgetOf(sample::kName));
  EXPECT_FALSE(WidgetOf<QPushButton>(sample::kDetails)->isEnabled());
  EXPECT_TRUE(WidgetOf<QPushButton>(kIdOk)->isDefault());
  EXPECT_TRUE(WidgetOf<QLineEdit>(sample::kNotes)->isReadOnly());
  EXPECT_EQ(WidgetOf<QCheckBox>(sample::kVersions)->text(), "Check &versions");
  // The mask leaves out the vertical flags, which the alignment value holds as well.
  EXPECT_EQ(WidgetOf<QLabel>(sample::kCentred)->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(window_->windowTitle(), "Sample");
}

TEST_F(DialogWindowTest, TheMenuBarShowsTheMenuAndFollowsIt) {
  Dialog& dialog = Open();
  auto* bar = window_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  QMenu* file = bar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->actions()[0]->text(), "&Open...\tCtrl+O");
  EXPECT_FALSE(file->actions()[1]->isEnabled());  // grayed
  file->actions()[0]->trigger();
  dialog.menu()->EnableMenuItem(1002, true);
  // The menu is fetched again after the change, so the test does not depend on the old menu or its
  // actions being kept.
  file = bar->actions()[0]->menu();
  EXPECT_TRUE(file->actions()[1]->isEnabled());
  file->actions()[1]->trigger();
  EXPECT_EQ(procedure_.log, (Log{"command 1001", "command 1002"}));
}

// What the program sets shows on the widgets.
TEST_F(DialogWindowTest, ProgramChangesReachTheWidgets) {
  Dialog& dialog = Open();
  dialog.SetDlgItemText(sample::kName, "Alice");
  dialog.CheckDlgButton(sample::kVersions, 1);
  // The first two ids give the range of the group and the third the button to check, so Daily ends
  // up unchecked.
  dialog.CheckRadioButton(sample::kDaily, sample::kWeekly, sample::kWeekly);
  dialog.item(sample::kDetails).Enable(true);
  dialog.item(sample::kNotes).Show(false);
  Control& files = dialog.item(sample::kFiles);
  for (const char* row : {"OK\tC:\\CONFIG.SYS", "Error\tC:\\AUTOEXEC.BAT", "x"}) files.AddString(row);
  // Rows count from 0: 1 selects the second file, and 2 in the combo box below selects "Error".
  files.SetCurSel(1);
  Control& level = dialog.item(sample::kLevel);
  for (const char* row : {"OK", "Warning", "Error"}) level.AddString(row);
  level.SetCurSel(2);
  // A display string of this form puts a picture on the label, so the test looks for a pixmap and
  // not for text.
  dialog.SetDisplayString(sample::kLight, "@BITMAP(grnlite)");
  dialog.item(sample::kName).SetRect(Rect{10, 10, 60, 20});
  dialog.SetCaption("Renamed");

  EXPECT_EQ(WidgetOf<QLineEdit>(sample::kName)->text(), "Alice");
  EXPECT_EQ(WidgetOf<QLineEdit>(sample::kName)->geometry(), QRect(10, 10, 60, 20));
  EXPECT_TRUE(WidgetOf<QCheckBox>(sample::kVersions)->isChecked());
  EXPECT_FALSE(WidgetOf<QRadioButton>(sample::kDaily)->isChecked());
  EXPECT_TRUE(WidgetOf<QRadioButton>(sample::kWeekly)->isChecked());
  EXPECT_TRUE(WidgetOf<QPushButton>(sample::kDetails)->isEnabled());
  EXPECT_FALSE(WidgetOf<QLineEdit>(sample::kNotes)->isVisible());
  auto* list = WidgetOf<QListWidget>(sample::kFiles);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "OK\tC:\\CONFIG.SYS");
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(WidgetOf<QComboBox>(sample::kLevel)->currentText(), "Error");
  EXPECT_FALSE(WidgetOf<QLabel>(sample::kLight)->pixmap().isNull());
  EXPECT_EQ(window_->windowTitle(), "Renamed");
  EXPECT_TRUE(procedure_.log.empty());  // the program's changes notify nobody
}

// A list changed row by row, as a window fills or marks one, shows what the control holds after
// each change: the rows, the selection, and the top row.
TEST_F(DialogWindowTest, ListsFollowEachChangeOfARow) {
  Dialog& dialog = Open();
  // The same steps run on a list with single selection and on one with multiple selection, since
  // the two keep their selection in different ways.
  for (const int id : {sample::kFiles, sample::kRules}) {
    SCOPED_TRACE(id);
    Control& control = dialog.item(id);
    auto* list = WidgetOf<QListWidget>(id);
    const auto expect_in_step = [&](const char* step) {
      SCOPED_TRACE(step);
      // The counts must agree before the rows are read, or item(row) could be null. A failure
      // leaves only this lambda, and the test goes on with the next step.
      ASSERT_EQ(list->count(), control.GetCount());
      for (int row = 0; row < control.GetCount(); ++row) {
        EXPECT_EQ(list->item(row)->text().toStdString(), control.GetText(row)) << row;
        // With multiple selection each row is asked for its own mark; otherwise the one current
        // row decides.
        EXPECT_EQ(list->item(row)->isSelected(), control.IsMultipleSelection()
                                                     ? control.GetSel(row)
                                                     : row == control.GetCurSel())
            << row;
      }
    };
    for (int row = 0; row < 40; ++row) control.AddString("row " + std::to_string(row));
    expect_in_step("filled");
    if (control.IsMultipleSelection()) {
      control.SetSel(true, 5);
    } else {
      control.SetCurSel(5);
    }
    // The new row pushes the selected one down. The test fixes no index for the selection, only
    // that the widget and the control agree on it.
    control.InsertString(2, "inserted above the selection");
    expect_in_step("inserted");
    if (control.IsMultipleSelection()) {
      // Rows 10 to 19 are marked and 15 is taken out again, which leaves a gap that a widget
      // handling whole ranges would get wrong.
      for (int row = 10; row < 20; ++row) control.SetSel(true, row);
      control.SetSel(false, 15);
      expect_in_step("marked one by one");
    }
    control.DeleteString(0);
    // The count is taken after the first deletion: 41 rows have become 40, so this removes row 39,
    // the last one.
    control.DeleteString(control.GetCount() - 1);
    expect_in_step("deleted");
    // The append comes after the scrolling because adding a row must not move the list back to
    // another top row.
    control.SetTopIndex(20);
    control.AddString("appended below the top");
    expect_in_step("appended");
    // The view may put off its layout, so the events are processed before the scroll bar is read.
    // Its value counts rows, hence 20.
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), 20);
    // One row after a reset shows up old rows or selections that the widget failed to drop.
    control.ResetContent();
    control.AddString("alone");
    expect_in_step("refilled");
  }
}

// What the user does on the widgets reaches the dialog, and the dialog's answer shows.
TEST_F(DialogWindowTest, UserActionsReachTheDialogAndItsAnswerShows) {
  Dialog& dialog = Open();
  // Keeps the dialog going after a click, so that the controls can be used one after another.
  procedure_.end_on_click = false;
  WidgetOf<QCheckBox>(sample::kVersions)->click();
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kVersions), 1);
  WidgetOf<QRadioButton>(sample::kDaily)->click();
  WidgetOf<QRadioButton>(sample::kWeekly)->click();
  EXPECT_EQ(dialog.IsDlgButtonChecked(sample::kDaily), 0);
  EXPECT_FALSE(WidgetOf<QRadioButton>(sample::kDaily)->isChecked());  // the group is the dialog's

  Control& files = dialog.item(sample::kFiles);
  for (const char* row : {"a", "b", "c"}) files.AddString(row);
  WidgetOf<QListWidget>(sample::kFiles)->setCurrentRow(2);
  EXPECT_EQ(files.GetCurSel(), 2);

  Control& rules = dialog.item(sample::kRules);
  for (const char* row : {"a", "b", "c"}) rules.AddString(row);
  auto* rule_list = WidgetOf<QListWidget>(sample::kRules);
  // Two separate changes, so the log below holds "selection 110" twice, but "focus 110" only once.
  rule_list->item(0)->setSelected(true);
  rule_list->item(2)->setSelected(true);
  EXPECT_EQ(rules.GetSelItems(), (std::vector<int>{0, 2}));

  Control& level = dialog.item(sample::kLevel);
  for (const char* row : {"OK", "Warning", "Error"}) level.AddString(row);
  // Qt sends this signal when the user picks an entry and not when code sets the index, so the
  // test emits it itself.
  emit WidgetOf<QComboBox>(sample::kLevel)->activated(1);
  EXPECT_EQ(level.GetCurSel(), 1);
  EXPECT_EQ(level.text(), "Warning");

  WidgetOf<QPushButton>(kIdOk)->click();
  // Each control gets the focus before its own click or selection is reported. Filling the lists
  // with AddString leaves no trace in the log.
  EXPECT_EQ(procedure_.log,
            (Log{"focus 104", "clicked 104", "focus 106", "clicked 106", "focus 107", "clicked 107",
                 "focus 109", "selection 109", "focus 110", "selection 110", "selection 110",
                 "focus 111", "selection 111", "focus 1", "clicked 1"}));
}

// A check box the procedure keeps unchecked stays unchecked on the screen.
TEST_F(DialogWindowTest, AWidgetShowsWhatTheProcedureLeft) {
  struct Refusing : RecordingProcedure {
    void OnClicked(Dialog& dialog, int id) override {
      if (id == sample::kVersions) dialog.CheckDlgButton(id, 0);
    }
  } refusing;
  // Open is not used because it passes the recording procedure of the fixture, and this test needs
  // its own.
  Dialog* dialog = dialogs_.ShowModeless(100, refusing, nullptr, Placement::kWindow);
  ASSERT_NE(dialog, nullptr);
  DialogWindow* window = dialogs_.WindowOf(*dialog);
  auto* box = dynamic_cast<QCheckBox*>(window->WidgetOf(sample::kVersions));
  // Qt checks the box by itself on a click, before the procedure has had its say, so the widget
  // has to be set back afterwards.
  box->click();
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(dialog->IsDlgButtonChecked(sample::kVersions), 0);
  dialogs_.DestroyDialog(*dialog);  // before its procedure goes
}

TEST_F(DialogWindowTest, TypingGoesThroughTheDialogAndItsRules) {
  Dialog& dialog = Open();
  // With a limit of 4 the last letter is refused: typing "Alice" leaves "Alic".
  dialog.item(sample::kName).LimitText(4);
  WidgetOf<QLineEdit>(sample::kName)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(dialog.focus_id(), sample::kName);
  testing::TypeKeys("Alice");
  EXPECT_EQ(dialog.GetDlgItemText(sample::kName), "Alic");
  EXPECT_TRUE(dialog.item(sample::kName).GetModify());

  WidgetOf<QLineEdit>(sample::kCount)->setFocus();
  // The count takes digits only, so the x is dropped from the dialog's text and must not remain
  // visible in the widget either.
  testing::TypeKeys("4x2");
  EXPECT_EQ(dialog.GetDlgItemText(sample::kCount), "42");
  EXPECT_EQ(WidgetOf<QLineEdit>(sample::kCount)->text(), "42");
}

TEST_F(DialogWindowTest, TabEnterAndEscAreTheDialogs) {
  Dialog& dialog = Open();
  procedure_.end_on_click = false;
  WidgetOf<QLineEdit>(sample::kName)->setFocus();
  QApplication::processEvents();
  testing::PressKey(Qt::Key_Tab);
  EXPECT_EQ(dialog.focus_id(), sample::kCount);
  // The dialog's idea of the focus and Qt's must be the same control.
  EXPECT_EQ(QApplication::focusWidget(), window_->WidgetOf(sample::kCount));
  testing::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(dialog.focus_id(), sample::kName);
  // Drops the focus changes made by the Tab keys, so that only the two clicks are compared.
  procedure_.TakeLog();
  // The focus is in the name field, yet Enter clicks the default button, id 1, and Esc clicks
  // Cancel, id 2.
  testing::PressKey(Qt::Key_Return, Qt::NoModifier, "\r");
  testing::PressKey(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  EXPECT_EQ(procedure_.log, (Log{"clicked 1", "clicked 2"}));
}

TEST_F(DialogWindowTest, ClosingTheWindowAsksTheDialog) {
  Dialog& dialog = Open();
  procedure_.allow_close = false;
  window_->close();
  EXPECT_TRUE(window_->isVisible());
  procedure_.allow_close = true;
  window_->close();  // the procedure ends on Cancel: a modeless dialog stays until destroyed
  EXPECT_TRUE(dialog.ended());
  dialogs_.DestroyDialog(dialog);
  EXPECT_EQ(dialogs_.WindowOf(dialog), nullptr);
  // The first "system close" is the refused attempt. The second is let through and goes on to
  // "close" and the click on Cancel, and "destroy" comes from DestroyDialog.
  EXPECT_EQ(procedure_.log, (Log{"system close", "system close", "close", "clicked 2", "destroy"}));
}

TEST_F(DialogWindowTest, ModalDialogsRunUntilTheUserEndsThem) {
  // The script must be in place before RunModal, which returns only when the dialog has ended.
  testing::WhenModal([](QWidget& window) {
    auto* dialog_window = dynamic_cast<DialogWindow*>(&window);
    ASSERT_NE(dialog_window, nullptr);
    static_cast<QPushButton*>(dialog_window->WidgetOf(kIdOk))->click();
  });
  EXPECT_EQ(dialogs_.RunModal(200, procedure_, nullptr), kIdOk);
  Log log = procedure_.TakeLog();
  std::erase(log, "activate");  // when the window system activates it is its own affair
  EXPECT_EQ(log, (Log{"init", "focus 1", "clicked 1", "destroy"}));
  // A dialog that cannot be run gives -1, which differs from the id of a button.
  EXPECT_EQ(dialogs_.RunModal(404, procedure_, nullptr), -1);
}

TEST_F(DialogWindowTest, AnEndDuringInitialisationShowsNoWindow) {
  // The dialog ends before it is shown, and RunModal hands back the value given to End. No script
  // is registered here, so a window that did open would have nobody to close it.
  struct EndAtOnce : DialogProcedure {
    void OnInit(Dialog& dialog) override { dialog.End(7); }
  } procedure;
  EXPECT_EQ(dialogs_.RunModal(100, procedure, nullptr), 7);
}

TEST_F(DialogWindowTest, MinimisingIsReportedAndTheProgramCanRestore) {
  Dialog& dialog = Open();
  window_->showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(dialog.show_state(), ShowState::kMinimized);
  // The way back starts from the program and not from the user, and it is reported to the
  // procedure just as the minimising was.
  dialog.ShowWindow(ShowState::kNormal);
  QApplication::processEvents();
  EXPECT_FALSE(window_->isMinimized());
  EXPECT_EQ(procedure_.log, (Log{"resize minimized", "resize normal"}));
}

}  // namespace
}  // namespace vorn

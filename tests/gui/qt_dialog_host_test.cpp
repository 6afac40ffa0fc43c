/*
 * Runs the dialog host with real windows: text viewers, printing, the message loop, dialogs inside
 * and outside an MDI frame, window shots and fault reports. The modeless tests show dialogs from
 * the sample templates, look at the Qt widgets behind them through WindowOf, and destroy them
 * before ending. The order of that clean-up matters where a test has its own MdiFrame: the frame
 * is a local and dies before the fixture's dialogs_, so the dialogs are destroyed and
 * SetMdiFrame(nullptr) is called first.
 */
#include "dialogs/qt/qt_dialog_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/qt/mdi_frame.h"
#include "dialogs/qt/text_printing.h"
#include "dialogs/user_input.h"
#include "gui_fixture.h"

namespace vorn {
namespace {

using testing::RecordingProcedure;

class QtDialogHostTest : public testing::GuiFixture {
 protected:
  // As a member of the derived class it is destroyed before the fixture's dialogs_, so a dialog
  // that was given it should be gone by the end of the test.
  RecordingProcedure procedure_;
};

TEST_F(QtDialogHostTest, ViewersShowTheFileAndCloseOnRequest) {
  scratch_.Write("CHANGES.LOG", "line one\r\nline two\r\n");
  ViewerRequest request;
  request.path = "C:\\CHANGES.LOG";
  request.name = "VORN";
  request.title = "Changes found";
  // The last two numbers are width and height: the window must come out as 400 by 300.
  request.rect = Rect{80, 160, 400, 300};
  const int viewer = dialogs_.OpenViewer(request);
  auto* window = dynamic_cast<QPlainTextEdit*>(dialogs_.ViewerWindow(viewer));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Changes found");
  EXPECT_EQ(window->toPlainText(), "line one\nline two\n");
  EXPECT_TRUE(window->isReadOnly());
  EXPECT_EQ(window->size(), QSize(400, 300));

  // A file that is not there still gets a viewer; its text names the path instead of showing
  // contents.
  request.path = "C:\\NOT_THERE.LOG";
  const int missing = dialogs_.OpenViewer(request);
  auto* empty = dynamic_cast<QPlainTextEdit*>(dialogs_.ViewerWindow(missing));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->toPlainText().contains("C:\\NOT_THERE.LOG")) << empty->toPlainText().toStdString();

  dialogs_.CloseViewer(viewer);
  EXPECT_FALSE(dialogs_.IsViewerOpen(viewer));
  // Closing from the window's side must end the viewer just as CloseViewer does, so IsViewerOpen
  // has to notice both ways.
  empty->close();  // the user closes the other one
  EXPECT_FALSE(dialogs_.IsViewerOpen(missing));
}

TEST_F(QtDialogHostTest, PrintingWritesTitledPages) {
  scratch_.Write("V.LOG", "first\tcolumn\r\nsecond\r\n");
  std::optional<PrintJob> job = PreparePrintJob(host_, machine_, "C:\\V.LOG", "V.LOG");
  ASSERT_TRUE(job);
  QPrinter& printer = dialogs_.printer();
  // PDF output needs no real printer and leaves a file whose size can be checked.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::filesystem::path pdf = scratch_ / "out.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  EXPECT_EQ(PrintTextJob(printer, *job), 1);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);

  // The short text gave 1; 500 more lines do not fit on one page, so the result must rise above 1.
  for (int i = 0; i < 500; ++i) job->document.lines.push_back("more");
  EXPECT_GT(PrintTextJob(printer, *job), 1);
}

TEST_F(QtDialogHostTest, PostedTasksAndIdleRunInTheEventLoop) {
  std::vector<std::string> log;
  int idle = 0;
  dialogs_.Post([&] { log.push_back("posted"); });
  // The handler asks to be called again by returning true. Calls one and two return true; the
  // third calls Quit(5) and returns false, which gives the log posted, idle, idle, idle and the
  // loop's result 5.
  dialogs_.SetIdleHandler([&] {
    log.push_back("idle");
    if (++idle == 3) dialogs_.Quit(5);
    return idle < 3;
  });
  // Posting and setting the handler run nothing by themselves; the work waits for RunMessageLoop.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dialogs_.RunMessageLoop(), 5);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "posted");
  EXPECT_EQ(log[3], "idle");
  // The handler holds references to log and idle, so it is removed before those locals go away.
  dialogs_.SetIdleHandler(nullptr);
}

TEST_F(QtDialogHostTest, ModelessDialogsGoIntoTheMdiFrame) {
  MdiFrame frame(machine_);
  dialogs_.SetMdiFrame(&frame);
  frame.resize(800, 600);
  frame.show();
  Dialog* child = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kMdiChild);
  Dialog* bar = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kBarTop);
  ASSERT_NE(child, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(frame.ChildWindows().size(), 1u);
  EXPECT_EQ(&frame.ChildWindows()[0]->dialog(), child);
  // A bar is as high as its dialog's client area, with nothing added for a title bar.
  EXPECT_EQ(dialogs_.WindowOf(*bar)->height(), bar->client_size().height);

  Menu menu({MenuItem{"&Window"}});
  menu.items()[0].is_popup = true;
  menu.items()[0].items.push_back(MenuItem{"&Tile", 1014});
  std::vector<int> commands;
  frame.SetMenu(&menu, -1, [&](int command) { commands.push_back(command); });
  // Triggering the QAction goes the way a user's click would, and the item's number 1014 must
  // reach the handler.
  frame.menuBar()->actions()[0]->menu()->actions()[0]->trigger();
  EXPECT_EQ(commands, (std::vector<int>{1014}));

  dialogs_.DestroyDialog(*child);
  // No event loop is running here, so a window handed to deleteLater would linger. This delivers
  // the pending deletions before the child list is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.ChildWindows().empty());
  dialogs_.DestroyDialog(*bar);
  dialogs_.SetMdiFrame(nullptr);
}

TEST_F(QtDialogHostTest, ShotsOfEveryWindowShownGoToTheShotDirectory) {
  const testing::ScratchDirectory shots;
  // Replaces any directory the fixture took from VORN_SHOTS, so the shots of this test land in its
  // own empty directory.
  dialogs_.SetShotDirectory(shots.path());
  Dialog* dialog = dialogs_.ShowModeless(100, procedure_, nullptr, Placement::kWindow);
  ASSERT_NE(dialog, nullptr);
  // The shot is already written when ShowModeless returns, and its name ends in the dialog's
  // number, 100.
  EXPECT_EQ(shots.Names(), (std::vector<std::string>{"001-100.png"}));
  QImage image(QString::fromStdString((shots / "001-100.png").string()));
  EXPECT_EQ(image.size(), dialogs_.WindowOf(*dialog)->size());
  dialogs_.DestroyDialog(*dialog);
}

TEST_F(QtDialogHostTest, AnUnknownControlClassCannotBeShownAndIsReported) {
  const std::array<EmbeddedFile, 1> files = {EmbeddedFile{
      "bad.rc", "1 DIALOG 0, 0, 40, 40\nBEGIN\n  CONTROL \"\", 5, \"pvSlider\", 0, 0, 0, 9, 9\nEND\n"}};
  // The script itself is accepted although the class is unknown; the fault comes up only when the
  // dialog is to be shown.
  std::string error;
  const std::optional<ResourceTemplates> bad = ResourceTemplates::FromScripts(files, error);
  ASSERT_TRUE(bad) << error;
  // A separate host is needed for the bad templates. It also gets its own fault handler, since the
  // fixture's would turn the expected report into a test failure.
  QtDialogHost dialogs(host_, machine_, *bad);
  std::vector<std::string> faults;
  dialogs.SetFaultHandler([&](const std::string& text) { faults.push_back(text); });
  EXPECT_EQ(dialogs.RunModal(1, procedure_, nullptr), -1);
  ASSERT_EQ(faults.size(), 1u);
  // The CONTROL statement stands on the third line of the script, after DIALOG and BEGIN, hence
  // bad.rc:3.
  EXPECT_EQ(faults[0], "bad.rc:3: control 5 of dialog 1 has the unknown class \"pvSlider\"");
  EXPECT_TRUE(procedure_.log.empty());
}

// The bottom bar's top edge, mapped into a child's client area, is where the MDI area ends;
// a resize reaches the handler with the bars already in their new places.
TEST_F(QtDialogHostTest, TheMdiFrameMapsPointsBetweenItsWindowsAndReportsResizes) {
  MdiFrame frame(machine_);
  dialogs_.SetMdiFrame(&frame);
  frame.resize(800, 600);
  frame.show();
  Dialog* child = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kMdiChild);
  Dialog* bar = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kBarBottom);
  Dialog* window = dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kWindow);
  ASSERT_TRUE(child && bar && window);
  QApplication::processEvents();
  const QWidget* client = dialogs_.WindowOf(*child)->client();
  const auto area_bottom = [&] { return frame.area().mapTo(&frame, QPoint(0, frame.area().height())).y(); };
  // Gives the bar's top left corner in the child's client coordinates. Mapping that through the
  // child's client widget to the frame makes it comparable with area_bottom.
  const auto bar_top = [&] { return frame.MapClientPoint(*bar, *child, Point{}); };

  ASSERT_TRUE(bar_top());
  EXPECT_EQ(client->mapTo(&frame, QPoint(0, bar_top()->y)).y(), area_bottom());
  EXPECT_EQ(frame.MapClientPoint(*child, *child, Point{3, 4}), (Point{3, 4}));
  // A dialog placed as a window of its own is not in the frame, so there is no point to give.
  EXPECT_EQ(frame.MapClientPoint(*window, *child, Point{}), std::nullopt);

  std::vector<bool> bar_in_place;
  frame.SetResizeHandler([&] {
    bar_in_place.push_back(client->mapTo(&frame, QPoint(0, bar_top()->y)).y() == area_bottom());
  });
  frame.resize(700, 300);
  QApplication::processEvents();
  // One entry means the resize was reported once, and true means the bar had already moved by
  // then.
  EXPECT_EQ(bar_in_place, (std::vector<bool>{true}));
  EXPECT_LT(area_bottom(), 300);

  frame.SetResizeHandler(nullptr);
  for (Dialog* dialog : {child, bar, window}) dialogs_.DestroyDialog(*dialog);
  dialogs_.SetMdiFrame(nullptr);
}

// Cascade: title bars in a staircase, the active child in front, and none past the area's
// edges, however large it was.
TEST_F(QtDialogHostTest, CascadedChildrenStayInsideTheMdiArea) {
  MdiFrame frame(machine_);
  dialogs_.SetMdiFrame(&frame);
  frame.resize(600, 400);
  frame.show();
  std::vector<Dialog*> children;
  for (int i = 0; i < 3; ++i) children.push_back(dialogs_.ShowModeless(200, procedure_, nullptr, Placement::kMdiChild));
  ASSERT_TRUE(children[0] && children[1] && children[2]);
  auto sub = [&](Dialog* child) { return qobject_cast<QMdiSubWindow*>(dialogs_.WindowOf(*child)->parentWidget()); };
  // Far larger than the 600 by 400 frame, so Cascade has to shrink this child to keep it inside.
  sub(children[1])->resize(2000, 2000);
  frame.ActivateChild(*children[0]);
  QApplication::processEvents();

  frame.Cascade();
  QApplication::processEvents();
  const QRect area = frame.area().viewport()->rect();
  std::vector<int> tops;
  for (Dialog* child : children) {
    EXPECT_TRUE(area.contains(sub(child)->geometry())) << sub(child)->geometry().height();
    tops.push_back(sub(child)->y());
  }
  // With a step of s, child 1 lies at 0, child 2 at s and child 0, the active one, at 2s. The
  // active child therefore comes last in the staircase, not first.
  EXPECT_EQ(tops[0], 2 * tops[2]);
  EXPECT_EQ(tops[1], 0);
  // StackingOrder lists windows from the bottom up, so the last one is in front.
  EXPECT_EQ(frame.area().subWindowList(QMdiArea::StackingOrder).back(), sub(children[0]));
  EXPECT_EQ(frame.ActiveChild(), children[0]);

  for (Dialog* child : children) dialogs_.DestroyDialog(*child);
  dialogs_.SetMdiFrame(nullptr);
}

}  // namespace
}  // namespace vorn

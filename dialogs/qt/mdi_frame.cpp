/*
 * Joins dialog bars, an MDI area and a menu into one main window and passes the user's actions to
 * the handlers set by the program. ShowMenu rebuilds the whole menu bar from the model when the
 * model changes, and with a window popup also when a child is added or the activation moves, so
 * the list of children stays current. No list of children is kept: they are found each time by
 * walking the area's subwindows and casting their widgets to DialogWindow. Dialogs already
 * destroyed may still have a window there for a while, so most lookups test for that. Child
 * activation goes through the area's signal to ActivateWindow.
 */
#include "dialogs/qt/mdi_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "dialogs/qt/dialog_window.h"
#include "dialogs/accelerator_table.h"
#include "dialogs/qt/menu_bar.h"
#include "dialogs/qt/qt_keys.h"
#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"
#include "platform/machine.h"

namespace vorn {

MdiFrame::MdiFrame(Machine& machine)
    : machine_(machine), area_(new QMdiArea), top_bars_(new QVBoxLayout), bottom_bars_(new QVBoxLayout) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QVBoxLayout* bars : {top_bars_, bottom_bars_}) {
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
  }
  layout->addLayout(top_bars_);
  // The stretch of 1 gives the area all the height that the bars leave over.
  layout->addWidget(area_, 1);
  layout->addLayout(bottom_bars_);
  setCentralWidget(central);
  QObject::connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // Comes before the null test, so the check mark in the window list also goes when no child is
    // active any more.
    if (window_popup_ >= 0) ShowMenu();
    if (sub == nullptr) return;
    if (auto* window = dynamic_cast<DialogWindow*>(sub->widget());
        window != nullptr && !window->dialog().destroyed()) {
      ActivateWindow(window->dialog());
    }
  });
}

MdiFrame::~MdiFrame() {
  // The area reports its children's going while the widgets are taken down, when this object
  // is no longer a frame.
  QObject::disconnect(area_, nullptr, this, nullptr);
}

void MdiFrame::SetTitle(const std::string& title) { setWindowTitle(ToQString(title)); }

std::string MdiFrame::title() const { return FromQString(windowTitle()); }

// The menu is not owned: it must live until another one, or nullptr, is set here. window_popup
// counts the entries of the bar from 0, without top-level separators, since FillMenuBar leaves
// those out; a negative value means no list of windows.
void MdiFrame::SetMenu(Menu* menu, int window_popup, std::function<void(int)> on_command) {
  // The old menu would otherwise go on redrawing this frame when it changes.
  if (menu_ != nullptr) menu_->SetChangeHandler(nullptr);
  menu_ = menu;
  window_popup_ = window_popup;
  on_command_ = std::move(on_command);
  if (menu_ != nullptr) menu_->SetChangeHandler([this] { ShowMenu(); });
  ShowMenu();
}

// Throws the bar away and fills it again, then appends the open children to the window popup. An
// index that is out of range, or that names an entry without a popup, gives a menu without the
// list.
void MdiFrame::ShowMenu() {
  menuBar()->clear();
  if (menu_ == nullptr) return;
  FillMenuBar(*menuBar(), *menu_, on_command_);
  for (QAction* top : menuBar()->actions()) {
    if (top->menu() != nullptr) WatchPrompts(*top->menu());
  }
  const QList<QAction*> popups = menuBar()->actions();
  if (window_popup_ < 0 || window_popup_ >= popups.size() || popups[window_popup_]->menu() == nullptr) return;
  QMenu* popup = popups[window_popup_]->menu();
  const std::vector<DialogWindow*> children = ChildWindows();
  if (!children.empty()) popup->addSeparator();
  const DialogWindow* active = ActiveChildWindow();
  int number = 0;
  for (DialogWindow* child : children) {
    // Gives "&1 Title" for the first child, so the digit is the entry's mnemonic.
    QAction* action = popup->addAction(QStringLiteral("&%1 %2").arg(++number).arg(child->windowTitle()));
    action->setCheckable(true);
    action->setChecked(child == active);
    // The entry can outlast its child. The pointer turns null once the widget is deleted, and the
    // test of destroyed() covers a window that is still waiting for its deletion.
    QPointer<DialogWindow> target = child;
    QObject::connect(action, &QAction::triggered, this, [this, target] {
      if (target && !target->dialog().destroyed()) ActivateChild(target->dialog());
    });
  }
}

// Reports the command of the entry under the pointer or the keyboard to the prompt handler, 0
// meaning no prompt. It goes down into the popups, so it must run again after each rebuild of the
// menu.
void MdiFrame::WatchPrompts(QMenu& menu) {
  QObject::connect(&menu, &QMenu::hovered, this, [this](QAction* action) {
    // Entries of the window list carry no data, and toInt of an empty value is 0, so they show no
    // prompt either.
    if (on_prompt_) on_prompt_(action->menu() != nullptr ? 0 : action->data().toInt());
  });
  QObject::connect(&menu, &QMenu::aboutToHide, this, [this] {
    if (on_prompt_) on_prompt_(0);
  });
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) WatchPrompts(*action->menu());
  }
}

void MdiFrame::SetDropHandler(std::function<void(const std::vector<std::string>&)> on_drop) {
  on_drop_ = std::move(on_drop);
  // Drops are accepted only while there is a handler; an empty function turns them off again.
  setAcceptDrops(static_cast<bool>(on_drop_));
}

void MdiFrame::Show(ShowState state) {
  switch (state) {
    case ShowState::kMinimized:
      showMinimized();
      return;
    case ShowState::kMaximized:
      showMaximized();
      return;
    case ShowState::kNormal:
      show();
      return;
  }
}

void MdiFrame::Raise() {
  // show() alone would leave a minimised window minimised.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // Where the window system does not let the frame come to the front, this still draws the user's
  // attention to it.
  QApplication::alert(this);
}

void MdiFrame::AddChild(DialogWindow* window) {
  QMdiSubWindow* sub = area_->addSubWindow(window);
  // The area makes subwindows that delete themselves on closing. Here the window must stay until
  // the dialog host retires it along with its dialog.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->adjustSize();
  if (window_popup_ >= 0) ShowMenu();
}

void MdiFrame::AddBar(DialogWindow* window, bool top) {
  // The bar keeps the height of its dialog while the layout stretches it to the frame's width.
  window->setFixedHeight(window->dialog().client_size().height);
  (top ? top_bars_ : bottom_bars_)->addWidget(window);
}

// Can still give a window whose dialog is destroyed; ActiveChild makes that test.
DialogWindow* MdiFrame::ActiveChildWindow() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  return sub == nullptr ? nullptr : dynamic_cast<DialogWindow*>(sub->widget());
}

std::vector<DialogWindow*> MdiFrame::ChildWindows() const {
  std::vector<DialogWindow*> children;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    auto* window = dynamic_cast<DialogWindow*>(sub->widget());
    if (window != nullptr && !window->dialog().destroyed()) children.push_back(window);
  }
  return children;
}

std::vector<Dialog*> MdiFrame::Children() const {
  std::vector<Dialog*> children;
  for (DialogWindow* window : ChildWindows()) children.push_back(&window->dialog());
  return children;
}

Dialog* MdiFrame::ActiveChild() const {
  DialogWindow* window = ActiveChildWindow();
  return window == nullptr || window->dialog().destroyed() ? nullptr : &window->dialog();
}

void MdiFrame::ActivateChild(Dialog& child) {
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    auto* window = dynamic_cast<DialogWindow*>(sub->widget());
    if (window == nullptr || &window->dialog() != &child) continue;
    // Setting the subwindow that is already active changes nothing and sends no signal, so the
    // dialog is told directly. Otherwise the handler connected in the constructor tells it.
    if (area_->activeSubWindow() == sub) {
      ActivateWindow(child);
    } else {
      area_->setActiveSubWindow(sub);
    }
    return;
  }
}

// Goes through the frame's coordinates. With the source's client area at (10, 60) and the target's
// at (200, 100), the point (5, 5) is (15, 65) in the frame and (-185, -35) in the target. Without
// a live window in the frame for both dialogs there is no answer.
std::optional<Point> MdiFrame::MapClientPoint(const Dialog& from, const Dialog& to, Point point) const {
  const DialogWindow* source = WindowOf(from);
  const DialogWindow* target = WindowOf(to);
  if (source == nullptr || target == nullptr) return std::nullopt;
  const QPoint mapped = target->client()->mapFrom(this, source->client()->mapTo(this, QPoint(point.x, point.y)));
  return Point{mapped.x(), mapped.y()};
}

DialogWindow* MdiFrame::WindowOf(const Dialog& dialog) const {
  // The search goes through all levels, so it reaches the bars in the layout as well as the
  // dialogs inside subwindows.
  for (QWidget* widget : findChildren<QWidget*>()) {
    auto* window = dynamic_cast<DialogWindow*>(widget);
    if (window != nullptr && &window->dialog() == &dialog && !dialog.destroyed()) return window;
  }
  return nullptr;
}

std::vector<QMdiSubWindow*> MdiFrame::ShownSubWindows() const {
  std::vector<QMdiSubWindow*> shown;
  for (DialogWindow* child : ChildWindows()) {
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (sub != nullptr && !sub->isMinimized()) shown.push_back(sub);
  }
  return shown;
}

void MdiFrame::Cascade() {
  // A staircase of title bars, the active child in front; every child as large as the area
  // leaves it below the staircase, so that none reaches past the area's edges.
  std::vector<QMdiSubWindow*> shown = ShownSubWindows();
  if (shown.empty()) return;
  QMdiSubWindow* active = area_->activeSubWindow();
  // Moves the active child to the end and keeps the order of the others: A, B, C with A active
  // becomes B, C, A. Each window is raised in turn below, so the last one ends up in front.
  if (const auto it = std::find(shown.begin(), shown.end(), active); it != shown.end()) {
    std::rotate(it, it + 1, shown.end());
  }
  const QRect area = area_->viewport()->rect();
  const int step = shown.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, shown.front());
  const int staircase = step * static_cast<int>(shown.size() - 1);
  // Three children in an 800x600 area with 24-pixel title bars make a staircase of 48, so each is
  // 752x552 and the last one ends exactly at the area's corner. In a small area the lower limits
  // of four by two title bar heights win over staying inside the edges.
  const QSize size(std::max(area.width() - staircase, step * 4), std::max(area.height() - staircase, step * 2));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A maximised child fills the area, so it is restored before it gets a place of its own.
    if (shown[i]->isMaximized()) shown[i]->showNormal();
    const int offset = step * static_cast<int>(i);
    shown[i]->setGeometry(QRect(QPoint(offset, offset), size));
    shown[i]->raise();
  }
}

void MdiFrame::Tile() {
  // Side by side: each child the area's full height and an equal share of its width.
  const std::vector<QMdiSubWindow*> shown = ShownSubWindows();
  if (shown.empty()) return;
  const QRect area = area_->viewport()->rect();
  // The division rounds down: three children in 800 pixels get 266 each, and 2 pixels stay free on
  // the right.
  const int width = area.width() / static_cast<int>(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]->isMaximized()) shown[i]->showNormal();
    shown[i]->setGeometry(static_cast<int>(i) * width, 0, width, area.height());
  }
}

// Lines the minimised children up along the bottom edge from the left, each starting where the one
// before ends. The row does not wrap.
void MdiFrame::ArrangeIcons() {
  int x = 0;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    sub->move(x, area_->viewport()->height() - sub->height());
    x += sub->width();
  }
}

void MdiFrame::closeEvent(QCloseEvent* event) {
  // A handler that answers false keeps the frame open; without a handler the frame closes.
  if (on_close_ && !on_close_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// A key the focused widget does not use is passed up to its parents and so arrives here. A key
// found in the accelerator table becomes a command and goes no further.
void MdiFrame::keyPressEvent(QKeyEvent* event) {
  if (accelerators_ != nullptr && on_key_command_) {
    if (const std::optional<int> command = accelerators_->Translate(StrokeOf(*event, KeyPhase::kDown))) {
      on_key_command_(*command);
      return;
    }
  }
  QMainWindow::keyPressEvent(event);
}

void MdiFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The base class goes first, so the handler runs after the frame has dealt with its new size.
  if (on_resize_) on_resize_();
}

void MdiFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers a drop only where the drag was accepted on entering.
  if (on_drop_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MdiFrame::dropEvent(QDropEvent* event) {
  if (!on_drop_) return;
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    std::string error;
    if (std::optional<std::string> dos = machine_.ToDos(url.toLocalFile().toStdString(), error)) {
      paths.push_back(std::move(*dos));
    }
  }
  event->acceptProposedAction();
  // Called even if no dropped file has a DOS path, so the handler must cope with an empty list.
  on_drop_(paths);
}

}  // namespace vorn

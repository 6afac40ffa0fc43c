#include "dialogs/qt/mdi_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>

#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/menu_bar.h"
#include "dialogs/user_input.h"

namespace vorn {

MdiFrame::MdiFrame()
    : area_(new QMdiArea), top_bars_(new QVBoxLayout), bottom_bars_(new QVBoxLayout) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QVBoxLayout* bars : {top_bars_, bottom_bars_}) {
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
  }
  layout->addLayout(top_bars_);
  layout->addWidget(area_, 1);
  layout->addLayout(bottom_bars_);
  setCentralWidget(central);
  QObject::connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
    if (sub == nullptr) return;
    if (auto* window = dynamic_cast<DialogWindow*>(sub->widget());
        window != nullptr && !window->dialog().destroyed()) {
      ActivateWindow(window->dialog());
    }
  });
}

void MdiFrame::SetMenu(Menu* menu, std::function<void(int)> on_command) {
  if (menu_ != nullptr) menu_->SetChangeHandler(nullptr);
  menu_ = menu;
  on_command_ = std::move(on_command);
  menuBar()->clear();
  if (menu_ == nullptr) return;
  const auto show = [this] { FillMenuBar(*menuBar(), *menu_, on_command_); };
  menu_->SetChangeHandler(show);
  show();
}

void MdiFrame::SetDropHandler(
    std::function<void(const std::vector<std::filesystem::path>&)> on_drop) {
  on_drop_ = std::move(on_drop);
  setAcceptDrops(static_cast<bool>(on_drop_));
}

void MdiFrame::AddChild(DialogWindow* window) {
  QMdiSubWindow* sub = area_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
}

void MdiFrame::AddBar(DialogWindow* window, bool top) {
  window->setFixedHeight(window->dialog().client_size().height);
  (top ? top_bars_ : bottom_bars_)->addWidget(window);
}

DialogWindow* MdiFrame::ActiveChild() const {
  QMdiSubWindow* sub = area_->activeSubWindow();
  return sub == nullptr ? nullptr : dynamic_cast<DialogWindow*>(sub->widget());
}

std::vector<DialogWindow*> MdiFrame::Children() const {
  std::vector<DialogWindow*> children;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (auto* window = dynamic_cast<DialogWindow*>(sub->widget())) children.push_back(window);
  }
  return children;
}

void MdiFrame::ArrangeIcons() {
  int x = 0;
  for (QMdiSubWindow* sub : area_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    sub->move(x, area_->viewport()->height() - sub->height());
    x += sub->width();
  }
}

void MdiFrame::closeEvent(QCloseEvent* event) {
  if (on_close_ && !on_close_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void MdiFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (on_drop_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MdiFrame::dropEvent(QDropEvent* event) {
  if (!on_drop_) return;
  std::vector<std::filesystem::path> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toStdString());
  }
  event->acceptProposedAction();
  on_drop_(paths);
}

}  // namespace vorn

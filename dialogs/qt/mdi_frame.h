#pragma once
// The frame of a multiple-document program: a menu bar, dialog bars along the top and the
// bottom, and the MDI area between them, where modeless dialogs placed as MDI children live.
//
// The frame is not a dialog: its menu reports commands to on_command, closing it asks
// on_close (false keeps it open), dropped files go to on_drop as host paths. Activating a
// child reports OnActivate to its dialog.
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <vector>

#include "dialogs/menu.h"

namespace vorn {

class DialogWindow;

class MdiFrame : public QMainWindow {
 public:
  MdiFrame();

  QMdiArea& area() { return *area_; }
  // The menu shown on the bar (a child's menu replaces the frame's while it is active); it
  // is shown again whenever it changes.
  void SetMenu(Menu* menu, std::function<void(int)> on_command);
  void SetCloseHandler(std::function<bool()> on_close) { on_close_ = std::move(on_close); }
  void SetDropHandler(std::function<void(const std::vector<std::filesystem::path>&)> on_drop);

  void AddChild(DialogWindow* window);
  void AddBar(DialogWindow* window, bool top);
  DialogWindow* ActiveChild() const;
  std::vector<DialogWindow*> Children() const;
  void Cascade() { area_->cascadeSubWindows(); }
  void Tile() { area_->tileSubWindows(); }
  // Minimised children in a row along the bottom of the area.
  void ArrangeIcons();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QMdiArea* area_;
  QVBoxLayout* top_bars_;
  QVBoxLayout* bottom_bars_;
  Menu* menu_ = nullptr;
  std::function<void(int)> on_command_;
  std::function<bool()> on_close_;
  std::function<void(const std::vector<std::filesystem::path>&)> on_drop_;
};

}  // namespace vorn

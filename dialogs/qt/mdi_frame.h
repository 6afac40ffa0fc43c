#pragma once
// The frame of a multiple-document program with real windows: a menu bar, dialog bars along
// the top and the bottom, and the MDI area between them, where modeless dialogs placed as MDI
// children live (frame_window.h gives the contract).
//
// Dropped host files are turned into DOS paths of the machine; a file outside every drive is
// left out. The menu's window popup lists the open children, the active one checked;
// choosing one activates it.
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "dialogs/frame_window.h"
#include "dialogs/menu.h"

namespace vorn {

class DialogWindow;
class Machine;

class MdiFrame : public QMainWindow, public FrameWindow {
 public:
  explicit MdiFrame(Machine& machine);
  ~MdiFrame() override;

  QMdiArea& area() { return *area_; }
  void AddChild(DialogWindow* window);
  void AddBar(DialogWindow* window, bool top);
  DialogWindow* ActiveChildWindow() const;
  std::vector<DialogWindow*> ChildWindows() const;

  void SetTitle(const std::string& title) override;
  std::string title() const override;
  void SetMenu(Menu* menu, int window_popup, std::function<void(int)> on_command) override;
  const Menu* menu() const override { return menu_; }
  void SetPromptHandler(std::function<void(int)> on_prompt) override { on_prompt_ = std::move(on_prompt); }
  void SetCloseHandler(std::function<bool()> on_close) override { on_close_ = std::move(on_close); }
  void SetDropHandler(std::function<void(const std::vector<std::string>&)> on_drop) override;
  void SetAccelerators(const AcceleratorTable* table, std::function<void(int)> on_command) override {
    accelerators_ = table;
    on_key_command_ = std::move(on_command);
  }
  void SetResizeHandler(std::function<void()> on_resize) override { on_resize_ = std::move(on_resize); }
  void Show(ShowState state) override;
  void Raise() override;
  void Close() override { close(); }
  std::vector<Dialog*> Children() const override;
  Dialog* ActiveChild() const override;
  void ActivateChild(Dialog& child) override;
  std::optional<Point> MapClientPoint(const Dialog& from, const Dialog& to, Point point) const override;
  void Cascade() override;
  void Tile() override;
  void ArrangeIcons() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowMenu();
  void WatchPrompts(QMenu& menu);
  // The children that are not minimised, in the order they were opened.
  std::vector<QMdiSubWindow*> ShownSubWindows() const;
  // The live window of a child or a bar of this frame; nullptr for any other dialog.
  DialogWindow* WindowOf(const Dialog& dialog) const;

  Machine& machine_;
  QMdiArea* area_;
  QVBoxLayout* top_bars_;
  QVBoxLayout* bottom_bars_;
  Menu* menu_ = nullptr;
  int window_popup_ = -1;
  std::function<void(int)> on_command_;
  std::function<void(int)> on_prompt_;
  std::function<bool()> on_close_;
  std::function<void(const std::vector<std::string>&)> on_drop_;
  const AcceleratorTable* accelerators_ = nullptr;
  std::function<void(int)> on_key_command_;
  std::function<void()> on_resize_;
};

}  // namespace vorn

#pragma once
// The MDI frame of tests: it keeps the title, the menu and the handlers, and finds its
// children among the live kMdiChild dialogs of a headless host. Tests play the user with
// ChooseCommand (as from the bar; false for a command the menu lacks or grays), Drop and
// UserClose; whether the frame is still open, its show state and how often it was raised
// or arranged can be read back.
//
// Its geometry is a plain model: a client area (640 by 440 until Resize), the bars stacked
// along its top and its bottom in the order they were opened, each as high as its client
// area and as wide as the frame, and the MDI area between them, in which each child's client
// area lies where MoveChild put it (at the area's top left corner until then).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/accelerator_table.h"
#include "dialogs/frame_window.h"
#include "dialogs/menu.h"

namespace vorn {

class HeadlessDialogHost;

class HeadlessFrameWindow final : public FrameWindow {
 public:
  explicit HeadlessFrameWindow(HeadlessDialogHost& host) : host_(host) {}

  bool ChooseCommand(int command);
  // The user highlights an item of the menu (0: the menu closes).
  void Highlight(int command) {
    if (on_prompt_) on_prompt_(command);
  }
  // A key pressed while nothing inside the frame has the focus; true when the table gave a
  // command.
  bool PressKey(const KeyStroke& stroke);
  void Drop(const std::vector<std::string>& dos_paths);
  // The system Close; true when the frame closed.
  bool UserClose();
  // The user resizes the frame: its client area takes that size and the resize handler runs.
  void Resize(Size client);
  Size client_size() const { return client_size_; }
  // The user moves a child: its client area's top left corner to origin in the MDI area.
  void MoveChild(const Dialog& child, Point origin) { child_origins_[&child] = origin; }
  bool open() const { return open_; }
  ShowState show_state() const { return show_state_; }
  int raised() const { return raised_; }
  int window_popup() const { return window_popup_; }
  // "cascade", "tile", "arrange icons", in the order asked.
  const std::vector<std::string>& arrangements() const { return arrangements_; }

  void SetTitle(const std::string& title) override { title_ = title; }
  std::string title() const override { return title_; }
  void SetMenu(Menu* menu, int window_popup, std::function<void(int)> on_command) override;
  const Menu* menu() const override { return menu_; }
  void SetPromptHandler(std::function<void(int)> on_prompt) override { on_prompt_ = std::move(on_prompt); }
  void SetCloseHandler(std::function<bool()> on_close) override { on_close_ = std::move(on_close); }
  void SetDropHandler(std::function<void(const std::vector<std::string>&)> on_drop) override {
    on_drop_ = std::move(on_drop);
  }
  void SetAccelerators(const AcceleratorTable* table, std::function<void(int)> on_command) override {
    accelerators_ = table;
    on_key_command_ = std::move(on_command);
  }
  void SetResizeHandler(std::function<void()> on_resize) override { on_resize_ = std::move(on_resize); }
  void Show(ShowState state) override { show_state_ = state; }
  void Raise() override;
  void Close() override { UserClose(); }
  std::vector<Dialog*> Children() const override;
  Dialog* ActiveChild() const override;
  void ActivateChild(Dialog& child) override;
  std::optional<Point> MapClientPoint(const Dialog& from, const Dialog& to, Point point) const override;
  void Cascade() override { arrangements_.push_back("cascade"); }
  void Tile() override { arrangements_.push_back("tile"); }
  void ArrangeIcons() override { arrangements_.push_back("arrange icons"); }

 private:
  // The top left corner of a live child's or bar's client area in the frame's client area.
  std::optional<Point> OriginOf(const Dialog& window) const;

  HeadlessDialogHost& host_;
  std::string title_;
  Menu* menu_ = nullptr;
  int window_popup_ = -1;
  std::function<void(int)> on_command_;
  std::function<void(int)> on_prompt_;
  std::function<bool()> on_close_;
  const AcceleratorTable* accelerators_ = nullptr;
  std::function<void(int)> on_key_command_;
  std::function<void(const std::vector<std::string>&)> on_drop_;
  std::function<void()> on_resize_;
  Size client_size_{640, 440};
  std::map<const Dialog*, Point> child_origins_;
  ShowState show_state_ = ShowState::kNormal;
  bool open_ = true;
  int raised_ = 0;
  Dialog* active_ = nullptr;
  std::vector<std::string> arrangements_;
};

}  // namespace vorn

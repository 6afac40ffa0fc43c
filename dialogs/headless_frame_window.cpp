#include "dialogs/headless_frame_window.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "dialogs/headless_dialog_host.h"
#include "dialogs/user_input.h"

namespace vorn {

void HeadlessFrameWindow::SetMenu(Menu* menu, int window_popup,
                                  std::function<void(int)> on_command) {
  menu_ = menu;
  window_popup_ = window_popup;
  on_command_ = std::move(on_command);
}

bool HeadlessFrameWindow::ChooseCommand(int command) {
  if (!open_ || menu_ == nullptr || !menu_->IsCommandEnabled(command) || !on_command_) return false;
  on_command_(command);
  return true;
}

bool HeadlessFrameWindow::PressKey(const KeyStroke& stroke) {
  if (!open_ || accelerators_ == nullptr || !on_key_command_) return false;
  const std::optional<int> command = accelerators_->Translate(stroke);
  if (!command) return false;
  on_key_command_(*command);
  return true;
}

void HeadlessFrameWindow::Drop(const std::vector<std::string>& dos_paths) {
  if (open_ && on_drop_) on_drop_(dos_paths);
}

bool HeadlessFrameWindow::UserClose() {
  if (!open_) return false;
  if (on_close_ && !on_close_()) return false;
  open_ = false;
  return true;
}

void HeadlessFrameWindow::Raise() {
  if (show_state_ == ShowState::kMinimized) show_state_ = ShowState::kNormal;
  ++raised_;
}

std::vector<Dialog*> HeadlessFrameWindow::Children() const {
  std::vector<Dialog*> children;
  for (Dialog* dialog : host_.open_dialogs()) {
    if (dialog->placement() == Placement::kMdiChild && !dialog->destroyed()) children.push_back(dialog);
  }
  return children;
}

Dialog* HeadlessFrameWindow::ActiveChild() const {
  const std::vector<Dialog*> children = Children();
  return std::find(children.begin(), children.end(), active_) != children.end() ? active_ : nullptr;
}

void HeadlessFrameWindow::ActivateChild(Dialog& child) {
  active_ = &child;
  ActivateWindow(child);
}

}  // namespace vorn

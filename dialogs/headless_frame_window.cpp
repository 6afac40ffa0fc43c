/*
 * Plays an MDI frame by forwarding simulated user actions to the registered handlers and working
 * out window positions on demand. The frame owns no dialogs: children and bars are looked up each
 * time in the host's open dialogs, so a closed one drops out without notice. Once UserClose
 * succeeds, open_ stays false and commands, keys and drops are ignored.
 */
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
  // Key commands have a handler of their own, and the menu's grayed state is not consulted here.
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
  // The close handler may veto by returning false; without a handler the frame closes.
  if (on_close_ && !on_close_()) return false;
  open_ = false;
  return true;
}

void HeadlessFrameWindow::Resize(Size client) {
  // Stored before the handler runs, so a layout done there reads the new size.
  client_size_ = client;
  if (on_resize_) on_resize_();
}

std::optional<Point> HeadlessFrameWindow::MapClientPoint(const Dialog& from, const Dialog& to, Point point) const {
  const std::optional<Point> source = OriginOf(from);
  const std::optional<Point> target = OriginOf(to);
  if (!source || !target) return std::nullopt;
  // Goes through frame coordinates: with origins (0, 30) and (10, 50), point (5, 40) becomes (-5,
  // 20).
  return Point{point.x + source->x - target->x, point.y + source->y - target->y};
}

std::optional<Point> HeadlessFrameWindow::OriginOf(const Dialog& window) const {
  std::vector<Dialog*> open = host_.open_dialogs();
  std::erase_if(open, [](const Dialog* dialog) { return dialog->destroyed(); });
  if (std::find(open.begin(), open.end(), &window) == open.end()) return std::nullopt;
  int area_top = 0;
  for (const Dialog* dialog : open) {
    if (dialog->placement() != Placement::kBarTop) continue;
    if (dialog == &window) return Point{0, area_top};
    // After the loop this is the height of all top bars, which is where the MDI area begins.
    area_top += dialog->client_size().height;
  }
  // The first bar opened along the bottom is the uppermost.
  int area_bottom = client_size_.height;
  // Walks from the last opened bar upwards: with a height of 440 and two bars of 20, the last lies
  // at 420 and the first at 400.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if ((*it)->placement() != Placement::kBarBottom) continue;
    area_bottom -= (*it)->client_size().height;
    if (*it == &window) return Point{0, area_bottom};
  }
  // A live dialog that is neither bar nor child has no position in this model.
  if (window.placement() != Placement::kMdiChild) return std::nullopt;
  const auto moved = child_origins_.find(&window);
  const Point origin = moved == child_origins_.end() ? Point{} : moved->second;
  return Point{origin.x, area_top + origin.y};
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
  // active_ is compared by address and returned only while that dialog is a live child.
  return std::find(children.begin(), children.end(), active_) != children.end() ? active_ : nullptr;
}

void HeadlessFrameWindow::ActivateChild(Dialog& child) {
  active_ = &child;
  ActivateWindow(child);
}

}  // namespace vorn

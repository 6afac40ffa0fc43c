#pragma once
// The frame of a multiple-document program, as the program sees it: a title, the menu on its
// bar, the MDI children shown inside it (modeless dialogs placed as kMdiChild), and the
// user's requests to close it or to open dropped files.
//
// The frame is not a dialog. Its menu reports commands to the handler given with it; closing
// it (the system Close, or Close from the program) asks the close handler first, and a frame
// whose handler agrees is gone: the program ends its message loop. Dropped files arrive as
// DOS paths of the machine, in the order dropped; files outside every drive are left out.
// Activating a child reports OnActivate to its dialog, whoever activates it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_procedure.h"
#include "dialogs/geometry.h"

namespace vorn {

struct AcceleratorTable;
class Dialog;
class Menu;

class FrameWindow {
 public:
  virtual ~FrameWindow() = default;

  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string title() const = 0;
  // The menu on the bar, shown again whenever it changes; the titles of the open children
  // are listed at the end of its popup number window_popup (-1: none).
  virtual void SetMenu(Menu* menu, int window_popup, std::function<void(int)> on_command) = 0;
  virtual const Menu* menu() const = 0;
  // While an item of the menu is highlighted its command goes to on_prompt (0 for a popup or
  // a separator), and 0 once the menu has closed.
  virtual void SetPromptHandler(std::function<void(int)> on_prompt) = 0;
  virtual void SetCloseHandler(std::function<bool()> on_close) = 0;
  virtual void SetDropHandler(std::function<void(const std::vector<std::string>&)> on_drop) = 0;
  // The keyboard table of keys pressed while no window inside the frame takes them (no child
  // and no bar has the focus); its commands go to on_command.
  virtual void SetAccelerators(const AcceleratorTable* table, std::function<void(int)> on_command) = 0;
  // Called whenever the frame's size changed, once its bars and the MDI area have their new
  // places; the children keep their size and place.
  virtual void SetResizeHandler(std::function<void()> on_resize) = 0;

  virtual void Show(ShowState state) = 0;
  // Brings the frame to the front, restored when it was minimised, and draws attention to it.
  virtual void Raise() = 0;
  // As the system Close: the close handler decides.
  virtual void Close() = 0;

  // The live children, in the order they were opened; the active one (nullptr when none).
  virtual std::vector<Dialog*> Children() const = 0;
  virtual Dialog* ActiveChild() const = 0;
  virtual void ActivateChild(Dialog& child) = 0;
  // MapWindowPoints: a point of from's client area in to's client area; from and to are
  // children or bars of this frame. nullopt when either is not (or is gone).
  virtual std::optional<Point> MapClientPoint(const Dialog& from, const Dialog& to, Point point) const = 0;
  // The children that are not minimised overlapping, title bars in a staircase, the active
  // one in front; each as large as the area leaves it.
  virtual void Cascade() = 0;
  virtual void Tile() = 0;  // side by side, vertically
  // Minimised children in a row along the bottom of the area.
  virtual void ArrangeIcons() = 0;
};

}  // namespace vorn

#pragma once
// What the document operations need of the editor's frame: its title, the status line and
// the three child windows. The editor's user interface implements it; tests record the calls.
#include <string>

namespace vorn {

enum class ChildWindow { kVersions, kMonitoring, kRules };

class EditorView {
 public:
  virtual ~EditorView() = default;

  virtual void SetFrameTitle(const std::string& title) = 0;
  // Status line: the message field (101) and the modified field (102).
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetModifiedText(const std::string& text) = 0;
  // Destroys the window if it is open.
  virtual void CloseChildWindow(ChildWindow window) = 0;
  // Activates the window, creating it first when it is not open.
  virtual void ShowChildWindow(ChildWindow window) = 0;
};

}  // namespace vorn

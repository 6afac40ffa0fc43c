#pragma once
// The result views (dialog 800) as the main window's Results button opens them. Without
// them the button stays disabled whatever the outcome.
namespace vorn {

class Dialog;

class ResultViews {
 public:
  virtual ~ResultViews() = default;
  // Runs the views over the main window until the user closes them.
  virtual void Open(Dialog& main_window) = 0;
};

}  // namespace vorn

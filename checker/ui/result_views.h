#pragma once
// The result views (dialog 800) as the main window's Results button opens them
// (results/view_results_dialog.h); tests put their own in their place.
namespace vorn {

class Dialog;

class ResultViews {
 public:
  virtual ~ResultViews() = default;
  // Runs the views over the main window until the user closes them.
  virtual void Open(Dialog& main_window) = 0;
};

}  // namespace vorn

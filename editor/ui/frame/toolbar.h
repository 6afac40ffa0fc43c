#pragma once
// The toolbar along the top of the frame (dialog 200): nine picture buttons. New, Open and
// Save, then Add, Edit and Delete for the active child (disabled at start, each shown with
// its own picture when disabled), then the three child windows. A click is handed to the
// frame as the button's id.
//
// Each of Add, Edit and Delete keeps its state, and a button is only enabled or disabled
// when the state asked for differs from the one it has.
#include <functional>

#include "dialogs/dialog_procedure.h"

namespace vorn {

namespace toolbar_button {
inline constexpr int kNew = 101;
inline constexpr int kOpen = 102;
inline constexpr int kSave = 103;
inline constexpr int kAdd = 104;
inline constexpr int kEdit = 105;
inline constexpr int kDelete = 106;
inline constexpr int kVersions = 107;
inline constexpr int kMonitoring = 108;
inline constexpr int kValidations = 109;
}  // namespace toolbar_button

class Toolbar final : public DialogProcedure {
 public:
  // Keys of the keyboard table pressed while a button has the focus go to on_key_command.
  Toolbar(MessageHook& help_hook, std::function<void(int)> on_button, std::function<void(int)> on_key_command)
      : help_hook_(help_hook), on_button_(std::move(on_button)), on_key_command_(std::move(on_key_command)) {}

  Dialog* dialog() const { return dialog_; }
  // Add, Edit or Delete; nothing happens before the toolbar exists.
  void SetButton(int id, bool enabled);
  bool IsEnabled(int id) const;

  void OnInit(Dialog& dialog) override;
  void OnClicked(Dialog& dialog, int id) override;
  void OnCommand(Dialog&, int command) override { on_key_command_(command); }
  void OnDestroy(Dialog& dialog) override;

 private:
  void ShowPicture(int id);

  MessageHook& help_hook_;
  std::function<void(int)> on_button_;
  std::function<void(int)> on_key_command_;
  Dialog* dialog_ = nullptr;
  bool enabled_[3] = {false, false, false};
};

}  // namespace vorn

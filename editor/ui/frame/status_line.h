#pragma once
// The status line along the bottom of the frame (dialog 100): field 101 shows messages and
// the menu prompts, 102 the modified indicator; 103 and 104 stay empty. Texts shown before
// the status line exists, or after it is gone, are dropped.
#include <string>

#include "dialogs/dialog_procedure.h"

namespace vorn {

namespace status_field {
inline constexpr int kMessage = 101;
inline constexpr int kModified = 102;
}  // namespace status_field

class StatusLine final : public DialogProcedure {
 public:
  Dialog* dialog() const { return dialog_; }
  void SetField(int id, const std::string& text);
  std::string Field(int id) const;

  void OnInit(Dialog& dialog) override { dialog_ = &dialog; }
  void OnDestroy(Dialog&) override { dialog_ = nullptr; }

 private:
  Dialog* dialog_ = nullptr;
};

}  // namespace vorn

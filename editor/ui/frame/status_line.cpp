/*
 * Passes texts to and from the bar through a pointer that is null outside the dialog's life, when
 * a read gives an empty string.
 */
#include "editor/ui/frame/status_line.h"

#include "dialogs/dialog.h"

namespace vorn {

void StatusLine::SetField(int id, const std::string& text) {
  if (dialog_ != nullptr) dialog_->SetDlgItemText(id, text);
}

std::string StatusLine::Field(int id) const {
  return dialog_ != nullptr ? dialog_->GetDlgItemText(id) : std::string();
}

}  // namespace vorn

/*
 * Keeps the look of the toolbar buttons in step with their enabled state. One cached flag for each
 * switchable button decides both whether a request has any effect and which picture is drawn.
 * Clicks leave through the callback given at construction.
 */
#include "editor/ui/frame/toolbar.h"

#include <array>

#include "dialogs/dialog.h"

namespace vorn {
namespace {

struct Pictures {
  int id;
  const char* enabled;
  const char* disabled;
};

constexpr std::array<Pictures, 9> kPictures = {{
    {toolbar_button::kNew, "PV_NEW", "PV_NEW"},
    {toolbar_button::kOpen, "PV_OPEN", "PV_OPEN"},
    {toolbar_button::kSave, "PV_SAVE", "PV_SAVE"},
    {toolbar_button::kAdd, "MBADD", "MBNOADD"},
    {toolbar_button::kEdit, "MBEDIT", "MBNOEDIT"},
    {toolbar_button::kDelete, "MBDEL", "MBNODEL"},
    {toolbar_button::kVersions, "KORFILES", "KORFILES"},
    {toolbar_button::kMonitoring, "KORMON", "KORMON"},
    {toolbar_button::kValidations, "KORVALID", "KORVALID"},
}};

// Relies on the ids 104 to 106 being consecutive: the same range, less 104, indexes enabled_, so
// Edit (105) uses slot 1.
bool IsSwitched(int id) { return id >= toolbar_button::kAdd && id <= toolbar_button::kDelete; }

}  // namespace

void Toolbar::OnInit(Dialog& dialog) {
  dialog_ = &dialog;
  dialog.SetMessageHook(&help_hook_);
  for (const Pictures& pictures : kPictures) ShowPicture(pictures.id);
}

void Toolbar::OnDestroy(Dialog&) { dialog_ = nullptr; }

void Toolbar::OnClicked(Dialog&, int id) {
  if (id >= toolbar_button::kNew && id <= toolbar_button::kValidations) on_button_(id);
}

bool Toolbar::IsEnabled(int id) const {
  return IsSwitched(id) ? enabled_[id - toolbar_button::kAdd] : true;
}

void Toolbar::SetButton(int id, bool enabled) {
  if (dialog_ == nullptr || !IsSwitched(id)) return;
  bool& cached = enabled_[id - toolbar_button::kAdd];
  if (cached == enabled) return;
  // The flag must change before ShowPicture runs, which reads it back through IsEnabled to choose
  // the picture.
  cached = enabled;
  dialog_->item(id).Enable(enabled);
  ShowPicture(id);
}

// Uses dialog_ untested: OnInit sets it before calling, and SetButton returns early while it is
// null.
void Toolbar::ShowPicture(int id) {
  for (const Pictures& pictures : kPictures) {
    if (pictures.id == id) dialog_->item(id).SetImage(IsEnabled(id) ? pictures.enabled : pictures.disabled);
  }
}

}  // namespace vorn

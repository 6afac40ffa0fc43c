/*
 * Runs a modal form described by data: the form supplies string numbers for the labels and
 * pointers to the strings being edited, and one dialog class serves such forms. The form and the
 * strings behind it are borrowed, so both must outlive the run.
 */
#include "editor/ui/general/text_fields_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/frame/editor_frame.h"

namespace vorn {
namespace {

class TextFieldsDialog final : public DialogProcedure {
 public:
  TextFieldsDialog(EditorFrame& frame, const TextFieldsForm& form) : frame_(frame), form_(form) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(frame_.strings().Text(form_.title));
    for (const auto& [id, string] : form_.texts) dialog.SetDlgItemText(id, frame_.strings().Text(string));
    for (const TextField& field : form_.fields) dialog.SetDlgItemText(field.id, *field.value);
    dialog.SetStatusLine(form_.hint, 1);
    dialog.SetStatusText("");
    dialog.Center();
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdCancel) dialog.End(0);
    if (id != kIdOk) return;
    // The width counts characters from the start: with width 8, "ABCDEFGHIJ" is stored as
    // "ABCDEFGH". A field left at the default width of 0 is stored empty.
    for (const TextField& field : form_.fields) {
      *field.value = dialog.GetDlgItemText(field.id).substr(0, static_cast<std::size_t>(field.width));
    }
    SetModified(frame_.editor(), true);
    dialog.End(1);
  }

 private:
  EditorFrame& frame_;
  const TextFieldsForm& form_;
};

}  // namespace

int RunTextFieldsDialog(EditorFrame& frame, const TextFieldsForm& form) {
  TextFieldsDialog dialog(frame, form);
  return frame.RunDialog(form.template_id, form.help_context, dialog);
}

}  // namespace vorn

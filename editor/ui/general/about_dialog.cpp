/*
 * Runs a modal box whose texts are fetched from the string loader each time it opens. The
 * procedure lives on the stack of ShowEditorAbout, which works because RunDialog comes back only
 * after OnClicked has ended the dialog.
 */
#include "editor/ui/general/about_dialog.h"

#include "dialogs/dialog.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"

namespace vorn {
namespace {

class AboutDialog final : public DialogProcedure {
 public:
  explicit AboutDialog(EditorFrame& frame) : frame_(frame) {}

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = frame_.strings();
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(strings.Text(455));
    dialog.SetDlgItemText(101, strings.Text(451));
    dialog.SetDlgItemText(102, strings.Text(453));
    dialog.SetDlgItemText(104, strings.Text(454));
    dialog.SetDlgItemText(kIdOk, strings.Text(frame_string::kOk));
  }
  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk || id == kIdCancel) dialog.End(id);
  }

 private:
  EditorFrame& frame_;
};

}  // namespace

void ShowEditorAbout(EditorFrame& frame) {
  AboutDialog about(frame);
  // Hands the current help context back in, so F1 keeps leading to the topic that applied before
  // the box opened.
  frame.RunDialog(editor_dialog::kAbout, frame.help().current(), about);
}

}  // namespace vorn

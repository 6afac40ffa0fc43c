/*
 * Edits a file rule by giving the shared rule dialog a layout table and three hooks: the texts,
 * the test on OK and the Browse button. The name being edited lives in fields_.name; Accept tests
 * that string and not the control, so Browse has to write to both. EditFileRule builds the dialog
 * on the stack and runs it to its end before returning.
 */
#include "editor/ui/rules/file_rule_dialog.h"

#include <optional>
#include <string>

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/file_name_check.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// The initialisers go by position and are nearly all plain numbers, so a swapped pair would still
// compile; keep the member order of RuleDialogLayout.
const RuleDialogLayout kFileLayout{
    file_item::kRequired, file_item::kOptional, file_item::kForbidden,
    file_item::kNotificationFrame, rule_string::kFileFound, rule_string::kFileNotFound,
    file_item::kError, file_item::kWarning, file_item::kOk,
    file_item::kMessage, true,
    file_item::kName, document_limit::kFileName, file_item::kHint, 2, rule_string::kOk};

class FileRuleDialog final : public RuleDialog {
 public:
  FileRuleDialog(RulesServices& services, const RuleFields& fields, bool adding)
      : RuleDialog(services, kFileLayout, fields, adding) {}

 protected:
  void InitTexts(Dialog& dialog) override {
    StringLoader& strings = services_.editor.strings;
    dialog.SetCaption(strings.Text(adding_ ? rule_string::kAddFile : rule_string::kEditFile));
    dialog.SetDlgItemText(file_item::kNameLabel, strings.Text(rule_string::kFileName));
    dialog.SetDlgItemText(file_item::kRequirementFrame, strings.Text(rule_string::kRequirement));
    dialog.SetDlgItemText(file_item::kMessage, strings.Text(rule_string::kFileMessage));
    dialog.SetDlgItemText(file_item::kBrowse, strings.Text(rule_string::kBrowse));
    dialog.SetDlgItemText(file_item::kHint, strings.Text(rule_string::kBlank));
  }

  bool Accept(Dialog& dialog) override {
    fields_.name = ToLowerAscii(fields_.name);
    // A result other than 0 is itself the number of the string to show.
    const int error = CheckPathName(fields_.name, true);
    if (error == 0) return true;
    dialog.SetStatusText(services_.editor.strings.Text(error));
    dialog.SetFocus(file_item::kName);
    services_.editor.host.MessageBeep(Beep::kQuestion);
    return false;
  }

  void Clicked(Dialog& dialog, int id) override {
    if (id != file_item::kBrowse) return;
    // Editing starts where the current name points; adding in the current directory.
    const std::string start = adding_ ? std::string() : DirectoryOfPath(fields_.name);
    const std::string preset = adding_ ? std::string() : DosFileName(fields_.name);
    const std::optional<SelectedFile> chosen = services_.frame.SelectFile(&dialog, start, preset);
    if (!chosen) return;
    std::string name = chosen->include_path ? chosen->path : DosFileName(chosen->path);
    // The blank test comes after the path has been dropped, so only what would be stored counts:
    // c:\my dir\a.ini gives a.ini without the path, but an empty name with it.
    if (name.find(' ') != std::string::npos) name.clear();
    fields_.name = name.substr(0, document_limit::kFileName);
    dialog.SetDlgItemText(file_item::kName, fields_.name);
    // OK follows the stored name, so a name emptied above cannot be confirmed.
    dialog.item(kIdOk).Enable(!fields_.name.empty());
  }
};

}  // namespace

int EditFileRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding) {
  FileRuleDialog dialog(services, fields, adding);
  return RunRuleDialog(services, rules_dialog::kFile,
                       adding ? rules_help::kAddFile : rules_help::kEditFile, dialog, fields,
                       owner);
}

}  // namespace vorn

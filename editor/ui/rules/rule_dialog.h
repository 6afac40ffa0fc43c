#pragma once
// What the file, section and line dialogs share: they work on a copy of the rule's fields;
// the requirement buttons store 'r', 'o' or 'f' and set the notification part (its frame
// caption follows the requirement; for Optional its buttons, and in the file and section
// dialogs the Message button, are disabled and cleared); the notification buttons store 2,
// 1 or 0; every change of the name field is stored at once and OK is enabled only while it
// is not empty; the Message button lets the user choose the rule's message in the error
// messages dialog (select mode), where the use counts count the choice pending here.
//
// A run ends with 1 for OK and 0 for Cancel (also when the dialog could not be shown). On
// OK the rule takes the copy when they differ, and the document is marked modified when
// they differed or the rule is a new one.
#include <cstdint>
#include <string>

#include "dialogs/dialog_procedure.h"
#include "dialogs/resource_name.h"
#include "editor/core/document.h"
#include "editor/core/message_list.h"

namespace vorn {

struct RulesServices;

// The fields of a file, section or line rule that its dialog edits.
struct RuleFields {
  char requirement = 'r';
  int level = 2;
  MessageId message = kNoMessage;
  std::string name;  // file name, section name or line text
  std::uint32_t flags = 0;  // lines only
  friend bool operator==(const RuleFields&, const RuleFields&) = default;
};

// The ids and texts of one dialog's parts.
struct RuleDialogLayout {
  int required, optional, forbidden;  // requirement radio buttons
  int notification_frame;
  int found_caption, not_found_caption;  // the frame's caption for Forbidden and Required
  int error, warning, ok;                 // notification radio buttons
  int message_button;
  bool message_follows_requirement;  // the Message button is disabled for Optional
  int name_field;
  int name_limit;
  int hint;
  int hint_rows;       // the hint line's height in text lines
  int edit_ok_text;    // the OK button's text when editing ("&OK" or "&Save")
};

class RuleDialog : public DialogProcedure {
 public:
  RuleDialog(RulesServices& services, const RuleDialogLayout& layout, RuleFields fields,
             bool adding);

  const RuleFields& fields() const { return fields_; }
  bool adding() const { return adding_; }

  void OnInit(Dialog& dialog) override;
  void OnChanged(Dialog& dialog, int id) override;
  void OnClicked(Dialog& dialog, int id) override;

 protected:
  // Texts of the dialog's own controls, before the shared parts are set.
  virtual void InitTexts(Dialog& dialog) = 0;
  // OK with a name: true ends the dialog with OK.
  virtual bool Accept(Dialog&) { return true; }
  // A click on one of the dialog's own controls.
  virtual void Clicked(Dialog&, int /*id*/) {}

  RulesServices& services_;
  RuleFields fields_;
  bool adding_;

 private:
  void ShowNotification(Dialog& dialog);
  void ChooseMessage(Dialog& dialog);

  const RuleDialogLayout& layout_;
  PendingMessageChoice pending_;
};

// Runs the dialog and applies its copy to fields as described above.
int RunRuleDialog(RulesServices& services, const ResourceName& name, int help_context,
                  RuleDialog& dialog, RuleFields& fields, Dialog* owner);

}  // namespace vorn

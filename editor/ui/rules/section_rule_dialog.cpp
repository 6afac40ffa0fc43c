/*
 * Puts up the section dialog by giving the shared RuleDialog its section-specific parts: a layout
 * table of control and string numbers, and the section texts set in InitTexts. EditSectionRule
 * builds the dialog as a local object and passes it to RunRuleDialog, whose result it returns.
 */
#include "editor/ui/rules/section_rule_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Values are matched to the members of RuleDialogLayout by position. Many are plain integers, so
// two swapped entries still compile but connect the wrong control or string.
const RuleDialogLayout kSectionLayout{
    section_item::kRequired, section_item::kOptional, section_item::kForbidden,
    section_item::kNotificationFrame, rule_string::kSectionFound, rule_string::kSectionNotFound,
    section_item::kError, section_item::kWarning, section_item::kOk,
    section_item::kMessage, true,
    section_item::kName, document_limit::kSectionName, section_item::kHint, 1, rule_string::kSave};

class SectionRuleDialog final : public RuleDialog {
 public:
  SectionRuleDialog(RulesServices& services, const RuleFields& fields, bool adding)
      : RuleDialog(services, kSectionLayout, fields, adding) {}

 protected:
  void InitTexts(Dialog& dialog) override {
    StringLoader& strings = services_.editor.strings;
    dialog.SetCaption(strings.Text(adding_ ? rule_string::kAddSection : rule_string::kEditSection));
    dialog.SetDlgItemText(section_item::kNameLabel, strings.Text(rule_string::kSectionName));
    dialog.SetDlgItemText(section_item::kRequirementFrame, strings.Text(rule_string::kRequirement));
    dialog.SetDlgItemText(section_item::kMessage, strings.Text(rule_string::kSectionMessage));
    dialog.SetDlgItemText(section_item::kHint, strings.Text(rule_string::kSectionHint));
  }
};

}  // namespace

int EditSectionRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding) {
  // The dialog takes fields as const, so an accepted result reaches the caller through the
  // non-const reference given to RunRuleDialog.
  SectionRuleDialog dialog(services, fields, adding);
  return RunRuleDialog(services, rules_dialog::kSection,
                       adding ? rules_help::kAddSection : rules_help::kEditSection, dialog,
                       fields, owner);
}

}  // namespace vorn

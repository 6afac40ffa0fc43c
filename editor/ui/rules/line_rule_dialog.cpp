/*
 * Edits a line rule through the shared rule dialog, adding the check boxes that say how the line
 * is matched. The flags in fields_ are the single state behind those boxes: a click goes through
 * ToggleLineFlag, which returns the new flags, and ShowFlags then redraws every box and its
 * enabling from them. Both halves must agree on which flags exclude each other.
 */
#include "editor/ui/rules/line_rule_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/ui/rules/rule_strings.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// The two bits are set and cleared as a pair, but either one shows the box ticked: flags of 0x02
// show Device, and unticking it removes 0x06.
constexpr std::uint32_t kDeviceFlags = line_flag::kDevice | line_flag::kDeviceHigh;

const RuleDialogLayout kLineLayout{
    line_item::kRequired, line_item::kOptional, line_item::kForbidden,
    line_item::kNotificationFrame, rule_string::kLineFound, rule_string::kLineNotFound,
    line_item::kError, line_item::kWarning, line_item::kOk,
    line_item::kMessage, false,
    line_item::kText, document_limit::kLineText, line_item::kHint, 1, rule_string::kSave};

class LineRuleDialog final : public RuleDialog {
 public:
  LineRuleDialog(RulesServices& services, const RuleFields& fields, bool adding,
                 const std::string& file_name, const std::string& section_name)
      : RuleDialog(services, kLineLayout, fields, adding),
        file_name_(file_name),
        section_name_(section_name) {}

 protected:
  void InitTexts(Dialog& dialog) override {
    StringLoader& strings = services_.editor.strings;
    dialog.SetCaption(strings.Text(adding_ ? rule_string::kAddLine : rule_string::kEditLine));
    dialog.SetDlgItemText(line_item::kFileLabel, strings.Text(rule_string::kFileLabel));
    dialog.SetDlgItemText(line_item::kFile, file_name_);
    // A rule without a section name gets a blank label, so no label stands beside an empty field.
    dialog.SetDlgItemText(line_item::kSectionLabel,
                          strings.Text(section_name_.empty() ? rule_string::kBlank
                                                             : rule_string::kSectionLabel));
    dialog.SetDlgItemText(line_item::kSection, section_name_);
    dialog.SetDlgItemText(line_item::kTextLabel, strings.Text(rule_string::kLineLabel));
    dialog.SetDlgItemText(line_item::kPrefixLabel, strings.Text(rule_string::kOptionalPrefix));
    dialog.SetDlgItemText(line_item::kPostfixLabel, strings.Text(rule_string::kRequiredPostfix));
    dialog.SetDlgItemText(line_item::kRequirementFrame, strings.Text(rule_string::kRequirement));
    dialog.SetDlgItemText(line_item::kMessage, strings.Text(rule_string::kMessage));
    dialog.SetDlgItemText(line_item::kBrowse, strings.Text(rule_string::kBrowse));
    dialog.SetDlgItemText(line_item::kHint, strings.Text(rule_string::kBlank));
    // Clicked has no case for Browse, so the button is disabled.
    dialog.item(line_item::kBrowse).Enable(false);
    ShowFlags(dialog);
  }

  void Clicked(Dialog& dialog, int id) override {
    switch (id) {
      case line_item::kPathName:
      case line_item::kLoadHigh:
      case line_item::kCall:
      case line_item::kDevice:
      case line_item::kEqual:
        // The box has already changed when the click arrives, so its state is the wanted new
        // value. One tick may clear other flags, hence the full redraw afterwards.
        fields_.flags = ToggleLineFlag(fields_.flags, id, dialog.IsDlgButtonChecked(id) != 0);
        ShowFlags(dialog);
        break;
      default:
        break;
    }
  }

 private:
  void ShowFlags(Dialog& dialog) {
    const std::uint32_t flags = fields_.flags;
    const bool device = (flags & kDeviceFlags) != 0;
    const bool call = (flags & line_flag::kCall) != 0;
    const bool load_high = (flags & line_flag::kLoadHigh) != 0;
    const bool equal = (flags & line_flag::kEqual) != 0;
    dialog.CheckDlgButton(line_item::kPathName, (flags & line_flag::kPathName) != 0);
    dialog.CheckDlgButton(line_item::kLoadHigh, load_high);
    dialog.CheckDlgButton(line_item::kCall, call);
    dialog.CheckDlgButton(line_item::kDevice, device);
    dialog.CheckDlgButton(line_item::kEqual, equal);
    // A box does not test its own flag, so one that is ticked without a conflict can be unticked
    // again. Loadhigh and Equal do not block each other: with 0x90 both stay enabled while Device
    // and Call are disabled.
    dialog.item(line_item::kDevice).Enable(!call && !load_high && !equal);
    dialog.item(line_item::kCall).Enable(!device && !load_high && !equal);
    dialog.item(line_item::kLoadHigh).Enable(!device && !call);
    dialog.item(line_item::kEqual).Enable(!device && !call);
  }

  // These refer to the caller's strings, which must outlive the dialog; they do, as it exists only
  // during EditLineRule.
  const std::string& file_name_;
  const std::string& section_name_;
};

}  // namespace

// Ticking sets the box's own bits and clears those it excludes; unticking clears just its own.
// Ticking Device on 0x28 gives 0x26: call goes, both device bits come, and the pathname bit stays.
std::uint32_t ToggleLineFlag(std::uint32_t flags, int box, bool checked) {
  switch (box) {
    case line_item::kPathName:
      return checked ? flags | line_flag::kPathName : flags & ~line_flag::kPathName;
    case line_item::kLoadHigh:
      return checked ? (flags | line_flag::kLoadHigh) & ~(kDeviceFlags | line_flag::kCall)
                     : flags & ~line_flag::kLoadHigh;
    case line_item::kCall:
      return checked ? (flags | line_flag::kCall) & ~(kDeviceFlags | line_flag::kLoadHigh)
                     : flags & ~line_flag::kCall;
    // Neither Device nor Call clears Equal here; ShowFlags keeps both boxes disabled while Equal
    // is set.
    case line_item::kDevice:
      return checked ? (flags | kDeviceFlags) & ~(line_flag::kCall | line_flag::kLoadHigh)
                     : flags & ~kDeviceFlags;
    case line_item::kEqual:
      return checked ? (flags | line_flag::kEqual) & ~(kDeviceFlags | line_flag::kCall)
                     : flags & ~line_flag::kEqual;
    default:
      return flags;
  }
}

int EditLineRule(RulesServices& services, Dialog* owner, RuleFields& fields, bool adding,
                 const std::string& file_name, const std::string& section_name) {
  LineRuleDialog dialog(services, fields, adding, file_name, section_name);
  return RunRuleDialog(services, rules_dialog::kLine,
                       adding ? rules_help::kAddLine : rules_help::kEditLine, dialog, fields,
                       owner);
}

}  // namespace vorn

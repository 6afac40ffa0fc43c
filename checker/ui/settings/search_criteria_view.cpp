/*
 * Shows where the file search would look for one environment file's files, without letting the
 * user change it. OnInit reads the criteria once and sets the controls from them; nothing is kept
 * for writing back. A click on an option or the focus reaching the directory field goes to
 * SayReadOnly, which explains this and remembers the control in last_told_.
 */
#include "checker/ui/settings/search_criteria_view.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/environment/search_criteria_reader.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Puts semicolons between the directories only: C:\A and D:\B become "C:\A;D:\B", and an empty
// list gives an empty field.
std::string JoinedFastpaths(const SearchCriteria& criteria) {
  std::string joined;
  for (const std::string& directory : criteria.fastpaths) {
    if (!joined.empty()) joined += ';';
    joined += directory;
  }
  return joined;
}

class SearchCriteriaView final : public DialogProcedure {
 public:
  SearchCriteriaView(CheckerContext& context, CheckerDialogs& dialogs, std::string_view file)
      : context_(context), dialogs_(dialogs), file_(file) {}

  void OnInit(Dialog& dialog) override {
    using namespace search_criteria_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    const SearchCriteria criteria =
        ReadSearchCriteria(context_.profiles, file_, context_.settings.initialization_file);
    // The order must follow the control ids, since flag i goes to control kFastpath + i: 102 takes
    // the fastpath flag and 106, with i = 4, the network flag.
    const bool flags[] = {criteria.search_fastpaths, criteria.search_windows, criteria.search_dos_path,
                          criteria.search_local_drives, criteria.search_network_drives};
    for (int i = 0; i <= kNetwork - kFastpath; ++i) dialog.CheckDlgButton(kFastpath + i, flags[i] ? 1 : 0);
    dialog.CheckDlgButton(criteria.duplicate_search ? kDuplicatesEnabled : kDuplicatesDisabled, 1);
    dialog.SetDlgItemText(kFastpaths, JoinedFastpaths(criteria));
    dialog.item(kIdCancel).Show(false);
  }

  void OnClicked(Dialog& dialog, int id) override {
    using namespace search_criteria_item;
    if (id == kIdOk || id == kIdCancel) {
      dialog.End(id);
      return;
    }
    if ((id >= kFastpath && id <= kNetwork) || id == kDuplicatesEnabled || id == kDuplicatesDisabled) {
      SayReadOnly(id);
    }
  }

  void OnFocus(Dialog&, int id) override {
    if (id == search_criteria_item::kFastpaths) SayReadOnly(id);
  }

 private:
  void SayReadOnly(int id) {
    if (id == last_told_) return;
    // Set before the box is shown, so another event from the same control while it is up is
    // already silent. Clicks on 103, 103, 104 and 103 give three boxes.
    last_told_ = id;
    MessageBoxRequest note;
    note.text = context_.strings.Text(settings_string::kSearchCriteriaReadOnly);
    note.caption = context_.strings.Text(settings_string::kSearchCriteriaReadOnlyCaption);
    note.icon = MessageIcon::kInformation;
    BeepAndShow(context_.host, Beep::kAsterisk, note);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  std::string file_;
  // Zero is the id of none of these controls, so the first event is told.
  int last_told_ = 0;
};

}  // namespace

void ShowSearchCriteria(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                        std::string_view environment_file) {
  SearchCriteriaView view(context, dialogs, environment_file);
  RunCheckerDialog(dialogs, checker_dialog::kSearchCriteria, help_context::kSearchCriteria, view,
                   owner);
}

}  // namespace vorn

/*
 * Edits the list of utilities on a copy, working_, which replaces the settings only when OK finds
 * changed_ set. The Insert and Delete keys share Add and Remove with the buttons. Add, Change and
 * Remove each edit working_, set changed_ and call Fill to rebuild the list. List rows carry
 * indexes into working_, so a change to the vector has to be followed by Fill before a selection
 * is read again.
 */
#include "checker/ui/settings/utilities_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/add_utility_dialog.h"
#include "checker/ui/settings/list_keys.h"
#include "checker/ui/settings/settings_templates.h"
#include "checker/ui/ui_strings.h"
#include "checker/ui/utilities_menu.h"
#include "dialogs/dialog.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

class Utilities final : public DialogProcedure {
 public:
  Utilities(CheckerContext& context, CheckerDialogs& dialogs, Dialog* main_window)
      : context_(context),
        dialogs_(dialogs),
        main_window_(main_window),
        working_(context.settings.utilities) {}

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(utilities_item::kStatusLine, 1);
    Fill(dialog, 0);
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == utilities_item::kTitles) ShowSelection(dialog);
  }

  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override {
    if (IsListCommandKey(dialog, id, stroke, vk::kInsert, utilities_item::kTitles)) {
      Add(dialog);
      return true;
    }
    if (IsListCommandKey(dialog, id, stroke, vk::kDelete, utilities_item::kTitles)) {
      Remove(dialog);
      return true;
    }
    return false;
  }

  void OnClicked(Dialog& dialog, int id) override {
    switch (id) {
      case kIdOk:
        Apply();
        dialog.End(kIdOk);
        return;
      case kIdCancel:
        dialog.End(kIdCancel);
        return;
      case utilities_item::kAdd:
        Add(dialog);
        return;
      case utilities_item::kChange:
        Change(dialog);
        return;
      case utilities_item::kRemove:
        Remove(dialog);
        return;
      default:
        return;
    }
  }

 private:
  // Refills the list and selects the row at select (the last one when past the end).
  void Fill(Dialog& dialog, int select) {
    using namespace utilities_item;
    Control& list = dialog.item(kTitles);
    list.ResetContent();
    for (std::size_t i = 0; i < working_.size(); ++i) {
      const int row = list.AddString(working_[i].title);
      // The index travels with the row returned by AddString, so Selected finds the right utility
      // even if the list places a title elsewhere than at i.
      list.SetItemData(row, static_cast<std::intptr_t>(i));
    }
    dialog.SetDlgItemText(kCommandLine, "");
    dialog.item(kAdd).Enable(working_.size() < static_cast<std::size_t>(kMaxUtilities));
    // Removing the last of three passes 2 with two rows left and selects row 1; an emptied list
    // gives -1, which selects nothing.
    list.SetCurSel(std::min(select, list.GetCount() - 1));
    // Called directly so that the command line and the buttons match the new selection without
    // relying on a notification from SetCurSel.
    ShowSelection(dialog);
  }

  // The index of the selected utility; -1 when none is.
  int Selected(Dialog& dialog) {
    const Control& list = dialog.item(utilities_item::kTitles);
    const int row = list.GetCurSel();
    return row < 0 ? -1 : static_cast<int>(list.GetItemData(row));
  }

  void ShowSelection(Dialog& dialog) {
    using namespace utilities_item;
    const int selected = Selected(dialog);
    dialog.SetDlgItemText(kCommandLine,
                          selected < 0 ? "" : working_[static_cast<std::size_t>(selected)].command_line);
    dialog.item(kChange).Enable(selected >= 0);
    dialog.item(kRemove).Enable(selected >= 0);
  }

  void Add(Dialog& dialog) {
    // Insert reaches this point without the Add button, so the limit has to be checked here as
    // well as in Fill.
    if (working_.size() >= static_cast<std::size_t>(kMaxUtilities)) return;
    Utility added;
    if (!RunAddUtility(context_, dialogs_, &dialog, added, false)) return;
    // With nothing selected this is -1 + 1 = 0, the front of the list; with index 2 selected the
    // new one becomes index 3.
    const int at = Selected(dialog) + 1;
    working_.insert(working_.begin() + at, std::move(added));
    changed_ = true;
    Fill(dialog, at);
  }

  void Change(Dialog& dialog) {
    const int selected = Selected(dialog);
    if (selected < 0) return;
    // A copy goes to the dialog, so that anything it writes before a Cancel leaves the entry as it
    // was.
    Utility changed = working_[static_cast<std::size_t>(selected)];
    if (!RunAddUtility(context_, dialogs_, &dialog, changed, true)) return;
    working_[static_cast<std::size_t>(selected)] = std::move(changed);
    changed_ = true;
    Fill(dialog, selected);
  }

  void Remove(Dialog& dialog) {
    const int selected = Selected(dialog);
    if (selected < 0) return;
    MessageBoxRequest question;
    question.text = FormatText(context_.strings.Text(settings_string::kRemoveUtility),
                               {working_[static_cast<std::size_t>(selected)].title});
    question.caption = context_.strings.Text(settings_string::kRemoveUtilityCaption);
    question.buttons = MessageButtons::kOkCancel;
    question.icon = MessageIcon::kQuestion;
    if (BeepAndShow(context_.host, Beep::kQuestion, question) != Answer::kOk) return;
    working_.erase(working_.begin() + selected);
    changed_ = true;
    // The entry after the removed one has moved to this index, so it is selected next and repeated
    // removal walks down the list.
    Fill(dialog, selected);
  }

  void Apply() {
    // Pressing OK without having changed anything neither marks the configuration nor rebuilds the
    // menu.
    if (!changed_) return;
    context_.settings.utilities = working_;
    context_.settings.configuration_changed = true;
    // The settings are already updated here, so a missing window or menu only leaves out the
    // rebuild.
    if (main_window_ != nullptr && main_window_->menu() != nullptr) {
      RebuildUtilitiesMenu(*main_window_->menu(), context_.strings.Text(ui_string::kUtilitiesMenu),
                           working_);
    }
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  Dialog* main_window_;
  std::vector<Utility> working_;
  bool changed_ = false;
};

}  // namespace

bool RunUtilities(CheckerContext& context, CheckerDialogs& dialogs, Dialog* main_window) {
  Utilities utilities(context, dialogs, main_window);
  return RunCheckerDialog(dialogs, checker_dialog::kUtilities, help_context::kUtilities,
                          utilities, main_window) == kIdOk;
}

}  // namespace vorn

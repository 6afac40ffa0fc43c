/*
 * Edits a private copy of the configured environment files and hands it back only on OK. Fill
 * rebuilds the list from the working table and ends in ShowSelection, which sets the buttons and
 * texts for the rows selected; a change of selection leads there as well. Buttons, keys and
 * double-clicks share the private command methods, of which Add and Remove note a change in
 * changed_. Apply reads that flag: on a change it drops the results first and then replaces the
 * configured table.
 */
#include "checker/ui/settings/environment_files_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/run/running_programs.h"
#include "checker/engine/run/session_end.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/environment_file_about_dialog.h"
#include "checker/ui/settings/environment_file_adding.h"
#include "checker/ui/settings/list_keys.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/resource_templates.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kVersionValueWidth = 128;
// Statuses this checker never gives an entry itself, but which have their texts.
constexpr std::int16_t kInvalidFormat = 3;
constexpr std::int16_t kNotExecutable = 4;

// Asked only for entries that are not usable; a status without a text of its own becomes the
// unknown error.
int StatusText(std::int16_t status) {
  switch (status) {
    case environment_status::kRejected:
      return settings_string::kBadVersion;
    case environment_status::kMissing:
      return settings_string::kEnvironmentFileNotFound;
    case kInvalidFormat:
      return settings_string::kInvalidFormat;
    case kNotExecutable:
      return settings_string::kNotExecutable;
    default:
      return settings_string::kUnknownError;
  }
}

// The directory of a path up to its last backslash; a root keeps its backslash.
std::string DirectoryOf(const std::string& path) {
  const std::size_t last = path.rfind('\\');
  if (last == std::string::npos) return {};
  return path.substr(0, last == 2 ? 3 : last);
}

// The text of a control of the chooser's template; empty when the template lacks it.
std::string ChooserText(const DialogHost& host, int id) {
  const DialogTemplate* chooser = host.templates().FindDialog(checker_dialog::kAddEnvironmentFile);
  const ControlTemplate* control = chooser == nullptr ? nullptr : chooser->FindControl(id);
  return control == nullptr ? std::string() : control->text;
}

class EnvironmentFiles final : public DialogProcedure {
 public:
  // The table is copied here; until Apply the configured files stay as they are, so Cancel has
  // nothing to undo.
  EnvironmentFiles(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs), working_(context.settings.environment_files) {}

  // Stays true once set, even when a file just added is removed again.
  bool changed() const { return changed_; }

  void OnInit(Dialog& dialog) override {
    using namespace environment_files_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(kStatusLine, 1);
    const struct {
      int id;
      int text;
    } helps[] = {{kIdOk, settings_string::kEnvironmentOk},     {kIdCancel, settings_string::kEnvironmentCancel},
                 {kAbout, settings_string::kEnvironmentAbout}, {kAdd, settings_string::kEnvironmentAdd},
                 {kRemove, settings_string::kEnvironmentRemove}, {kEdit, settings_string::kEnvironmentEdit},
                 {kFiles, settings_string::kEnvironmentList}};
    for (const auto& help : helps) dialog.SetFieldHelp(help.id, context_.strings.Text(help.text));
    if (context_.profiles.GetPrivateProfileKeys("EDITOR", context_.settings.initialization_file).empty()) {
      dialog.item(kAbout).SetRect(dialog.item(kEdit).rect());
      dialog.item(kEdit).Show(false);
    }
    Fill(dialog, {});
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == environment_files_item::kFiles) ShowSelection(dialog);
  }

  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == environment_files_item::kFiles) About(dialog);
  }

  // True only when the stroke was turned into Add or Remove. Delete gets to Remove even with
  // nothing selected, and Remove then returns at once.
  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override {
    if (IsListCommandKey(dialog, id, stroke, vk::kInsert, environment_files_item::kFiles)) {
      Add(dialog);
      return true;
    }
    if (IsListCommandKey(dialog, id, stroke, vk::kDelete, environment_files_item::kFiles)) {
      Remove(dialog);
      return true;
    }
    return false;
  }

  void OnClicked(Dialog& dialog, int id) override {
    using namespace environment_files_item;
    switch (id) {
      case kIdOk:
        Apply();
        dialog.End(kIdOk);
        return;
      case kIdCancel:
        dialog.End(kIdCancel);
        return;
      case kAdd:
        Add(dialog);
        return;
      case kRemove:
        Remove(dialog);
        return;
      case kEdit:
        Edit(dialog);
        return;
      case kAbout:
        if (dialog.item(kAbout).enabled()) About(dialog);
        return;
      default:
        return;
    }
  }

 private:
  // Refills the list and selects the row named select (the first row when it is empty).
  void Fill(Dialog& dialog, const std::string& select) {
    using namespace environment_files_item;
    Control& list = dialog.item(kFiles);
    dialog.item(kAdd).Enable(working_.size() < static_cast<std::size_t>(kMaxEnvironmentFiles));
    list.ResetContent();
    for (std::size_t i = 0; i < working_.size(); ++i) {
      const int row = list.AddString(DosFileName(working_[i].path));
      // Each row carries its index in working_, so later lookups do not depend on the order in
      // which the list keeps its rows. The indices hold until working_ changes, which is why Add
      // and Remove call Fill after changing it.
      list.SetItemData(row, static_cast<std::intptr_t>(i));
    }
    // A name that is not found gives a negative row and falls back to the first one. An empty
    // table has no row 0, so nothing is selected and ShowSelection just clears the texts and
    // buttons.
    int row = select.empty() ? 0 : list.FindStringExact(-1, select);
    if (row < 0) row = 0;
    if (row < list.GetCount()) {
      list.SetSel(true, row);
      list.SetCaretIndex(row);
    }
    ShowSelection(dialog);
  }

  // The entries of the selected rows, in list order.
  std::vector<std::size_t> SelectedEntries(Dialog& dialog) {
    const Control& list = dialog.item(environment_files_item::kFiles);
    std::vector<std::size_t> entries;
    for (const int row : list.GetSelItems()) {
      if (entries.size() == static_cast<std::size_t>(kMaxEnvironmentFiles)) break;
      entries.push_back(static_cast<std::size_t>(list.GetItemData(row)));
    }
    return entries;
  }

  void ShowSelection(Dialog& dialog) {
    using namespace environment_files_item;
    // Everything starts disabled and blank, and each branch below turns on only what fits, so an
    // early return leaves nothing behind from the previous selection.
    for (const int id : {kAbout, kEdit, kRemove}) dialog.item(id).Enable(false);
    dialog.SetDlgItemText(kDirectory, "");
    dialog.SetDlgItemText(kVersion, "");
    const std::vector<std::size_t> selected = SelectedEntries(dialog);
    if (selected.empty()) return;
    dialog.item(kRemove).Enable(true);
    if (selected.size() != 1) return;
    const ConfiguredEnvironmentFile& entry = working_[selected.front()];
    // Taken before the general case below, because a missing file keeps Edit and shows no
    // directory, while other unusable ones show the directory and get no Edit.
    if (entry.status == environment_status::kMissing) {
      dialog.SetDlgItemText(kVersion, context_.strings.Text(StatusText(entry.status)));
      dialog.item(kEdit).Enable(true);
      return;
    }
    dialog.SetDlgItemText(kDirectory, DirectoryOf(entry.path));
    if (!entry.usable()) {
      dialog.SetDlgItemText(kVersion, context_.strings.Text(StatusText(entry.status)));
      return;
    }
    std::string version;
    for (const char* key : {"KOR_NAME", "KOR_VERSION", "KOR_EXTENDED_NAME"}) {
      // A line break is added only once there is text. KOR_NAME A, no version and extended name B
      // give A, an empty line and B; without KOR_NAME the version moves up to the first line.
      if (!version.empty()) version += '\n';
      version += context_.profiles.GetPrivateProfileString("GENERAL", key, "", kVersionValueWidth, entry.path);
    }
    dialog.SetDlgItemText(kVersion, version);
    dialog.item(kAbout).Enable(true);
    dialog.item(kEdit).Enable(true);
  }

  // The one selected entry; nullptr unless exactly one row is selected.
  const ConfiguredEnvironmentFile* SingleSelected(Dialog& dialog) {
    const std::vector<std::size_t> selected = SelectedEntries(dialog);
    // The pointer leads into working_, so it must not be kept over a change of the table; Edit and
    // About use it at once and leave the table alone.
    return selected.size() == 1 ? &working_[selected.front()] : nullptr;
  }

  void Add(Dialog& dialog) {
    // Insert gets here without the button, so the limit is checked again.
    if (working_.size() >= static_cast<std::size_t>(kMaxEnvironmentFiles)) return;
    FileDialogRequest request;
    request.title = context_.strings.Text(settings_string::kAddEnvironmentFileTitle);
    request.filters = ParseFileFilter(context_.strings.Text(settings_string::kEnvironmentFileFilter));
    request.default_extension = "kor";
    request.max_length = settings_width::kEnvironmentFilePath;
    request.allow_multiple = true;
    request.options.file_must_exist = true;
    request.options.path_must_exist = true;
    request.options.hide_read_only = true;
    request.select_all_text = ChooserText(dialogs_.host, environment_files_item::kSelectAll);
    const std::string copy_text = ChooserText(dialogs_.host, environment_files_item::kCopyFiles);
    // Each pass opens the chooser with the current copy choice. The loop ends when nothing is
    // picked or when a pass goes through without a refusal; files added by earlier passes stay in
    // working_ either way.
    for (;;) {
      request.choices = {{copy_text, copy_files_}};
      const FileDialogResult picked = context_.host.GetOpenFileName(request);
      if (picked.status != FileDialogResult::Status::kPicked) break;
      if (!picked.choices.empty()) copy_files_ = picked.choices.front();
      const std::vector<std::string> paths = picked.paths.empty() ? std::vector<std::string>{picked.path}
                                                                  : picked.paths;
      const AddedFiles added = AddEnvironmentFiles(context_, working_, paths, copy_files_);
      // Some files may have joined before a refusal, so the list is refilled whenever the count is
      // above zero, with the last one added selected by name.
      if (added.added > 0) {
        changed_ = true;
        Fill(dialog, added.last);
      }
      if (!added.refused) break;
    }
    ReturnToOk(dialog);
  }

  void Remove(Dialog& dialog) {
    std::vector<std::size_t> selected = SelectedEntries(dialog);
    if (selected.empty()) return;
    MessageBoxRequest question;
    question.text = context_.strings.Text(settings_string::kRemoveEnvironmentFiles);
    question.caption = context_.strings.Text(settings_string::kRemoveEnvironmentFilesCaption);
    question.buttons = MessageButtons::kOkCancel;
    question.icon = MessageIcon::kQuestion;
    if (BeepAndShow(context_.host, Beep::kQuestion, question) == Answer::kOk) {
      std::vector<ConfiguredEnvironmentFile> kept;
      // Collects the entries to keep instead of erasing the others one by one, which would shift
      // the indices held in selected: dropping 0 and 2 of four keeps 1 and 3.
      for (std::size_t i = 0; i < working_.size(); ++i) {
        if (std::find(selected.begin(), selected.end(), i) == selected.end()) kept.push_back(working_[i]);
      }
      working_ = std::move(kept);
      changed_ = true;
      Fill(dialog, {});
    }
    ReturnToOk(dialog);
  }

  void Edit(Dialog& dialog) {
    if (const ConfiguredEnvironmentFile* entry = SingleSelected(dialog)) {
      RunEditor(context_, entry->path);
      // Shows the selection again so that the version texts are read anew from the file after the
      // editor call.
      ShowSelection(dialog);
    }
    ReturnToOk(dialog);
  }

  // The button is offered for usable files only; a double-click on the list opens the box
  // for any single file, so that the provider of a refused one can still be looked up.
  void About(Dialog& dialog) {
    if (const ConfiguredEnvironmentFile* entry = SingleSelected(dialog)) {
      ShowAboutEnvironmentFile(context_, dialogs_, &dialog, entry->path);
    }
  }

  static void ReturnToOk(Dialog& dialog) {
    dialog.SetDefaultButton(kIdOk);
    dialog.SetFocus(kIdOk);
  }

  // Called only for OK. Both result steps run while the settings still hold the old table; without
  // a change the results are kept.
  void Apply() {
    if (!changed_) return;
    // The results carry the environment indices of the old table.
    ResetResults(context_);
    DeleteResultFiles(context_);
    context_.settings.environment_files = working_;
    context_.settings.configuration_changed = true;
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  std::vector<ConfiguredEnvironmentFile> working_;
  bool changed_ = false;
  bool copy_files_ = false;
};

}  // namespace

bool RunEnvironmentFiles(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  EnvironmentFiles files(context, dialogs);
  const int result = RunCheckerDialog(dialogs, checker_dialog::kEnvironmentFiles,
                                      help_context::kEnvironmentFiles, files, owner);
  // Cancel can follow additions or removals, so the flag counts only together with OK.
  return result == kIdOk && files.changed();
}

}  // namespace vorn

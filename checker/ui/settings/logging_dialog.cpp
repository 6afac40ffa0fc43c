/*
 * Lets the user edit the log switch, file name and size of each test, and stores them only when
 * every edited name is accepted. OnInit fills one block of controls for each test; clicks flip the
 * private flags in enabled_ or send the name field through Browse. On OK, Apply checks the edited
 * names first and writes the settings in a second pass, relying on the fields' modified marks to
 * tell which names and sizes were edited.
 */
#include "checker/ui/settings/logging_dialog.h"

#include <array>
#include <cstdint>
#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/field_text.h"
#include "checker/ui/settings/log_file_name.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// The tests' controls repeat at a fixed distance of kStride numbers: for the test with index 2 the
// control is first + 2 * kStride.
int ItemOf(int first, TestKind kind) {
  return first + logging_item::kStride * static_cast<int>(Index(kind));
}

// The decimal digits of a size field as the unsigned 16-bit setting keeps them: modulo 65536.
std::uint16_t SizeOf(const std::string& digits) {
  // Reading stops at the first character that is no digit, so an empty field gives 0. 70000 runs
  // through 7, 70, 700 and 7000 to 70000 - 65536 = 4464; reducing at each digit keeps the product
  // within 32 bits.
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    value = (value * 10 + static_cast<std::uint32_t>(c - '0')) % 65536;
  }
  return static_cast<std::uint16_t>(value);
}

class Logging final : public DialogProcedure {
 public:
  Logging(CheckerContext& context, CheckerDialogs& dialogs)
      : context_(context), dialogs_(dialogs) {
    for (const TestKind kind : kAllTests) enabled_[Index(kind)] = context.settings.logs[Index(kind)].enabled;
  }

  void OnInit(Dialog& dialog) override {
    using namespace logging_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(kStatusLine, 1);
    for (const TestKind kind : kAllTests) {
      const LogSettings& log = context_.settings.logs[Index(kind)];
      const int offset = static_cast<int>(Index(kind));
      dialog.CheckDlgButton(ItemOf(kEnabled, kind), log.enabled != 0 ? 1 : 0);
      dialog.SetDlgItemText(ItemOf(kName, kind), log.path);
      // One less than the setting's width leaves room for the closing NUL, the same bound
      // CutToWidth keeps in Apply.
      dialog.item(ItemOf(kName, kind)).LimitText(settings_width::kLogPath - 1);
      dialog.SetDlgItemText(ItemOf(kSize, kind), std::to_string(log.max_size));
      dialog.SetFieldHelp(ItemOf(kEnabled, kind), Text(settings_string::kLogEnabled + offset));
      dialog.SetFieldHelp(ItemOf(kName, kind), Text(settings_string::kLogName + offset));
      dialog.SetFieldHelp(ItemOf(kBrowse, kind), Text(settings_string::kLogBrowse + offset));
      dialog.SetFieldHelp(ItemOf(kSize, kind), Text(settings_string::kLogSize + offset));
    }
    dialog.SetFieldHelp(kIdOk, Text(settings_string::kLoggingButtons));
    dialog.SetFieldHelp(kIdCancel, Text(settings_string::kLoggingButtons));
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk) {
      if (Apply(dialog)) dialog.End(kIdOk);
      return;
    }
    if (id == kIdCancel) {
      dialog.End(kIdCancel);
      return;
    }
    for (const TestKind kind : kAllTests) {
      if (id == ItemOf(logging_item::kEnabled, kind)) {
        std::uint16_t& flag = enabled_[Index(kind)];
        // Any nonzero flag turns to 0. A stored 5 left alone stays 5, but two clicks make it 1,
        // which Apply then counts as a change.
        flag = flag == 0 ? 1 : 0;
      } else if (id == ItemOf(logging_item::kBrowse, kind)) {
        Browse(dialog.item(ItemOf(logging_item::kName, kind)));
      }
    }
  }

 private:
  std::string Text(int id) { return context_.strings.Text(id); }

  void Browse(Control& field) {
    const DosPathParts parts = SplitDosPath(field.text());
    std::string directory = parts.drive + parts.directory;
    if (directory.size() > 1 && directory.back() == '\\') directory.pop_back();
    FileDialogRequest request;
    request.title = Text(settings_string::kSpecifyLogFile);
    request.filters = ParseFileFilter(Text(settings_string::kLogFileFilter));
    request.filter_index = 1;
    request.initial_name = parts.name + parts.extension;
    request.initial_directory = directory;
    request.default_extension = "log";
    request.max_length = settings_width::kLogPath;
    // Only the directory has to exist, not the file, so a log that has not been written yet can be
    // named.
    request.options.path_must_exist = true;
    request.options.hide_read_only = true;
    const FileDialogResult picked = context_.host.GetOpenFileName(request);
    if (picked.status != FileDialogResult::Status::kPicked) return;
    field.SetText(ToLowerAscii(picked.path));
    // Apply looks only at name fields marked as modified, so a picked name has to carry the mark
    // to be checked and stored.
    field.SetModify(true);
  }

  // False, after telling the user, when an edited name is refused.
  bool Apply(Dialog& dialog) {
    using namespace logging_item;
    // Nothing is written until this pass is through, so a refusal at the last test leaves the
    // settings of the first untouched. Names not edited are passed over, even ones the check would
    // refuse.
    for (const TestKind kind : kAllTests) {
      Control& name = dialog.item(ItemOf(kName, kind));
      if (!name.GetModify()) continue;
      const int refusal = CheckLogFileName(context_.files, name.text());
      if (refusal == 0) continue;
      Refuse(refusal, name.text());
      dialog.SetFocus(name.id());
      return false;
    }
    Settings& settings = context_.settings;
    bool changed = false;
    for (const TestKind kind : kAllTests) {
      LogSettings& log = settings.logs[Index(kind)];
      // The |= evaluates its right side even when changed is already true; with || the settings
      // after the first change would not be stored.
      changed |= UpdateSetting(log.enabled, enabled_[Index(kind)]);
      const Control& name = dialog.item(ItemOf(kName, kind));
      if (name.GetModify()) {
        changed |= UpdateSetting(log.path, ToLowerAscii(CutToWidth(name.text(), settings_width::kLogPath)));
      }
      const Control& size = dialog.item(ItemOf(kSize, kind));
      if (size.GetModify()) changed |= UpdateSetting(log.max_size, SizeOf(size.text()));
    }
    if (changed) settings.configuration_changed = true;
    return true;
  }

  void Refuse(int text, const std::string& name) {
    MessageBoxRequest warning;
    warning.text = FormatText(Text(text), {name});
    warning.caption = Text(settings_string::kLogNameError);
    warning.icon = MessageIcon::kExclamation;
    BeepAndShow(context_.host, Beep::kExclamation, warning);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  std::array<std::uint16_t, kTestCount> enabled_{};
};

}  // namespace

// True for OK even when nothing differed; an actual change shows in configuration_changed.
bool RunLogging(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  Logging logging(context, dialogs);
  return RunCheckerDialog(dialogs, checker_dialog::kLogging, help_context::kLogging, logging,
                          owner) == kIdOk;
}

}  // namespace vorn

/*
 * Shows the modal About box and builds the provider text in it. ShowAbout runs an AboutDialog
 * through RunCheckerDialog, and OnInit fills its items from the string table and the configuration
 * file. ProviderLinesOf does the reading for any file, so other callers can show the same lines
 * for another one.
 */
#include "checker/ui/about_dialog.h"

#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/ui/checker_dialogs.h"
#include "dialogs/dialog.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr int kProviderValueWidth = 128;

// A missing key yields the empty default, not an error.
std::string ProviderValue(CheckerContext& context, std::string_view key, std::string_view file) {
  return context.profiles.GetPrivateProfileString("PROVIDER", key, "", kProviderValueWidth, file);
}

class AboutDialog final : public DialogProcedure {
 public:
  AboutDialog(CheckerContext& context, MessageHook& help_hook)
      : context_(context), help_hook_(help_hook) {}

  void OnInit(Dialog& dialog) override {
    // The hook is set here because it needs the opened dialog.
    dialog.SetMessageHook(&help_hook_);
    dialog.SetDlgItemText(about_item::kVersion, context_.strings.Text(checker_string::kVersion));
    dialog.SetDlgItemText(about_item::kProvider, ProviderLines(context_));
    dialog.SetDlgItemText(about_item::kSupport, ProviderValue(context_, "COMPANY_SUPPORT",
                                                              context_.settings.configuration_file));
  }
  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk || id == kIdCancel) dialog.End(id);
  }

 private:
  CheckerContext& context_;
  MessageHook& help_hook_;
};

}  // namespace

std::string ProviderLines(CheckerContext& context) {
  return ProviderLinesOf(context, context.settings.configuration_file);
}

std::string ProviderLinesOf(CheckerContext& context, std::string_view file) {
  std::string lines;
  for (std::string_view key : {"COMPANY_NAME", "COMPANY_ADDR1", "COMPANY_ADDR2", "COMPANY_ADDR3"}) {
    // The break goes before each key but the first, so the result has four lines and three breaks
    // even when values are empty.
    if (key != "COMPANY_NAME") lines += '\n';
    lines += ProviderValue(context, key, file);
  }
  return lines;
}

void ShowAbout(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner) {
  AboutDialog about(context, dialogs.help_hook);
  RunCheckerDialog(dialogs, checker_dialog::kAbout, help_context::kAbout, about, owner);
}

}  // namespace vorn

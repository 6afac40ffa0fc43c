/*
 * Fills a box with the values of one environment file, read when the box opens, and writes nothing
 * back. ShowAboutEnvironmentFile builds the procedure object and hands it to RunCheckerDialog;
 * OnInit does the reading, mostly through Value, and OnClicked either ends the box or opens the
 * search criteria with this box as owner.
 */
#include "checker/ui/settings/environment_file_about_dialog.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/ui/about_dialog.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/settings/search_criteria_view.h"
#include "checker/ui/settings/settings_templates.h"
#include "dialogs/dialog.h"
#include "platform/profile.h"

namespace vorn {
namespace {

constexpr int kValueWidth = 128;

class AboutEnvironmentFile final : public DialogProcedure {
 public:
  AboutEnvironmentFile(CheckerContext& context, CheckerDialogs& dialogs, std::string_view file)
      : context_(context), dialogs_(dialogs), file_(file) {}

  void OnInit(Dialog& dialog) override {
    using namespace about_environment_item;
    dialog.SetMessageHook(&dialogs_.help_hook);
    // The name stands on one line, the extended name with the version on the next. The words
    // between them are fixed, so a file without these keys still shows " - Version " on the second
    // line.
    dialog.SetDlgItemText(kName, Value("GENERAL", "KOR_NAME") + '\n' + Value("GENERAL", "KOR_EXTENDED_NAME") +
                                     " - Version " + Value("GENERAL", "KOR_VERSION"));
    dialog.SetDlgItemText(kApplication, Value("GENERAL", "APP_NAME") + '\n' + Value("GENERAL", "APP_VERSION"));
    dialog.SetDlgItemText(kProvider, ProviderLinesOf(context_, file_));
    dialog.SetDlgItemText(kSupport, Value("PROVIDER", "COMPANY_SUPPORT"));
    dialog.SetDlgItemText(kSales, Value("PROVIDER", "COMPANY_SALES"));
    dialog.SetDlgItemText(kLibrary, Value("GENERAL", "KOR_DLL"));
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk || id == kIdCancel) {
      dialog.End(id);
    } else if (id == about_environment_item::kMore) {
      ShowSearchCriteria(context_, dialogs_, &dialog, file_);
    }
  }

 private:
  // A key that cannot be read gives the empty default, so no caller tests for failure.
  std::string Value(std::string_view section, std::string_view key) {
    return context_.profiles.GetPrivateProfileString(section, key, "", kValueWidth, file_);
  }

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  // An own copy, since the constructor is given only a view.
  std::string file_;
};

}  // namespace

void ShowAboutEnvironmentFile(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                              std::string_view environment_file) {
  AboutEnvironmentFile about(context, dialogs, environment_file);
  RunCheckerDialog(dialogs, checker_dialog::kAboutEnvironmentFile,
                   help_context::kAboutEnvironmentFile, about, owner);
}

}  // namespace vorn

#pragma once
// About VORN PRO (dialog 100, help context 10): the version (string 505), the provider of
// the configuration (COMPANY_NAME and COMPANY_ADDR1 to COMPANY_ADDR3 of its [PROVIDER]
// section, one per line) and its support line (COMPANY_SUPPORT), with the product's logo
// and name. OK, Esc and the close box end it. A configuration without a [PROVIDER] section
// shows empty lines.
#include <string>
#include <string_view>

#include "dialogs/dialog_procedure.h"

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;

namespace about_item {
inline constexpr int kVersion = 102;
inline constexpr int kProvider = 104;
inline constexpr int kSupport = 106;
}  // namespace about_item

// The provider lines of the configuration file, as About and the user identification show
// them: four values of 128 characters at most, one per line.
std::string ProviderLines(CheckerContext& context);
// The same lines of the [PROVIDER] section of another file (an environment file).
std::string ProviderLinesOf(CheckerContext& context, std::string_view file);

void ShowAbout(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn

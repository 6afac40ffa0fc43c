#pragma once
// About Environment File (dialog 200, help context 38): what one configured environment file
// says of itself, every value read from the file (128 characters each): its name, extended
// name and version, the application it is for, its provider with support and sales, and its
// extended library. More opens its search criteria (search_criteria_view.h); OK, Esc and the
// close box end it. A file that cannot be read shows empty values.
#include <string_view>

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace about_environment_item {
inline constexpr int kName = 101;
inline constexpr int kApplication = 102;
inline constexpr int kProvider = 103;
inline constexpr int kSupport = 104;
inline constexpr int kSales = 105;
inline constexpr int kLibrary = 106;
inline constexpr int kMore = 112;
}  // namespace about_environment_item

void ShowAboutEnvironmentFile(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                              std::string_view environment_file);

}  // namespace vorn

#pragma once
// Environment File - Search Criteria (dialog 1700, help context 41, from About Environment
// File): where the file search looks for one environment file's files, as a run would read
// them (its [GENERAL] keys with the overrides of VORN.INI [FASTPATH]).
//
// Nothing in it changes: a click on a check box or radio button, or the focus arriving in the
// fastpath directories, says that the criteria are read only (string 681, caption 682,
// information beep and icon), once per control in a row. OK, Esc and the close box end it;
// its Cancel button is hidden.
#include <string_view>

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

namespace search_criteria_item {
inline constexpr int kFastpath = 102;  // 102 to 106: fastpath, Windows dirs, path, local, network
inline constexpr int kNetwork = 106;
inline constexpr int kDuplicatesEnabled = 108;
inline constexpr int kDuplicatesDisabled = 109;
inline constexpr int kFastpaths = 112;
}  // namespace search_criteria_item

void ShowSearchCriteria(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner,
                        std::string_view environment_file);

}  // namespace vorn

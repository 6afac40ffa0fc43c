#pragma once
// Configure Logging (dialog 600, help context 47, Options menu): for each of the version,
// change and validation logs whether it is written, its file name and its largest size.
//
// Browse opens the file chooser on the log's present file ("Specify Log File", log, text and
// all files, the path must exist); the file picked goes into the name field in lower case.
//
// OK first checks every name field that was edited (log_file_name.h): the first refusal is
// shown (warning beep and icon, caption "Error - Log File Name", the typed name in the text),
// the focus goes to that field and the dialog stays, nothing applied. Then the check boxes,
// the edited names (lower case, at most 127 characters) and the edited sizes (decimal,
// modulo 65536, as the 16-bit setting holds them) are applied; the configuration is marked
// changed when any of them differs. Cancel and Esc change nothing. True for OK.
namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class Dialog;

// Each log has four items, four apart: enabled 103, name 104, browse 105, size 106 for the
// version log; 107 to 110 for the change log; 111 to 114 for the validation log.
namespace logging_item {
inline constexpr int kEnabled = 103;
inline constexpr int kName = 104;
inline constexpr int kBrowse = 105;
inline constexpr int kSize = 106;
inline constexpr int kStride = 4;
inline constexpr int kStatusLine = 118;
}  // namespace logging_item

bool RunLogging(CheckerContext& context, CheckerDialogs& dialogs, Dialog* owner);

}  // namespace vorn

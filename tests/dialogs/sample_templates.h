/*
 * Puts a script and its id header into the program as text, wrapped as two named files, so that a
 * reader can resolve the script's #include from the same array. The constants at the end give C++
 * code the ids that the header gives the script.
 */
#pragma once
// A small resource script with every control class the templates use, a menu and an
// accelerator table; the dialog and GUI tests both run it.
#include <array>
#include <string_view>

#include "platform/embedded_file.h"

namespace vorn::testing {

// The script uses these names in place of numbers. The values from 101 up are repeated by hand in
// namespace sample, so both have to change together.
inline constexpr std::string_view kSampleIds = R"rc(
#define IDD_SAMPLE 100
#define IDC_NAME 101
#define IDC_COUNT 102
#define IDC_RATIO 103
#define IDC_VERSIONS 104
#define IDC_CHANGES 105
#define IDC_DAILY 106
#define IDC_WEEKLY 107
#define IDC_SCHEDULE 108
#define IDC_FILES 109
#define IDC_RULES 110
#define IDC_LEVEL 111
#define IDC_TABLE 112
#define IDC_LIGHT 113
#define IDC_PANEL 114
#define IDC_SHADE 115
#define IDC_CENTRED 116
#define IDC_ICON 117
#define IDC_SCROLL 118
#define IDC_STATUS 119
#define IDC_RIGHT 120
#define IDC_NOTES 121
#define IDC_DETAILS 122
)rc";

inline constexpr std::string_view kSampleScript = R"rc(// Dialogs of the tests
#include <windows.h>
#include "sample_ids.h"

STRINGTABLE
BEGIN
  1, "Strings are not ours"
END

SAMPLE MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open...\tCtrl+O", 1001
    MENUITEM "&Save", 1002, GRAYED
    MENUITEM SEPARATOR
    MENUITEM "E&xit", 1005
  END
  POPUP "&Help", HELP
  BEGIN
    MENUITEM "&Contents", 1014, CHECKED
  END
END

SAMPLE ACCELERATORS
BEGIN
  VK_F1, 1014, VIRTKEY
  "^O", 1001
  "S", 1002, VIRTKEY, CONTROL, NOINVERT
END

IDD_SAMPLE DIALOG 10, 10, 260, 200
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Sample"
FONT 8, "MS Sans Serif"
MENU SAMPLE
BEGIN
  LTEXT "&Name:", -1, 4, 4, 40, 8
  EDITTEXT IDC_NAME, 50, 4, 100, 12, ES_AUTOHSCROLL
  CONTROL "", IDC_COUNT, "pvNumeric", WS_TABSTOP | WS_BORDER, 50, 20, 40, 12
  CONTROL "", IDC_RATIO, "pvReal", WS_TABSTOP | WS_BORDER, 100, 20, 40, 12
  AUTOCHECKBOX "Check &versions", IDC_VERSIONS, 4, 36, 80, 10
  CONTROL "Find &changes", IDC_CHANGES, "BorCheck", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 48, 80, 10
  GROUPBOX "Schedule", IDC_SCHEDULE, 90, 32, 80, 32
  AUTORADIOBUTTON "&Daily", IDC_DAILY, 96, 42, 60, 10, WS_GROUP | WS_TABSTOP
  CONTROL "&Weekly", IDC_WEEKLY, "BorRadio", BS_AUTORADIOBUTTON, 96, 52, 60, 10
  LISTBOX IDC_FILES, 4, 68, 120, 40, LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP | WS_GROUP
  LISTBOX IDC_RULES, 130, 68, 120, 40, LBS_EXTENDEDSEL | LBS_SORT | WS_VSCROLL | WS_TABSTOP
  COMBOBOX IDC_LEVEL, 180, 4, 70, 50, CBS_DROPDOWNLIST | WS_VSCROLL
  CONTROL "", IDC_TABLE, "pvTable", WS_BORDER | WS_VSCROLL | WS_TABSTOP, 4, 112, 246, 30
  CONTROL "@BITMAP(blklite)", IDC_LIGHT, "pvBitmap", 0, 180, 20, 20, 20
  CONTROL "", IDC_PANEL, "pvFrame3D", 0, 176, 32, 78, 30
  CONTROL "", IDC_SHADE, "BorShade", BSS_HDIP, 4, 146, 246, 2
  CTEXT "Centred", IDC_CENTRED, 4, 150, 120, 8
  RTEXT "Right", IDC_RIGHT, 130, 150, 120, 8
  ICON "fancy", IDC_ICON, 210, 20
  SCROLLBAR IDC_SCROLL, 4, 160, 120, 8
  EDITTEXT IDC_NOTES, 130, 160, 60, 12, ES_READONLY | NOT WS_TABSTOP
  CONTROL "", IDC_STATUS, "pvString", 0, 0, 188, 260, 12
  DEFPUSHBUTTON "OK", IDOK, 200, 160, 24, 14
  PUSHBUTTON "Cancel", IDCANCEL, 228, 160, 28, 14
  PUSHBUTTON "&Details", IDC_DETAILS, 200, 176, 56, 10, WS_DISABLED
END

200 DIALOGEX 0, 0, 120, 60, 0
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Small"
FONT 8, "MS Sans Serif", 400, 0, 1
BEGIN
  LTEXT "Only a text", 201, 4, 4, 100, 8, 0, 0, 77
  DEFPUSHBUTTON "OK", IDOK, 40, 40, 40, 14
END
)rc";

// The script has to stay first, as the template reader test takes element 0 as the one to read.
// The second name has to match the #include in the script.
inline const std::array<EmbeddedFile, 2> kSampleFiles = {
    EmbeddedFile{"sample.rc", kSampleScript},
    EmbeddedFile{"sample_ids.h", kSampleIds},
};

// The control ids of the sample dialog.
namespace sample {
// The ids run from 101 to 122 without a gap. Dialog 100, the label with id -1 and the IDOK and
// IDCANCEL buttons have no constant here.
inline constexpr int kName = 101, kCount = 102, kRatio = 103, kVersions = 104, kChanges = 105,
                     kDaily = 106, kWeekly = 107, kSchedule = 108, kFiles = 109, kRules = 110,
                     kLevel = 111, kTable = 112, kLight = 113, kPanel = 114, kShade = 115,
                     kCentred = 116, kIcon = 117, kScroll = 118, kStatus = 119, kRight = 120,
                     kNotes = 121, kDetails = 122;
}  // namespace sample

}  // namespace vorn::testing

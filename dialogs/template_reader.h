#pragma once
// Reads the DIALOG, DIALOGEX, MENU and ACCELERATORS statements of one resource script.
//
// Dialogs: the header (memory options are accepted and ignored), then STYLE, EXSTYLE, CAPTION,
// FONT, MENU, CLASS, LANGUAGE, VERSION and CHARACTERISTICS in any order, then the controls:
// CONTROL text, id, class, style, x, y, cx, cy [, exstyle] and the shorthand statements LTEXT,
// RTEXT, CTEXT, EDITTEXT, PUSHBUTTON, DEFPUSHBUTTON, PUSHBOX, CHECKBOX, AUTOCHECKBOX, STATE3,
// AUTO3STATE, RADIOBUTTON, AUTORADIOBUTTON, GROUPBOX, LISTBOX, COMBOBOX, ICON and SCROLLBAR
// with their classic default styles. A style is names or numbers joined by |; NOT name
// removes bits, also from the defaults (NOT WS_TABSTOP). Every control gets WS_CHILD and
// WS_VISIBLE unless NOT removes them. Ids and numbers are numeric expressions; IDOK,
// IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDCLOSE, IDHELP and IDC_STATIC (-1) are
// known without a header.
//
// Menus: POPUP and MENUITEM (or MENUITEM SEPARATOR) with GRAYED, INACTIVE, CHECKED, HELP,
// MENUBREAK and MENUBARBREAK. Accelerators: "c", "^c", a number or a VK_ name, the command,
// and ASCII, VIRTKEY, NOINVERT, SHIFT, CONTROL, ALT.
//
// Everything else (STRINGTABLE, bitmaps, icons, RCDATA, MENUEX, VERSIONINFO) is stepped over
// by its structure. A malformed statement, an unknown style or option name, or a control
// statement this reader does not know gives nullopt and an error naming script and line.
#include <optional>
#include <span>
#include <string>

#include "dialogs/resource_templates.h"
#include "platform/embedded_file.h"

namespace vorn {

// library: the scripts that #include may name; script must be one of them or outlive the call.
std::optional<ResourceTemplates> ReadResourceTemplates(const EmbeddedFile& script,
                                                       std::span<const EmbeddedFile> library,
                                                       std::string& error);

}  // namespace vorn

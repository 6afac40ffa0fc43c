#pragma once
// The engine's part of starting the checker, in the order the program calls it:
//
// 1. LoadResourceFailureText: string 9998, the text shown whenever another string cannot be
//    loaded. Without it nothing can be said: "Unable to load any resources.  VORN PRO will
//    terminate." is shown (no caption, exclamation icon) and nullopt tells the program to end.
// 2. ReadStartupSettings: string 9999 through the string loader (a Cancel there ends the
//    program silently), then the settings (settings_reader.h; a failure has been shown).
//    False: the program ends.
// 3. (The program refuses a second instance here.)
// 4. BeginSession: the leftovers of killed runs are removed (leftover_cleanup.h), last_run of
//    VORN.INI [history] becomes the current time, and the
//    automatic run flag is set when automatic processing is enabled. True when the program is
//    to start an automatic run at once.
#include <optional>
#include <string>

namespace vorn {

struct CheckerContext;
class Host;
class StringTable;

std::optional<std::string> LoadResourceFailureText(const StringTable& table, Host& host);
bool ReadStartupSettings(CheckerContext& context);
bool BeginSession(CheckerContext& context);

}  // namespace vorn

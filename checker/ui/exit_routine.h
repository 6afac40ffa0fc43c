#pragma once
// The exit routine of the main window: whether the window may close.
//
// The three test selections are written to versions, changes and validations of VORN.INI
// [general] as decimal numbers. When either settings file changed, the user is asked
// (question beep, string 647, caption string 648, Yes, No and Cancel, question icon): Cancel
// keeps the window open; Yes saves the configuration file and then the initialization file,
// and a save that fails keeps the window open as well (the failure has been shown and the
// changes are still in memory, so they are offered again). Then the session ends
// (session_end.h: the archive at exit, the lists dropped, the result files deleted) and the
// answer is yes. Call it with no run in progress.
namespace vorn {

struct CheckerContext;

bool RunExitRoutine(CheckerContext& context);

}  // namespace vorn

#pragma once
// Registering the checker for Windows start-up: the keys load (started minimised) and run
// (started normally) of WIN.INI [windows], each a list of program paths separated by blanks.
//
//   run_at_windows_startup 1: the checker added to run, removed from load
//   run_at_windows_startup 0: removed from run, added to load
//   any other value:          removed from both
//
// Adding leaves a key alone that already names the checker's full path (without regard to
// case); otherwise it writes the full path first, then every entry that names another program
// (entries naming another copy of the checker, by base name and extension, are dropped), each
// followed by a blank. Removing writes a key only when an entry naming the checker was dropped.
namespace vorn {

struct CheckerContext;

// False when a key could not be written (WIN.INI is then as it was for that key).
bool RegisterForStartup(CheckerContext& context);

}  // namespace vorn

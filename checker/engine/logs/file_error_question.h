#pragma once
// The question asked when a log file cannot be reached, and the DOS error texts.
//
// The caption is the DOS error's text (strings 9001-9067 for the codes 1-13, 15-36, 50-72 and
// 80-88, string 9068 "Unknown error" for any other). OK lets the user pick another log file
// ("Respecify Log File"; a name the picker refuses is offered again as "*.log"); the picked
// path replaces path, lower-cased. Cancel, or a picker closed without a name, leaves path as
// it was and gives up.
#include <string>

namespace vorn {

struct CheckerContext;

// The number of the string that names a DOS error code.
int DosErrorStringId(int code);

// True when the user picked another path.
bool AskAboutFileError(CheckerContext& context, int code, std::string& path);

}  // namespace vorn

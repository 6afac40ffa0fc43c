#pragma once
// Load Configuration: another VORN.CFG for this session.
//
// LoadConfiguration reads the file named by path as the configuration file (every step of
// reading it, with the questions about its environment files), resets the results (the lists
// are dropped, the outcomes become -1, the black light shows), and then asks whether the file
// is to be the default one. AskDefaultConfiguration is that question alone (Save As asks it
// too): question beep, string 680 naming the file, caption string 679, Yes and No; Yes writes
// the path to vorn_cfg of WIN.INI [vorn]. False when that write failed.
#include <string>

namespace vorn {

struct CheckerContext;

void LoadConfiguration(CheckerContext& context, std::string path);
bool AskDefaultConfiguration(CheckerContext& context);

}  // namespace vorn

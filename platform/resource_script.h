#pragma once
// A resource script in the classic syntax, as far as the programs use it.
//
// Read: STRINGTABLE blocks (memory options and LANGUAGE/VERSION/CHARACTERISTICS before BEGIN
// are accepted and ignored; each entry is an id, an optional comma and a string; an id is a
// numeric expression from 0 to 65535, usually a #define'd name). Every other statement is
// skipped by its structure: LANGUAGE, VERSION and CHARACTERISTICS lines; resources written
// `name TYPE ...` take their header line and, when one follows, their BEGIN ... END block;
// DIALOG, DIALOGEX, MENU, MENUEX, ACCELERATORS and VERSIONINFO always have a block, after
// any number of option lines (STYLE, CAPTION, FONT, ...).
//
// A malformed script (a bad token, an id out of range, a block without END, a statement of
// unknown shape) gives nullopt and an error naming the script and line. An id given twice is
// not the script's fault alone; StringTable refuses it across all of a program's scripts.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/embedded_file.h"

namespace vorn {

struct ResourceString {
  int id = 0;
  std::string text;
  std::string location;  // "vornpro.rc:12", for error messages
};

struct ResourceScript {
  std::string name;
  std::vector<ResourceString> strings;  // in script order
};

// library: the scripts that #include may name; script must be one of them or outlive the call.
std::optional<ResourceScript> ReadResourceScript(const EmbeddedFile& script,
                                                 std::span<const EmbeddedFile> library,
                                                 std::string& error);

}  // namespace vorn

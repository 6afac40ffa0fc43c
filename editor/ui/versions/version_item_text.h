#pragma once
// How the versions window lists an entry: the name, then tab-separated columns. The
// attribute form shows the size and its level letter (or two blanks each), and when the date
// is checked the date as mm-dd-yy (years since 1900, so 2000 is 100), the time as hh:mm (or
// a blank) and the older, same and newer level letters. The text and byte search forms show
// the search level letter and the search text.
//
// The tab stops are recomputed from the widest texts of all entries, in dialog units, a text
// counting four units per character (the average character width).
#include <string>
#include <vector>

#include "editor/core/document.h"

namespace vorn {

// The letter of each level (0, 1, 2): "O", "W", "E".
using LevelLetters = std::string[3];

std::string VersionItemText(const VersionEntry& entry, const LevelLetters& letters);
// The date of the entry as the list and the dialog show it: "03-10-94".
std::string VersionDateText(std::uint16_t date);
std::string VersionTimeText(std::uint16_t time);  // "09:05"

// The seven stops: name, size, size level, date, time, then two more ten units apart.
std::vector<int> VersionTabStops(const EntryLists<VersionEntry>& entries);

}  // namespace vorn

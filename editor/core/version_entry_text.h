#pragma once
// Version entry lines of the [FILES1] list: "name= value".
//
// The value has three forms. The attribute form is a list of numbers separated by commas:
// the size, date and time check flags, then the size and its level (size check), the year
// minus 1900, month and day (date check), hour and minute (time check), and the older, same
// and newer levels (date or time check). The text search form is a double-quoted text, then
// the level and optionally an offset; the byte search form is 0x and hexadecimal digits, then
// the level and optionally an offset; their parts are separated by commas or blanks.
//
// Reading corrects out-of-range dates as the checker does (a year below 80 is 1980, month and
// day 0 or too large are 1, hour and minute too large are 0). A value that lacks fields its
// flags need, or holds something else than numbers where numbers belong, is kept as written
// (kept_value) and written back unchanged.
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/load_notes.h"

namespace vorn {

// Reads one record line of the list. An entry with an empty name gives false (there is no
// entry on the line).
bool ReadVersionEntryLine(std::string_view line, int line_number, VersionEntry& entry,
                          std::vector<LoadNote>& notes);

// The line the editor writes: the name, "= " and the value.
std::string FormatVersionEntryLine(const VersionEntry& entry);
// The same line appended to out, for writers that build a whole file.
void AppendVersionEntryLine(const VersionEntry& entry, std::string& out);
std::string FormatVersionValue(const VersionEntry& entry);

// DOS date and time words of the entry fields and back.
std::uint16_t PackDosDate(int year, int month, int day);
std::uint16_t PackDosTime(int hour, int minute);
int DosDateYear(std::uint16_t date);  // calendar year
int DosDateMonth(std::uint16_t date);
int DosDateDay(std::uint16_t date);
int DosTimeHour(std::uint16_t time);
int DosTimeMinute(std::uint16_t time);

}  // namespace vorn

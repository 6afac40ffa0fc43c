#include "editor/ui/versions/version_item_text.h"

#include <algorithm>

#include "editor/core/text_format.h"
#include "editor/core/version_entry_text.h"

namespace vorn {
namespace {

constexpr int kUnitsPerCharacter = 4;

const std::string& Letter(const LevelLetters& letters, int level) {
  static const std::string blank = " ";
  return level >= 0 && level < 3 ? letters[level] : blank;
}

int Units(const std::string& text) { return static_cast<int>(text.size()) * kUnitsPerCharacter; }

}  // namespace

std::string VersionDateText(std::uint16_t date) {
  return FormatText("%2.2i-%2.2i-%2.2i", DosDateMonth(date), DosDateDay(date), DosDateYear(date) - 1900);
}

std::string VersionTimeText(std::uint16_t time) {
  return FormatText("%2.2i:%2.2i", DosTimeHour(time), DosTimeMinute(time));
}

std::string VersionItemText(const VersionEntry& entry, const LevelLetters& letters) {
  std::string text = entry.name;
  if (entry.form != VersionEntryForm::kAttributes) {
    return text + "\t" + Letter(letters, entry.search_level) + " " + entry.search;
  }
  if (entry.size_check) {
    text += "\t" + std::to_string(entry.size) + " \t" + Letter(letters, entry.size_level);
  } else {
    text += "\t  \t  ";
  }
  if (!entry.date_check) return text;
  text += "\t" + VersionDateText(entry.date);
  text += entry.time_check ? "\t" + VersionTimeText(entry.time) : std::string("\t ");
  text += "\t" + Letter(letters, entry.older_level) + "\t" + Letter(letters, entry.same_level) + "\t" +
          Letter(letters, entry.newer_level);
  return text;
}

std::vector<int> VersionTabStops(const EntryLists<VersionEntry>& entries) {
  int name = 0;
  int size = -1;
  int date = -1;
  int time = -1;
  for (const std::vector<VersionEntry>* list : {&entries.with_path, &entries.without_path}) {
    for (const VersionEntry& entry : *list) {
      name = std::max(name, Units(entry.name));
      if (entry.form != VersionEntryForm::kAttributes) continue;
      if (entry.size_check) size = std::max(size, Units(std::to_string(entry.size)));
      if (!entry.date_check) continue;
      date = std::max(date, Units(VersionDateText(entry.date)));
      if (entry.time_check) time = std::max(time, Units(VersionTimeText(entry.time)));
    }
  }
  const int n = name + 25;
  const int s1 = size >= 0 ? n + size + 6 : n + 1;
  const int s2 = size >= 0 ? s1 + 23 : s1 + 1;
  const int d = date >= 0 ? s2 + date + 6 : s2 + 1;
  const int t = time >= 0 ? d + time + 6 : d + 1;
  return {n, s1, s2, d, t, t + 10, t + 20};
}

}  // namespace vorn

/*
 * Builds the file list's rows and measures them, so that the list can scroll to its widest one.
 */
#include "checker/ui/results/file_list.h"

#include <algorithm>

#include "checker/engine/core/settings.h"
#include "dialogs/text_extent.h"

namespace vorn {

std::vector<int> ViewTabStops(const Settings& settings) {
  return std::vector<int>(settings.tab_stops.begin(), settings.tab_stops.end());
}

bool AddFileListRow(Control& list, StringLoader& strings, ResultView view, std::int16_t level,
                    const std::string& path, const void* entry, int& widest) {
  const std::string row = FileListRow(strings, view, level, path);
  const int index = list.AddString(row);
  if (index < 0) return false;
  // The row keeps only the address of the caller's entry, so the entry must outlive the list's
  // contents.
  list.SetItemData(index, reinterpret_cast<std::intptr_t>(entry));
  widest = std::max(widest, TabbedTextExtent(list, row));
  return true;
}

}  // namespace vorn

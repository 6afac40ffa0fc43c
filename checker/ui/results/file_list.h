#pragma once
// The "Files checked" list of the Validation Results and Changes views: one row per listed
// entry (result_rows.h gives the entries and the row texts), each row's item data the entry,
// the tab stops those of the checker's tab setting (as in every list and table of the
// views), the horizontal extent that of the widest row. Adding stops at the first list error (a full
// list), keeping the rows added so far.
#include <cstdint>
#include <vector>

#include "checker/engine/results/result_rows.h"
#include "dialogs/control.h"

namespace vorn {

class StringLoader;
struct Settings;

// The checker's tab setting (VORN.CFG tabs), in dialog units.
std::vector<int> ViewTabStops(const Settings& settings);

// Adds one row; false when the list refused it.
bool AddFileListRow(Control& list, StringLoader& strings, ResultView view, std::int16_t level,
                    const std::string& path, const void* entry, int& widest);

template <typename Entry>
void FillFileList(Control& list, StringLoader& strings, const Settings& settings, ResultView view,
                  const std::vector<const Entry*>& entries) {
  list.ResetContent();
  list.SetTabStops(ViewTabStops(settings));
  int widest = 0;
  for (const Entry* entry : entries) {
    if (!AddFileListRow(list, strings, view, entry->level, entry->path, entry, widest)) break;
  }
  list.SetHorizontalExtent(widest);
}

// The entry of the selected row; nullptr when no row is selected.
template <typename Entry>
const Entry* SelectedEntry(const Control& list) {
  const int selected = list.GetCurSel();
  if (selected < 0) return nullptr;
  return static_cast<const Entry*>(reinterpret_cast<const void*>(list.GetItemData(selected)));
}

}  // namespace vorn

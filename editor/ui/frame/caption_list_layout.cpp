/*
 * Fits a caption and the list under it to the window's current client size.
 */
#include "editor/ui/frame/caption_list_layout.h"

#include <algorithm>

#include "dialogs/dialog.h"

namespace vorn {

void LayOutCaptionAndList(Dialog& window, int caption_id, int list_id, std::optional<int> status_line_top) {
  const Size client = window.client_size();
  const int width = std::max(client.width - 4, 0);
  window.item(caption_id).SetRect(Rect{2, 2, width, 3});
  int bottom = client.height - 2;
  // With client height 300 and the status line at 250, min(298, 256) = 256 and the list is 249
  // high.
  if (status_line_top) bottom = std::min(bottom, *status_line_top + 6);
  Control& list = window.item(list_id);
  const int caret = list.GetCaretIndex();
  list.SetRect(Rect{2, 7, width, std::max(bottom - 7, 0)});
  if (caret >= 0) list.SetCaretIndex(caret);
}

}  // namespace vorn

#pragma once
// The layout the editor's three child windows share: a caption strip from 2 to 5 pixels below
// the top of the client area and, under it, the list from 7 pixels below the top to 2 pixels
// above the bottom, both with 2-pixel margins at left and right. The list never reaches
// further down than 6 pixels below status_line_top, the top edge of the frame's status line in
// the window's client area (no such limit while it is not known), so that in a window taller
// than the room above the status line only those 6 pixels of the list, not its end and its
// scroll bar, lie under the status line. The caret item of the list stays the same.
#include <optional>

namespace vorn {

class Dialog;

void LayOutCaptionAndList(Dialog& window, int caption_id, int list_id, std::optional<int> status_line_top);

}  // namespace vorn

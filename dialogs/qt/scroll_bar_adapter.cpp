/*
 * Creates the Qt scroll bar for a control, vertical if its style says so and horizontal otherwise.
 */
#include "dialogs/qt/scroll_bar_adapter.h"

namespace vorn {

ScrollBarAdapter::ScrollBarAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QScrollBar(control.HasStyle(style::kScrollVertical)
                                                 ? Qt::Vertical
                                                 : Qt::Horizontal,
                                             parent)) {}

}  // namespace vorn

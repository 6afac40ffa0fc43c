#pragma once
// List boxes and pvTable tables: a list widget whose rows are drawn in tab-stop columns, with
// single, multiple (a click toggles a row) or extended selection as the style says, the
// control's top row and horizontal extent.
#include <QListWidget>
#include <QStyledItemDelegate>

#include "dialogs/qt/control_adapter.h"

namespace vorn {

// Draws a row's tab-separated pieces at the control's tab positions and makes the row as wide
// as the control's horizontal extent, so that the list scrolls sideways to show all of it.
class TabbedRowDelegate : public QStyledItemDelegate {
 public:
  TabbedRowDelegate(const Control& control, QObject* parent)
      : QStyledItemDelegate(parent), control_(control) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const Control& control_;
};

class ListAdapter : public ControlAdapter {
 public:
  ListAdapter(Control& control, QWidget* parent);

 protected:
  void SyncKind(ControlAspect aspect) override;

 private:
  // Follows one inserted or deleted item row by row, anything else by filling the list anew.
  void SyncItems();
  // Follows one row's selection by that row alone, anything else by showing every row's.
  void SyncSelection();
  void ShowSelection();
  void ReportSelection();

  QListWidget* list_;
};

}  // namespace vorn

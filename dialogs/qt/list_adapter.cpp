/*
 * Shows a list control in a QListWidget and reports what the user does there back to the dialog.
 * SyncKind carries items, selection and top row from the control to the widget, following a single
 * changed row where it can and refilling where it cannot. In the other direction the widget's
 * signals go through OnUser to the user input functions. The delegate measures and paints rows
 * from the same tab positions and margin, so the two must change together.
 */
#include "dialogs/qt/list_adapter.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include "dialogs/qt/qt_text.h"
#include "dialogs/user_input.h"

namespace vorn {

namespace {

// The text starts this far from a column's left edge.
constexpr int kTextMargin = 2;

}  // namespace

// The style first draws the row with its text taken out, which gives the background and the
// selection the platform's look. The tab-separated pieces are then drawn over it, each at its own
// tab position.
void TabbedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem plain = option;
  initStyleOption(&plain, index);
  const QString text = plain.text;
  plain.text.clear();
  option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
  const QStringList columns = text.split(QLatin1Char('\t'));
  const std::vector<int> positions = control_.TabPositions(static_cast<int>(columns.size()));
  painter->save();
  painter->setPen(plain.palette.color(
      option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  for (qsizetype column = 0; column < columns.size(); ++column) {
    // Each piece may run to the row's right edge, not just to the next column, so a long one is
    // not cut at the next tab. With a tab position of 40 the text starts 42 pixels from the row's
    // left edge.
    QRect cell = option.rect.adjusted(positions[static_cast<std::size_t>(column)] + kTextMargin, 0, 0, 0);
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, columns[column]);
  }
  painter->restore();
}

QSize TabbedRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Splitting an empty text still gives one empty piece, so back() has something to return for an
  // empty row.
  const QStringList columns = index.data().toString().split(QLatin1Char('\t'));
  const std::vector<int> positions = control_.TabPositions(static_cast<int>(columns.size()));
  const int last = option.fontMetrics.horizontalAdvance(columns.back());
  // A last column at 120 with 50 pixels of text needs 120 + 50 + 4 = 174, unless the control's
  // horizontal extent is larger. The height stays that of the base class.
  size.setWidth(std::max(control_.GetHorizontalExtent(), positions.back() + last + 2 * kTextMargin));
  return size;
}

ListAdapter::ListAdapter(Control& control, QWidget* parent)
    : ControlAdapter(control, new QListWidget(parent)), list_(static_cast<QListWidget*>(widget())) {
  list_->setItemDelegate(new TabbedRowDelegate(control, list_));
  // Scrolling by item makes the scroll bar's value a row number, which is what lets it be
  // exchanged directly with the control's top index.
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setUniformItemSizes(true);
  // Extended selection is asked for first, so it wins in a list that answers yes to multiple
  // selection as well.
  list_->setSelectionMode(control.IsExtendedSelection()   ? QAbstractItemView::ExtendedSelection
                          : control.IsMultipleSelection() ? QAbstractItemView::MultiSelection
                          : control.HasStyle(style::kListNoSelection)
                              ? QAbstractItemView::NoSelection
                              : QAbstractItemView::SingleSelection);
  list_->setHorizontalScrollBarPolicy(control.HasStyle(style::kHorizontalScroll) ||
                                              control.kind() == ControlKind::kTable
                                          ? Qt::ScrollBarAsNeeded
                                          : Qt::ScrollBarAlwaysOff);
  if (!control.HasStyle(style::kBorder) && control.kind() == ControlKind::kListBox) {
    list_->setFrameShape(QFrame::NoFrame);
  }
  QObject::connect(list_, &QListWidget::itemSelectionChanged, context(),
                   [this] { OnUser([this] { ReportSelection(); }); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, context(), [this](QListWidgetItem* item) {
    OnUser([&] { DoubleClickItem(dialog(), this->control().id(), list_->row(item)); });
  });
  QObject::connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, context(), [this](int top) {
    OnUser([&] { ScrollList(dialog(), this->control().id(), top); });
  });
}

// A single-selection list reports its current row; a multiple-selection list reports the full set
// of selected rows each time, with the current row beside it.
void ListAdapter::ReportSelection() {
  if (!control().IsMultipleSelection()) {
    const int row = list_->currentRow();
    // The current row can be -1 or be left unselected after the selection is cleared; neither is
    // reported as a choice.
    if (row >= 0 && list_->item(row)->isSelected()) SelectItem(dialog(), control().id(), row);
    return;
  }
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
  SetSelectedRows(dialog(), control().id(), rows, list_->currentRow());
}

// Copies the control's whole selection into the widget. Moves of the current row made with
// NoUpdate leave the selected rows as they are, so the caret can be placed without changing the
// selection.
void ListAdapter::ShowSelection() {
  if (!control().IsMultipleSelection()) {
    const int current = control().GetCurSel();
    if (current < 0) {
      list_->clearSelection();
      list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    } else {
      list_->setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    }
    return;
  }
  for (int row = 0; row < list_->count(); ++row) list_->item(row)->setSelected(control().GetSel(row));
  if (control().GetCaretIndex() >= 0) {
    list_->setCurrentRow(control().GetCaretIndex(), QItemSelectionModel::NoUpdate);
  }
}

// The last row change is followed on its own only if the widget's count is exactly one off. With 5
// rows shown and 6 in the control, an insertion at 2 adds that row; with 7 in the control more has
// happened than the last change tells, and the list is filled anew.
void ListAdapter::SyncItems() {
  using Kind = Control::RowChange::Kind;
  const Control::RowChange change = control().last_row_change();
  const std::vector<ListItem>& items = control().items();
  const int count = static_cast<int>(items.size());
  // The rows that are not inserted or deleted keep their selection, which moves with them.
  if (change.kind == Kind::kInserted && list_->count() + 1 == count) {
    const ListItem& item = items[static_cast<std::size_t>(change.index)];
    list_->insertItem(change.index, ToQString(item.text));
    // In a single-selection list the row is inserted unselected; ShowSelection below then sets the
    // one selected row.
    list_->item(change.index)->setSelected(control().IsMultipleSelection() && item.selected);
  } else if (change.kind == Kind::kDeleted && list_->count() - 1 == count) {
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list_->takeItem(change.index);
  } else {
    list_->clear();
    for (const ListItem& item : items) list_->addItem(ToQString(item.text));
    ShowSelection();
    return;
  }
  if (!control().IsMultipleSelection()) {
    ShowSelection();
  } else if (control().GetCaretIndex() >= 0) {
    list_->setCurrentRow(control().GetCaretIndex(), QItemSelectionModel::NoUpdate);
  }
}

void ListAdapter::SyncSelection() {
  const Control::RowChange change = control().last_row_change();
  // The index is checked against the widget's own count, because the change may name a row the
  // widget does not hold.
  if (change.kind == Control::RowChange::Kind::kSelected && change.index < list_->count()) {
    list_->item(change.index)->setSelected(control().GetSel(change.index));
  } else {
    ShowSelection();
  }
}

void ListAdapter::SyncKind(ControlAspect aspect) {
  // Setting the bar's value below would otherwise reach ScrollList as if the user had scrolled.
  const QSignalBlocker scrolling(list_->verticalScrollBar());
  switch (aspect) {
    case ControlAspect::kItems:
      SyncItems();
      // Laying out every row only to scroll to the top costs a list filled row by row the
      // square of its length; the view lays itself out before it is next drawn.
      if (control().GetTopIndex() == 0) return;
      [[fallthrough]];
    case ControlAspect::kScroll:
      // The bar's range comes from the layout, and a value outside the range is clamped. Without
      // laying out first, a top row among newly added rows would be cut back to the old range.
      list_->doItemsLayout();
      if (control().GetTopIndex() < list_->count()) {
        list_->verticalScrollBar()->setValue(control().GetTopIndex());
      }
      return;
    case ControlAspect::kSelection:
      SyncSelection();
      return;
    default:
      return;
  }
}

}  // namespace vorn

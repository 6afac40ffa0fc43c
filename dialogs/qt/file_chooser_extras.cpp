/*
 * Adds a row with a select-all button and check boxes to a QFileDialog and later reads the boxes
 * back. The picker owns the widgets and boxes_ only points to them, so choices() has to be called
 * while the picker still exists.
 */
#include "dialogs/qt/file_chooser_extras.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "dialogs/qt/qt_text.h"

namespace vorn {

FileChooserExtras::FileChooserExtras(QFileDialog& picker, const FileDialogRequest& request) {
  if (request.select_all_text.empty() && request.choices.empty()) return;
  auto* grid = qobject_cast<QGridLayout*>(picker.layout());
  // Without a grid layout there is no place for the row; boxes_ then stays empty, and so does the
  // result of choices().
  if (grid == nullptr) return;
  auto* row = new QHBoxLayout;
  if (!request.select_all_text.empty()) {
    auto* select_all = new QPushButton(ToQString(request.select_all_text), &picker);
    // Push buttons in a dialog are auto-default, so Enter could otherwise press this one instead
    // of accepting the files.
    select_all->setAutoDefault(false);
    QObject::connect(select_all, &QPushButton::clicked, &picker,
                     [&picker] { SelectAllListedFiles(picker); });
    row->addWidget(select_all);
  }
  for (const auto& [text, checked] : request.choices) {
    auto* box = new QCheckBox(ToQString(text), &picker);
    box->setChecked(checked);
    row->addWidget(box);
    boxes_.push_back(box);
  }
  row->addStretch();
  grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
}

std::vector<bool> FileChooserExtras::choices() const {
  std::vector<bool> states;
  for (const QCheckBox* box : boxes_) states.push_back(box->isChecked());
  return states;
}

void SelectAllListedFiles(QFileDialog& picker) {
  for (QAbstractItemView* view : picker.findChildren<QAbstractItemView*>()) {
    // The picker holds several item views, such as a list and a detail tree; only those on screen
    // are changed.
    if (!view->isVisible() || view->selectionModel() == nullptr) continue;
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    QItemSelection files;
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QModelIndex index = model->index(row, 0, root);
      if (!QFileInfo(model->data(index, QFileSystemModel::FilePathRole).toString()).isFile()) {
        continue;
      }
      files.select(index, index);
    }
    // Replaces the earlier selection, so a view without files ends with nothing selected. Rows
    // widens each index of column 0 to its whole line.
    view->selectionModel()->select(files, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
  }
}

}  // namespace vorn

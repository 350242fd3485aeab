// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>
#include <optional>
#include <vector>

#include "app/app_settings.h"

namespace lumo {

// The report-style list view "显示超级列表框": five columns, whole rows selected, several
// at once. It only reports the keys, clicks, double-clicks and drags of rows the main
// window acts on.
class FileListView final : public QTreeView {
  Q_OBJECT

 public:
  explicit FileListView(QWidget* parent = nullptr);

  // The first selected row, or nothing.
  std::optional<int> currentRow() const;
  // The selected rows in ascending order.
  std::vector<std::size_t> selectedRowNumbers() const;
  // Selects exactly the rows for which `selected` holds.
  template <typename Predicate>
  void selectRowsWhere(int rowCount, Predicate selected);

  // Background, text colour, text background, face and size of the list.
  void setListStyle(Colour backColour, Colour fontColour, const QString& fontName, int fontSize);

  // The tooltip of a cell: its whole text when the column is too narrow to show it, then
  // what the model says of the cell (the code page a name was read in, why it has no name),
  // in lines that fit on the screen.
  QString toolTipFor(const QModelIndex& index) const;

 signals:
  void deletePressed();
  void selectAllPressed();
  void doubleClickedAnywhere();
  void menuRequested(const QPoint& globalPosition);
  // Ctrl+Up (up) or Ctrl+Down on the selected rows.
  void rowsShifted(bool up);
  // The selected rows were dragged to stand before row `destination` (the row count: at
  // the end).
  void rowsDropped(std::size_t destination);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void selectRanges(const std::vector<std::pair<int, int>>& ranges);
  // Where a drag of rows dropped at `position` puts them.
  std::size_t dropRow(const QPoint& position) const;

  QRect dropLine_;  // where a drag of rows would put them, while one is over the list
};

template <typename Predicate>
void FileListView::selectRowsWhere(int rowCount, Predicate selected) {
  std::vector<std::pair<int, int>> ranges;
  for (int row = 0; row < rowCount; ++row) {
    if (!selected(row)) continue;
    if (!ranges.empty() && ranges.back().second + 1 == row)
      ranges.back().second = row;
    else
      ranges.emplace_back(row, row);
  }
  selectRanges(ranges);
}

}  // namespace lumo

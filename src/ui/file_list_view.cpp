// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_list_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <array>

#include "ui/colours.h"
#include "ui/list_font.h"

namespace lumo {

namespace {

// A tooltip line is never wider than this share of the screen, nor than this many pixels.
constexpr int toolTipScreenShare = 2;
constexpr int toolTipLineWidth = 640;

// `text` in lines of at most `width` pixels in `font`: broken where its words allow, and
// anywhere in a name that has no such place, so that a 267-character name stays on the
// screen. Joined again without the breaks, the lines are the text.
QString wrapToWidth(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent) {
  setObjectName(QStringLiteral("显示超级列表框"));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(16, 15));
  setTextElideMode(Qt::ElideRight);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // Rows are dragged within the list to another place; files dropped from outside go to
  // the window's drop target.
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDropIndicatorShown(true);
  setDragDropOverwriteMode(false);
}

namespace {

// What a drag of rows carries: nothing but its kind, since the rows are the selection.
const QString rowsMimeType = QStringLiteral("application/x-lumo-renamer-rows");

bool carriesRows(const QDropEvent* event, const QObject* view) {
  return event->source() == view && event->mimeData() && event->mimeData()->hasFormat(rowsMimeType);
}

}  // namespace

void FileListView::startDrag(Qt::DropActions) {
  if (selectedRowNumbers().empty()) return;
  auto* data = new QMimeData;
  data->setData(rowsMimeType, {});
  QDrag drag(this);
  drag.setMimeData(data);
  // The rows move within the list: nothing is removed whatever the drop says.
  drag.exec(Qt::MoveAction);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
  if (!carriesRows(event, this)) return QTreeView::dragEnterEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!carriesRows(event, this)) return QTreeView::dragMoveEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
  // The line where the rows would go: above the row under the mouse, or below it in its
  // lower half.
  const std::size_t row = dropRow(event->position().toPoint());
  const int rows = model() ? model()->rowCount() : 0;
  QRect line;
  if (rows > 0) {
    const bool after = static_cast<int>(row) >= rows;
    const QRect cell = visualRect(model()->index(after ? rows - 1 : static_cast<int>(row), 0));
    line = QRect(0, after ? cell.bottom() : cell.top(), viewport()->width(), 2);
  }
  dropLine_ = line;
  viewport()->update();
}

void FileListView::dropEvent(QDropEvent* event) {
  if (!carriesRows(event, this)) return QTreeView::dropEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
  dropLine_ = {};
  viewport()->update();
  emit rowsDropped(dropRow(event->position().toPoint()));
}

void FileListView::dragLeaveEvent(QDragLeaveEvent* event) {
  dropLine_ = {};
  viewport()->update();
  QTreeView::dragLeaveEvent(event);
}

void FileListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (dropLine_.isNull()) return;
  QPainter painter(viewport());
  painter.fillRect(dropLine_, palette().color(QPalette::Text));
}

std::size_t FileListView::dropRow(const QPoint& position) const {
  const int rows = model() ? model()->rowCount() : 0;
  const QModelIndex index = indexAt(position);
  if (!index.isValid()) return static_cast<std::size_t>(rows);
  const QRect cell = visualRect(index);
  return static_cast<std::size_t>(index.row() + (position.y() > cell.center().y() ? 1 : 0));
}

// Gives the topmost selected row, not Qt's current index. selectedRows promises no order, so the
// minimum is sought: 7, 3, 5 gives 3.
std::optional<int> FileListView::currentRow() const {
  if (!selectionModel()) return std::nullopt;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  int first = rows.front().row();
  for (const QModelIndex& index : rows) first = std::min(first, index.row());
  return first;
}

std::vector<std::size_t> FileListView::selectedRowNumbers() const {
  std::vector<std::size_t> rows;
  if (!selectionModel()) return rows;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  // Ranges come in no fixed order and may share rows across columns: 4 to 6 and 1 to 2 become 1,
  // 2, 4, 5, 6.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void FileListView::selectRanges(const std::vector<std::pair<int, int>>& ranges) {
  if (!model() || !selectionModel()) return;
  // Ranges must span all columns, since selectedRows, used by currentRow, skips partly selected
  // rows.
  const int lastColumn = model()->columnCount() - 1;
  QItemSelection selection;
  for (const auto& [top, bottom] : ranges) selection.select(model()->index(top, 0), model()->index(bottom, lastColumn));
  // One call replaces the old selection, so listeners hear a single change; no ranges clears it.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void FileListView::setListStyle(Colour backColour, Colour fontColour, const QString& fontName, int fontSize) {
  QPalette colours = palette();
  colours.setColor(QPalette::Base, toQColor(backColour));
  colours.setColor(QPalette::Window, toQColor(backColour));  // the text background
  colours.setColor(QPalette::Text, toQColor(fontColour));
  setPalette(colours);
  QFont font = listFont(fontName, fontSize);
  font.setBold(false);
  font.setItalic(false);
  setFont(font);
  // The column captions keep the window's font, so that a large list font does not cut
  // them and a small one keeps them readable.
  header()->setFont(QApplication::font());
}

void FileListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    emit deletePressed();
    return;
  }
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    emit selectAllPressed();
    return;
  }
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::ControlModifier) {
    emit rowsShifted(event->key() == Qt::Key_Up);
    return;
  }
  QTreeView::keyPressEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press before the double-click has already selected the row under the mouse, or
  // cleared the selection on an empty part of the list.
  QTreeView::mouseDoubleClickEvent(event);
  emit doubleClickedAnywhere();
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) { emit menuRequested(event->globalPos()); }

QString FileListView::toolTipFor(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  QStringList parts;
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    if (itemDelegateForIndex(index)->sizeHint(option, index).width() > option.rect.width()) parts << text;
  }
  const QString note = index.data(Qt::ToolTipRole).toString();
  if (!note.isEmpty()) parts << note;
  const int width = std::min(toolTipLineWidth, screen()->availableGeometry().width() / toolTipScreenShare);
  for (QString& part : parts) part = wrapToWidth(part, QToolTip::font(), width);
  return parts.join(QLatin1Char('\n'));
}

// Tooltip events are handled here because the default shows just the model's note, never the cut
// text.
bool FileListView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QString tip = toolTipFor(index);
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    // Passing the cell's rectangle makes the tip vanish once the mouse leaves that cell.
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
  }
  return true;
}

}  // namespace lumo

#include "ui/file_list_model.h"

#include <array>

#include "ui/icons.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

int toRow(std::size_t row) { return static_cast<int>(row); }

}  // namespace

FileListModel::FileListModel(FileList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
  FileListEvents& events = list_.events;
  events.beforeInsert = [this](std::size_t first, std::size_t last) {
    beginInsertRows({}, toRow(first), toRow(last));
  };
  events.afterInsert = [this] { endInsertRows(); };
  events.beforeRemove = [this](std::size_t first, std::size_t last) {
    beginRemoveRows({}, toRow(first), toRow(last));
  };
  events.afterRemove = [this] { endRemoveRows(); };
  events.beforeReset = [this] { beginResetModel(); };
  events.afterReset = [this] { endResetModel(); };
  events.changed = [this](std::size_t first, std::size_t last) {
    emit dataChanged(index(toRow(first), 0), index(toRow(last), lumo::columnCount - 1));
  };
}

FileListModel::~FileListModel() { list_.events = {}; }

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : toRow(list_.count());
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lumo::columnCount; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.count()) return {};
  const FileEntry& entry = list_.entries[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<Column>(index.column());
  if (role == Qt::DisplayRole) {
    switch (column) {
      case Column::OldName: return displayFileName(entry.oldName);
      case Column::NewName: return displayFileName(entry.newNameCell);
      case Column::Directory: return displayFileName(entry.directory);
      case Column::NamingStatus: return toQString(entry.namingStatus);
      case Column::TagStatus: return toQString(entry.tagStatus);
    }
  }
  if (role == Qt::DecorationRole && column == Column::NamingStatus && entry.statusIcon != StatusIcon::None)
    return statusImage(entry.statusIcon);
  if (column == Column::NewName && entry.conflict) {
    if (role == Qt::BackgroundRole) return conflictColours_.background;
    if (role == Qt::ForegroundRole) return conflictColours_.text;
    if (role == Qt::ToolTipRole) return toQString(conflictText(entry.conflict));
  }
  if (role == Qt::ToolTipRole && column == Column::NamingStatus && entry.statusIcon == StatusIcon::Failure &&
      entry.failure.failed())
    return toQString(failureText(entry.failure));
  return {};
}

void FileListModel::setListBackground(Colour background) {
  conflictColours_ = conflictCellColours(background);
  if (!list_.entries.empty()) emit dataChanged(index(0, 0), index(toRow(list_.count() - 1), lumo::columnCount - 1));
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const std::array<QString, lumo::columnCount> captions{
      QStringLiteral("旧文件名"), QStringLiteral("新文件名"), QStringLiteral("路径"), QStringLiteral("命名状态"),
      QStringLiteral("MP3标签状态")};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < lumo::columnCount)
    return captions[static_cast<std::size_t>(section)];
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_list_model.h"

#include <array>

#include "files/conflict_check.h"
#include "text/code_page.h"
#include "text/file_name_text.h"
#include "ui/code_page_list.h"
#include "ui/core_texts.h"
#include "ui/icons.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Presents the core's file list to Qt's views as a table. The list announces its changes through
// its events, which the constructor ties to the model's begin, end and dataChanged calls; data()
// then reads the entry afresh at each request. Names are decoded for display by the code page of
// the settings, and the tips tell how a name was read, or why it cannot be used or its renaming
// failed.
int toRow(std::size_t row) { return static_cast<int>(row); }

// A file name, or the path of its folder.
enum class NamePart { Name, Path };

// What the list guessed about a name or path that is not UTF-8: "GBK编码的文件名".
QString encodingNote(std::string_view bytes, const std::string& codePage, NamePart part) {
  const bool name = part == NamePart::Name;
  // UTF-8 is the normal case and gives an empty text, so the cell shows no tip.
  switch (fileNameEncoding(bytes, codePage)) {
    case NameEncoding::Utf8: return {};
    case NameEncoding::CodePage:
      return (name ? FileListModel::tr("%1编码的文件名") : FileListModel::tr("%1编码的路径"))
          .arg(toQString(readingCodePage(bytes, codePage)));
    case NameEncoding::Undecodable:
      return (name ? FileListModel::tr("无法按%1解码的文件名（无法识别的字节按Latin-1字符显示）")
                   : FileListModel::tr("无法按%1解码的路径（无法识别的字节按Latin-1字符显示）"))
          .arg(codePageShown(codePage));
  }
  return {};
}

// Why an entry has no new name, when a code page stopped it.
QString problemText(const NameCodingProblem& problem) {
  const QString codePage = codePageShown(problem.codePage);
  // Both values go in with one arg() call, so a "%2" among the file name's characters is not taken
  // for a marker.
  if (problem.fault == NameCodingFault::CannotEncode)
    return FileListModel::tr("新文件名中的“%1”无法用%2编码保存，此文件不会更名")
        .arg(toQString(problem.characters), codePage);
  return FileListModel::tr("文件名无法按%1解码，此文件不会更名").arg(codePage);
}

}  // namespace

FileListModel::FileListModel(FileList& list, const AdvancedSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), list_(list), settings_(settings) {
  // A list serves one model at a time, as a second one would replace these handlers.
  FileListEvents& events = list_.events;
  // Qt needs the begin call before the rows change and the end call after it. Both bounds are
  // inclusive: 3 rows inserted at 5 are announced as 5 and 7.
  events.beforeInsert = [this](std::size_t first, std::size_t last) { beginInsertRows({}, toRow(first), toRow(last)); };
  events.afterInsert = [this] { endInsertRows(); };
  events.beforeRemove = [this](std::size_t first, std::size_t last) { beginRemoveRows({}, toRow(first), toRow(last)); };
  events.afterRemove = [this] { endRemoveRows(); };
  events.beforeReset = [this] { beginResetModel(); };
  events.afterReset = [this] { endResetModel(); };
  events.changed = [this](std::size_t first, std::size_t last) {
    // The whole row is announced, whichever cell changed. The constant needs its lumo:: here,
    // because inside the class columnCount names the method.
    emit dataChanged(index(toRow(first), 0), index(toRow(last), lumo::columnCount - 1));
  };
}

// The handlers hold this, so they are cleared before the model goes; the list must still exist at
// that point.
FileListModel::~FileListModel() { list_.events = {}; }

// A valid parent is a cell, and cells of a table have no children.
int FileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : toRow(list_.count()); }

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lumo::columnCount; }

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.count()) return {};
  const FileEntry& entry = list_.entries[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<Column>(index.column());
  if (role == Qt::DisplayRole) {
    switch (column) {
      case Column::OldName: return displayFileName(entry.oldName, settings_.codePage);
      case Column::NewName: return displayFileName(entry.newNameCell, settings_.codePage);
      case Column::Directory: return displayFileName(entry.directory, settings_.codePage);
      // The status left by a run takes precedence; the note on the encoding shows only while there
      // is none.
      case Column::NamingStatus: return coreText(entry.namingStatus.empty() ? entry.encodingNote : entry.namingStatus);
      case Column::TagStatus: return coreText(entry.tagStatus);
    }
  }
  if (role == Qt::DecorationRole && column == Column::NamingStatus && entry.statusIcon != StatusIcon::None)
    return statusImage(entry.statusIcon);
  if (role == Qt::DecorationRole && column == Column::OldName && entry.isFolder) return folderImage();
  // Only a conflict colours the cell; a row without a name shows why in its tip alone.
  if (column == Column::NewName && isConflict(entry.conflict.kind)) {
    if (role == Qt::BackgroundRole) return conflictColours_.background;
    if (role == Qt::ForegroundRole) return conflictColours_.text;
  }
  if (role == Qt::ToolTipRole) return toolTip(entry, column);
  // An invalid QVariant leaves the view to its default for this role.
  return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  // Rows are dragged to another place in the list (FileListView); nothing is dropped on one.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::ItemFlags();
}

void FileListModel::setListBackground(Colour background) {
  // The colours are worked out once per background and kept for data(), so all rows must then be
  // drawn again. With an empty list count() - 1 would wrap around, hence the check.
  conflictColours_ = conflictCellColours(background);
  if (!list_.entries.empty()) emit dataChanged(index(0, 0), index(toRow(list_.count() - 1), lumo::columnCount - 1));
}

QVariant FileListModel::toolTip(const FileEntry& entry, Column column) const {
  const std::string& codePage = settings_.codePage;
  switch (column) {
    case Column::OldName: return encodingNote(entry.oldName, codePage, NamePart::Name);
    case Column::NewName:
      // A name the code page could not make says why it is empty, better than "不合法".
      if (entry.codingProblem) return problemText(entry.codingProblem);
      if (entry.conflict) return entryMarkText(entry);
      return encodingNote(entry.newNameCell, codePage, NamePart::Name);
    case Column::Directory: return encodingNote(entry.directory, codePage, NamePart::Path);
    case Column::NamingStatus:
      // The reason shows only while the icon marks a failure, so a failure record alone gives no
      // tip.
      if (entry.statusIcon == StatusIcon::Failure && entry.failure.failed()) return renameFailureText(entry.failure);
      return {};
    default: return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The captions stand in the order of Column, as the section is their index. They are only marked
  // here; tr() looks them up at each request.
  static constexpr std::array<const char*, lumo::columnCount> captions{QT_TR_NOOP("旧文件名"), QT_TR_NOOP("新文件名"),
                                                                       QT_TR_NOOP("路径"), QT_TR_NOOP("命名状态"),
                                                                       QT_TR_NOOP("MP3标签状态")};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < lumo::columnCount)
    return tr(captions[static_cast<std::size_t>(section)]);
  // For the rows Qt's default gives section + 1, the same count from 1 that the messages naming
  // another row use.
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace lumo

#pragma once

#include <QAbstractTableModel>

#include "files/file_list.h"

namespace lumo {

// The list view's model: a window onto FileList, with no item object per row. It hears
// of every change through the list's events.
class FileListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit FileListModel(FileList& list, QObject* parent = nullptr);
  ~FileListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  FileList& list_;
};

}  // namespace lumo

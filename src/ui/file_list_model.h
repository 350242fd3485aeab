#pragma once

#include <QAbstractTableModel>

#include "files/file_list.h"
#include "ui/colours.h"

namespace lumo {

// The list view's model: a window onto FileList, with no item object per row. It hears
// of every change through the list's events. A new name that conflicts is drawn in the
// conflict colours, with the reason as its tooltip; a failed status has the failure's
// reason as its tooltip.
class FileListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit FileListModel(FileList& list, QObject* parent = nullptr);
  ~FileListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The list's background, from which the conflict colours are chosen.
  void setListBackground(Colour background);

 private:
  FileList& list_;
  CellColours conflictColours_ = conflictCellColours(defaultBackColour);
};

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "ui/colours.h"

namespace lumo {

// The list view's model: a window onto FileList, with no item object per row. It hears
// of every change through the list's events. Names that are not UTF-8 are shown read in the
// code page of the settings, and their cells say so in their tooltips. A new name that
// conflicts is drawn in the conflict colours, with the reason as its tooltip; a failed
// status has the failure's reason as its tooltip. A folder of its own shows a folder image
// beside its name.
class FileListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  FileListModel(FileList& list, const AdvancedSettings& settings, QObject* parent = nullptr);
  ~FileListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The list's background, from which the conflict colours are chosen.
  void setListBackground(Colour background);

 private:
  QVariant toolTip(const FileEntry& entry, Column column) const;

  FileList& list_;
  const AdvancedSettings& settings_;
  CellColours conflictColours_ = conflictCellColours(defaultBackColour);
};

}  // namespace lumo

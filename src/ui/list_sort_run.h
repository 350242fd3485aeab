// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "rules/list_sort.h"

namespace lumo {

class TagJob;

// Sorting the list (the submenu 排序). A key that looks at the files (their modification
// time, size, date taken or track number) has their values read on a thread of its own,
// so that the window takes input while a large folder is read; the list is sorted when
// they are all in, and only if it still holds the same files in the same order, since
// values read for other rows would put them anywhere. A sort by name needs no reading and
// is done at once. A new sort stops the one that runs.
class ListSortRun final : public QObject {
  Q_OBJECT

 public:
  // `list` and `settings` are the window's and outlive the run.
  ListSortRun(FileList& list, const AdvancedSettings& settings, QObject* parent = nullptr);
  ~ListSortRun() override;

  void start(SortKey key, bool reverse);
  bool isRunning() const { return job_ != nullptr; }

 signals:
  // The list was sorted: its rows hold other entries now.
  void sorted();
  // A sort that read the files ended, sorted or not (after sorted).
  void finished();

 private:
  void valuesRead(SortKey key, bool reverse, const std::vector<std::string>& paths, const SortValues& values);

  FileList& list_;
  const AdvancedSettings& settings_;
  std::unique_ptr<TagJob> job_;
};

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "tags/tag_repair.h"
#include "ui/tag_repair_run.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumo {

class TagJob;

// "标签转为Unicode": the repair of the selected MP3 files, seen before it is written. The
// table shows each file whose ID3v2 tag holds code-page texts, ticked, and below it each such
// text: the field, its stored bytes, the code page it is read in and the text it becomes.
// The user switches a file, or all of them, to another code page, where the automatic one
// guessed wrong (traditional characters in GBK read as Western letters), and unticks what
// is not to be written. The files are read on a thread of their own; "写入" closes the
// window accepted, and chosen() tells the ticked files with their code pages, for the run.
class TagRepairWindow final : public QDialog {
  Q_OBJECT

 public:
  struct File {
    std::size_t row;   // in the main list
    std::string path;  // directory + name, as the file system has it
    std::string name;  // the name as the list shows it
  };

  TagRepairWindow(std::vector<File> files, const AdvancedSettings& settings, QWidget* parent = nullptr);
  ~TagRepairWindow() override;

  // The ticked files, each with the code page its texts are to be read in, and the files
  // that showed nothing to convert or could not be read, so that the run tells their rows
  // so too; an unticked file is not among them.
  std::vector<TagRepairRun::File> chosen() const;
  bool isReading() const { return reader_ != nullptr; }

 private:
  struct Shown {
    std::size_t file;  // index in files_
    std::vector<CodePageText> texts;
    std::string codePage;
    QTreeWidgetItem* item = nullptr;
  };

  void read(std::size_t index, TagRepairTexts texts);
  void readingDone();
  void showTexts(Shown& shown);
  void applyCodePage(bool toAll);
  void selectionChanged();
  void updateState();

  std::vector<File> files_;
  AdvancedSettings settings_;
  std::vector<Shown> shown_;
  std::vector<std::size_t> notShown_;  // files with nothing to show, in files_
  int nothing_ = 0;
  int failed_ = 0;
  QTreeWidget* table_ = nullptr;
  QComboBox* codePageList_ = nullptr;
  QPushButton* allButton_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  QLabel* summary_ = nullptr;
  std::unique_ptr<TagJob> reader_;
};

}  // namespace lumo

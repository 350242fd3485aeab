// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "rules/tags_from_name.h"
#include "ui/tag_job.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace lumo {

class Dialogs;
class NameTagPreviewModel;

// "从文件名生成标签": tags for audio files from their names: an MP3 file's ID3 tags, as the
// user chooses, and the own tag of a file of any other format. The user writes a pattern in the
// naming pattern's language (or takes one of the MP3 page's preset schemes, read the other
// way round) and chooses the tags to write; the table shows what each file would get, and
// "不匹配" where its name does not fit. "写入标签" writes them, one file after the other on
// a thread of its own, saving each file's old tag bytes first; "撤消标签写入" puts the last
// such write back. Each file's outcome also goes to its row of the main list, through
// `rowStatus`.
class TagsFromNameWindow final : public QDialog {
  Q_OBJECT

 public:
  struct File {
    std::size_t row;   // in the main list
    std::string path;  // directory + name, as the file system has it
    std::string name;
  };
  using RowStatus = std::function<void(std::size_t row, const QString& status)>;

  TagsFromNameWindow(std::vector<File> files, const AdvancedSettings& settings, Dialogs& dialogs, RowStatus rowStatus,
                     QWidget* owner);
  ~TagsFromNameWindow() override;

  bool isWorking() const { return job_ != nullptr; }
  // The two commands, as their buttons run them.
  void writeTags();
  void undoTagWrite();

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 signals:
  // Once a write or an undo has reported on its last file.
  void workFinished();

 private:
  void buildControls();
  // Reads the pattern and the target again and plans every file.
  void planFiles();
  NameTagOptions options() const;
  void setWorking(bool working);
  // Runs the work on its job, showing `startText`; at its end `summary` is shown, unless
  // the work was refused before its first file (refuse).
  void runJob(TagJob::Work work, const QString& startText, std::function<QString()> summary);
  void refuse(const QString& text);
  void finishWork(const QString& summary);
  // Asks before a write, naming the number of files and what it cuts, loses or replaces.
  bool confirmWrite();
  // The status line; a text longer than its two lines is shown whole in its tooltip.
  void showStatus(const QString& text);
  void report(const QString& text, bool failed);

  std::vector<File> files_;
  std::vector<NameTagPlan> plans_;
  AdvancedSettings settings_;
  Dialogs& dialogs_;
  RowStatus rowStatus_;
  std::string stateDirectory_;  // where the journal of the last tag write, its undo, lives
  std::string undoneJournal_;   // the journal the last undo took its bytes from

  QLineEdit* patternBox_ = nullptr;
  QComboBox* schemeBox_ = nullptr;
  QLabel* describeLabel_ = nullptr;
  QRadioButton* v2Button_ = nullptr;
  QRadioButton* v1Button_ = nullptr;
  QRadioButton* bothButton_ = nullptr;
  QTableView* table_ = nullptr;
  NameTagPreviewModel* model_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QPushButton* writeButton_ = nullptr;
  QPushButton* undoButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  std::unique_ptr<TagJob> job_;
  QPointer<QWidget> focusBefore_;  // while a job runs
  bool refused_ = false;
  struct Counts {
    int done = 0, failed = 0, skipped = 0, changed = 0;
    std::size_t damaged = 0;  // places where the undo record failed its checks
  } counts_;
};

}  // namespace lumo

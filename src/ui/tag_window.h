// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "tags/tag_record.h"
#include "tags/tag_update.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class Dialogs;
struct SectionDesign;

// "MP3标签信息": the ID3v1 and the ID3v2 tag of one MP3 file side by side, to edit, copy
// from one onto the other, switch off and write back. What it keeps between openings
// (the change flags, the last genre selections) lives in TagWindowState.
class TagWindow final : public QDialog {
  Q_OBJECT

 public:
  // Reads both tags of the file at `filePath` (the file system's bytes) into the window,
  // their texts in the code page of the settings, which an update writes by too, after
  // settling a write of it that was cut short. When the file cannot be read, the failure
  // has been reported and isLoaded() is false: the window is not to be shown. A path that
  // is not UTF-8 is shown read in the settings' code page; the settings also say whether
  // an update rewrites the file in place.
  TagWindow(TagWindowState& state, const AdvancedSettings& settings, Dialogs& dialogs, std::string filePath,
            QWidget* owner);

  bool isLoaded() const { return loaded_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // One tag's controls; `fields` pairs each record field with its edit box (a QLineEdit
  // or a MultiLineEditBox). `loaded` is the tag as the file held it, and `edited` the
  // fields the user has changed since (by typing, choosing or copying): an update writes
  // the others as they were loaded, so that their stored bytes stay.
  struct Section {
    QGroupBox* group = nullptr;
    QCheckBox* enabled = nullptr;
    QComboBox* genre = nullptr;
    QPushButton* copy = nullptr;
    struct Field {
      std::string TagRecord::*text;
      QWidget* box;
    };
    std::vector<Field> fields;
    std::optional<TagRecord> loaded;
    std::vector<std::string TagRecord::*> edited;
    QWidget* box(std::string TagRecord::*text) const;
    void markEdited(std::string TagRecord::*text);
    // The text to write: the box's when the field was edited or nothing was loaded.
    bool keepsLoaded(std::string TagRecord::*text) const;
  };

  void buildControls();
  void buildSection(Section& section, const SectionDesign& design);
  void widenLabelColumn(const std::vector<QLabel*>& labels, Section& section, QLabel* genreLabel);
  void connectHandlers();

  bool loadTagWindow(const std::string& filePath);
  void showId3v1Fields(const TagRecord& record);
  void showId3v2Fields(const TagRecord& record);
  void applyId3v1Enabled();
  void applyId3v2Enabled();
  void applyEnabled(const Section& section);
  void copyId3v1ToId3v2();
  void copyId3v2ToId3v1();
  void markId3v1Changed();
  void markId3v2Changed();
  void genre1Selected();
  void genre2Selected();
  TagRecord collectId3v1Fields() const;
  TagRecord collectId3v2Fields() const;
  void updateTags();

  // The item the text shown in 流派2组合框 names, or -1.
  int shownId3v2GenreItem() const;
  void report(const QString& text, bool failed);
  // Asks whether to write texts with "?" in place of what the code page cannot hold.
  bool confirmLosses(const TagLosses& losses);

  TagWindowState& state_;
  const AdvancedSettings& settings_;
  Dialogs& dialogs_;
  bool loaded_ = false;
  // Set while the window fills its boxes from the file: those changes are no edits.
  bool showing_ = false;

  QLineEdit* pathBox_ = nullptr;
  Section id3v1_;
  Section id3v2_;
  QPushButton* updateButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace lumo

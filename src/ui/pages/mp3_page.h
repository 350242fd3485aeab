// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "rules/mp3_mode.h"
#include "ui/pages/mode_page.h"

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace lumo {

class NumberBox;

// Page "MP3标签" of the tab control: the naming pattern, which tag version is read first,
// the digits of the track number, the preset schemes, the six field buttons and the
// reference box that spells the pattern out, or says why it cannot be read, and the
// target folder (目标文件夹) that the folders of a pattern with "/" go below. Every change
// that affects the names asks for a preview.
class Mp3Page final : public ModePage {
  Q_OBJECT

 public:
  explicit Mp3Page(QWidget* parent = nullptr);

  // The options as the controls hold them now.
  Mp3NamingOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("MP3标签"); }

  // The click handler of all six field buttons: appends the token whose digit ends the
  // clicked button's tag.
  void appendFieldToken(const QObject* clickedButton);
  // The choice of a preset scheme: writes its pattern, clears the choice again, gives the
  // pattern box the focus and previews once.
  void applyPresetScheme(int index);
  // The pattern box changed: cuts a pattern that grew past the limit, spells it out in
  // the reference box and previews.
  void describeNamingPattern();
  // The folder the files go below (absolute, ending with "/"), or none.
  void setTargetFolder(const std::string& folder);
  const std::string& targetFolder() const { return targetFolder_; }

 signals:
  // The button "文件名→标签": the window that makes tags from file names.
  void tagsFromNameRequested();
  // "选择目标文件夹...": the window asks for the folder with its folder dialog.
  void targetFolderRequested();

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  QComboBox* schemeBox_ = nullptr;
  QRadioButton* preferV1Button_ = nullptr;
  QRadioButton* preferV2Button_ = nullptr;
  QLineEdit* patternBox_ = nullptr;
  NumberBox* trackDigitsBox_ = nullptr;
  QLineEdit* referenceBox_ = nullptr;
  QToolButton* targetButton_ = nullptr;
  QAction* noTargetItem_ = nullptr;
  std::string targetFolder_;
  // Set while a preset is written, so that the change of the pattern box does not
  // preview before the preset's own single preview.
  bool holdPreview_ = false;
};

}  // namespace lumo

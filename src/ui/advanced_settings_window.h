// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/app_settings.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QTableWidget;

namespace lumo {

// "高级设置": the settings beyond the display settings of "设置" — the legacy code page and
// how tag texts are read and written, the order of a rename pass, how tags reach the file,
// how tag texts are made fit for file names, and the language of the windows. Built from the
// settings at every opening; "确定" takes what the controls show, "取消" and the close box
// nothing.
class AdvancedSettingsWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit AdvancedSettingsWindow(AdvancedSettings& settings, QWidget* parent = nullptr);

 signals:
  // "确定" stored settings that differ from those the window opened with.
  void settingsChanged();

 private:
  QWidget* buildNameGroup();
  QWidget* buildLanguageGroup();
  void fillControls();
  void showCharacterMap(const std::vector<CharacterMapping>& map);
  AdvancedSettings readControls() const;
  void confirm();

  AdvancedSettings& settings_;
  QComboBox* codePageList_ = nullptr;
  QCheckBox* detectUtf8Box_ = nullptr;
  QCheckBox* keepNameCodePageBox_ = nullptr;
  QRadioButton* unicodeRadio_ = nullptr;
  QRadioButton* legacyRadio_ = nullptr;
  QRadioButton* listOrderRadio_ = nullptr;
  QRadioButton* autoOrderRadio_ = nullptr;
  QCheckBox* inPlaceBox_ = nullptr;
  QTableWidget* characterMapTable_ = nullptr;
  QCheckBox* fatSafeBox_ = nullptr;
  QComboBox* languageList_ = nullptr;
};

}  // namespace lumo

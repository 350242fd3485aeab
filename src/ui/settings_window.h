// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "app/app_settings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lumo {

class ColourPicker;
class Dialogs;
class NumberBox;

// "设置": the preview options and the list's colours and font. It is built anew at every
// opening from the settings, changes them only through "确定" or "应用" (and the face
// chosen with "字体..." at once), and applies them through `applyListStyle`.
class SettingsWindow final : public QDialog {
  Q_OBJECT

 public:
  SettingsWindow(AppSettings& settings, Dialogs& dialogs, std::function<void()> applyListStyle);

  // What the font dialog holds: it opens with these and keeps what the user chose.
  struct FontChoice {
    QString face = QStringLiteral("宋体");
    int size = 10;
    bool bold = false;
    bool italic = false;
  };
  const FontChoice& fontChoice() const { return fontChoice_; }

 private:
  void buildControls();
  void connectHandlers();
  void fillSettingsWindow();
  void updatePreviewOptionStates();
  void showDefaultSettings();
  void readSettingsWindow();
  void countTextChanged();
  void chooseFont();
  // Says which face the list is drawn in with the font chosen.
  void showFontInUse();
  void confirm();
  void apply();

  AppSettings& settings_;
  Dialogs& dialogs_;
  std::function<void()> applyListStyle_;
  FontChoice fontChoice_;

  QCheckBox* autoPreviewBox_ = nullptr;
  QRadioButton* previewCountRadio_ = nullptr;
  NumberBox* previewCountBox_ = nullptr;
  QRadioButton* previewAllRadio_ = nullptr;
  ColourPicker* backColourPicker_ = nullptr;
  ColourPicker* fontColourPicker_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  QLabel* fontInUseLabel_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
};

}  // namespace lumo

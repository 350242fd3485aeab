// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/insert_mode.h"
#include "ui/pages/mode_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumo {

class NumberBox;

// Page "插入": the options of the insert mode.
class InsertPage final : public ModePage {
  Q_OBJECT

 public:
  explicit InsertPage(QWidget* parent);

  // The options as the controls hold them now.
  InsertOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("插入"); }

  // Copies the text for the main name into the box of the extension's text.
  void mirrorInsertText();

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  void nameTextChanged();
  void keepConsistentClicked();

  QLineEdit* nameTextBox_;
  QLabel* extTextLabel_;
  QLineEdit* extTextBox_;
  QCheckBox* keepConsistentBox_;
  QRadioButton* namePositionButton_;
  NumberBox* namePositionBox_;
  QRadioButton* nameEndButton_;
  QRadioButton* extPositionButton_;
  NumberBox* extPositionBox_;
  QRadioButton* extEndButton_;
};

}  // namespace lumo

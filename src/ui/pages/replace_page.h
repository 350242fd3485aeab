// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/replace_mode.h"
#include "ui/pages/mode_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumo {

// Page "替换/删除": the options of the replace/delete mode. Under the find box it tells why
// a regular expression cannot be used.
class ReplacePage final : public ModePage {
  Q_OBJECT

 public:
  explicit ReplacePage(QWidget* parent);

  // The options as the controls hold them now.
  ReplaceOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return tr("替换/删除"); }

 protected:
  void setModeOptions(const ModeOptions& options) override;

 private:
  void changed();
  void showRegexProblem();

  QLineEdit* findBox_;
  QLineEdit* replaceBox_;
  QCheckBox* caseSensitiveBox_;
  QCheckBox* regexBox_;
  QLabel* regexProblemLabel_;
  QRadioButton* fileNameOnlyButton_;
  QRadioButton* extensionOnlyButton_;
  QRadioButton* bothButton_;
};

}  // namespace lumo

#pragma once

#include "rules/replace_mode.h"
#include "ui/pages/mode_page.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace lumo {

// Page "替换/删除": the options of the replace/delete mode.
class ReplacePage final : public ModePage {
  Q_OBJECT

 public:
  explicit ReplacePage(QWidget* parent);

  // The options as the controls hold them now.
  ReplaceOptions options() const;
  ModeOptions modeOptions() const override { return options(); }
  QString caption() const override { return QStringLiteral("替换/删除"); }

 private:
  QLineEdit* findBox_;
  QLineEdit* replaceBox_;
  QCheckBox* caseSensitiveBox_;
  QRadioButton* extensionOnlyButton_;
  QRadioButton* bothButton_;
};

}  // namespace lumo

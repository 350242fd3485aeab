#pragma once

#include "rules/replace_mode.h"
#include "ui/kit/tab_control.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace lumo {

// Page "替换/删除": the options of the replace/delete mode.
class ReplacePage final : public TabPage {
  Q_OBJECT

 public:
  explicit ReplacePage(QWidget* parent);

  // The options as the controls hold them now.
  ReplaceOptions options() const;

 signals:
  void previewRequested();

 private:
  QLineEdit* findBox_;
  QLineEdit* replaceBox_;
  QCheckBox* caseSensitiveBox_;
  QRadioButton* extensionOnlyButton_;
  QRadioButton* bothButton_;
};

}  // namespace lumo

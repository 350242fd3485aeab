#pragma once

#include <QWidget>

#include "rules/replace_mode.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace lumo {

// Page "替换/删除": the options of the replace/delete mode.
class ReplacePage final : public QWidget {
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

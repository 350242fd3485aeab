// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "rules/list_filter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace lumo {

class Dialogs;

// "过滤设置": asks which listed rows to remove, those whose name has an extension or
// contains a text, or all others. Its owner runs the filter it reports; the window may
// stay open for several filters in a row.
class FilterWindow final : public QDialog {
  Q_OBJECT

 public:
  FilterWindow(Dialogs& dialogs, QWidget* owner);

  // The click of "确定": reports the filter its controls hold, or warns of what is
  // missing.
  void applyFilter();

 signals:
  // Raised by "确定" with a complete filter, before the window closes.
  void filterChosen(const lumo::ListFilter& filter);

 private:
  void buildControls();
  void warn(const QString& text);

  Dialogs& dialogs_;
  QComboBox* operationBox_ = nullptr;
  QRadioButton* extensionRadio_ = nullptr;
  QComboBox* extensionBox_ = nullptr;
  QRadioButton* containsRadio_ = nullptr;
  QLineEdit* containsBox_ = nullptr;
  QCheckBox* closeWhenDoneBox_ = nullptr;
};

}  // namespace lumo

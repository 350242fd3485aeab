#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace lumo {

class MainWindow;

// "过滤设置": removes the listed rows whose name has an extension or contains a text, or
// keeps only those. It works on the list alone, never on the files, and may stay open
// for several filters in a row.
class FilterWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit FilterWindow(MainWindow& mainWindow);

  // The click of "确定".
  void applyFilter();

 private:
  void buildControls();
  void warn(const QString& text);

  MainWindow& mainWindow_;
  QComboBox* operationBox_ = nullptr;
  QRadioButton* extensionRadio_ = nullptr;
  QComboBox* extensionBox_ = nullptr;
  QRadioButton* containsRadio_ = nullptr;
  QLineEdit* containsBox_ = nullptr;
  QCheckBox* closeWhenDoneBox_ = nullptr;
};

}  // namespace lumo

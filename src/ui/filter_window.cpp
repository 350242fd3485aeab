#include "ui/filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "rules/name_split.h"
#include "ui/design_geometry.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

constexpr int windowWidth = 280;
constexpr int windowHeight = 172;

enum Operation : int { RemoveMatching = 0, KeepMatching = 1 };

}  // namespace

FilterWindow::FilterWindow(MainWindow& mainWindow) : QDialog(&mainWindow), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("FilterWindow"));
  setWindowTitle(QStringLiteral("过滤设置"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(windowWidth, windowHeight);
  setModal(true);
  buildControls();
}

void FilterWindow::buildControls() {
  auto* operationLabel = new QLabel(QStringLiteral("操作方式："), this);
  place(operationLabel, 16, 18, 64, 14);
  operationBox_ = new QComboBox(this);
  operationBox_->setObjectName(QStringLiteral("操作方式组合框"));
  operationBox_->addItems({QStringLiteral("删除"), QStringLiteral("保留")});
  operationBox_->setCurrentIndex(RemoveMatching);
  place(operationBox_, 84, 14, 90, 22);

  extensionRadio_ = new QRadioButton(QStringLiteral("扩展名"), this);
  extensionRadio_->setObjectName(QStringLiteral("扩展名单选框"));
  extensionRadio_->setChecked(true);
  place(extensionRadio_, 16, 50, 80, 16);
  extensionBox_ = new QComboBox(this);
  extensionBox_->setObjectName(QStringLiteral("扩展名组合框"));
  extensionBox_->setEditable(true);
  extensionBox_->setInsertPolicy(QComboBox::NoInsert);
  extensionBox_->addItems({QStringLiteral("txt"), QStringLiteral("mp3"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                           QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("wav"), QStringLiteral("wma"),
                           QStringLiteral("fla"), QStringLiteral("swf"), QStringLiteral("rm"), QStringLiteral("avi"),
                           QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("doc"),
                           QStringLiteral("ppt")});
  extensionBox_->setCurrentIndex(-1);  // opens empty
  place(extensionBox_, 100, 47, 160, 22);

  containsRadio_ = new QRadioButton(QStringLiteral("包含内容"), this);
  containsRadio_->setObjectName(QStringLiteral("包含内容单选框"));
  place(containsRadio_, 16, 80, 80, 16);
  containsBox_ = new QLineEdit(this);
  containsBox_->setObjectName(QStringLiteral("包含内容编辑框"));
  place(containsBox_, 100, 77, 160, 22);

  // Until the user picks one of the two ways, both inputs stay usable.
  connect(extensionRadio_, &QRadioButton::clicked, this, [this] {
    extensionBox_->setEnabled(true);
    containsBox_->setEnabled(false);
  });
  connect(containsRadio_, &QRadioButton::clicked, this, [this] {
    containsBox_->setEnabled(true);
    extensionBox_->setEnabled(false);
  });

  closeWhenDoneBox_ = new QCheckBox(QStringLiteral("过滤完成后关闭对话框"), this);
  closeWhenDoneBox_->setObjectName(QStringLiteral("过滤完成后关闭对话框选择框"));
  closeWhenDoneBox_->setChecked(true);
  place(closeWhenDoneBox_, 16, 108, 180, 16);

  auto* okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("确定按钮"));
  okButton->setDefault(true);
  place(okButton, 110, 136, 70, 24);
  connect(okButton, &QPushButton::clicked, this, [this] { applyFilter(); });
  auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
  cancelButton->setObjectName(QStringLiteral("取消按钮"));
  place(cancelButton, 190, 136, 70, 24);
  connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void FilterWindow::warn(const QString& text) {
  mainWindow_.dialogs().showMessage(this, {text, QStringLiteral("过滤设置"), MessageIcon::Warning, MessageButtons::Ok});
}

void FilterWindow::applyFilter() {
  const int operation = operationBox_->currentIndex();
  if (operation < 0) {
    warn(QStringLiteral("请选择操作方式！"));
    return;
  }
  std::function<bool(const FileEntry&)> matches;
  if (extensionRadio_->isChecked()) {
    const std::string extension = toUtf8(extensionBox_->currentText());
    if (extension.empty()) {
      warn(QStringLiteral("扩展名不能空！"));
      return;
    }
    matches = [extension](const FileEntry& entry) { return hasExtension(entry.oldName, extension); };
  } else if (containsRadio_->isChecked()) {
    const QString text = containsBox_->text();
    if (text.isEmpty()) {
      warn(QStringLiteral("'包含内容'不能空！"));
      return;
    }
    // Compared as the list shows the name, so letter case is ignored beyond ASCII too.
    matches = [text, codePage = mainWindow_.state().settings.advanced.codePage](const FileEntry& entry) {
      return displayFileName(entry.oldName, codePage).contains(text, Qt::CaseInsensitive);
    };
  }

  {
    const WaitCursor busy;
    FileList& files = mainWindow_.state().files;
    if (matches) {
      // The rows are picked from the last to the first and then removed in one call,
      // which keeps a list of a hundred thousand rows quick to thin out.
      std::vector<std::size_t> doomed;
      for (std::size_t row = files.count(); row-- > 0;)
        if (matches(files.entries[row]) == (operation == RemoveMatching)) doomed.push_back(row);
      removeRows(files, std::move(doomed));
    }
    mainWindow_.updateStatusBar();
    if (files.count() == 0) {
      // "撤消" keeps its state.
      mainWindow_.setToolbarButtonEnabled(MainWindow::RenameButton, false);
      mainWindow_.setToolbarButtonEnabled(MainWindow::PreviewButton, false);
    }
  }
  if (closeWhenDoneBox_->isChecked()) accept();
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialogs.h"
#include "ui/kit/controls.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Builds the controls for one filter and, at each click of the OK button, turns their state into a
// ListFilter. The constructor makes all the controls before it returns, so the handlers use their
// pointers unchecked. applyFilter reads the controls afresh each time and stops at the first thing
// missing, with a warning and the window left open. A complete filter goes out through
// filterChosen, and then the window closes if its last box is ticked.
constexpr int windowWidth = 280;
constexpr int windowHeight = 172;

// The values are the item indexes of operationBox_, whose items are added in this order;
// applyFilter compares currentIndex() with them, so a reordered list would swap removing and
// keeping.
enum Operation { RemoveMatching = 0, KeepMatching = 1 };

}  // namespace

FilterWindow::FilterWindow(Dialogs& dialogs, QWidget* owner) : QDialog(owner), dialogs_(dialogs) {
  setUpDesignWindow(*this, u"FilterWindow", tr("过滤设置"), {windowWidth, windowHeight});
  buildControls();
}

void FilterWindow::buildControls() {
  // The design names no caption label.
  makeLabel(this, {}, tr("操作方式："), {16, 18, 64, 14});
  operationBox_ = makeControl<QComboBox>(this, u"操作方式组合框", {84, 14, 90, 22});
  operationBox_->addItems({tr("删除"), tr("保留")});
  operationBox_->setCurrentIndex(RemoveMatching);

  extensionRadio_ = makeRadioButton(this, u"扩展名单选框", tr("扩展名"), {16, 50, 80, 16}, true);
  extensionBox_ = makeControl<QComboBox>(this, u"扩展名组合框", {100, 47, 160, 22});
  extensionBox_->setEditable(true);
  // Pressing Enter after typing another extension must not add it to the choices.
  extensionBox_->setInsertPolicy(QComboBox::NoInsert);
  extensionBox_->addItems({QStringLiteral("txt"), QStringLiteral("mp3"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                           QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("wav"), QStringLiteral("wma"),
                           QStringLiteral("fla"), QStringLiteral("swf"), QStringLiteral("rm"), QStringLiteral("avi"),
                           QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("doc"),
                           QStringLiteral("ppt")});
  // Adding items to an empty combo box selects the first one, so without this the box would show
  // txt; -1 also clears the edit line.
  extensionBox_->setCurrentIndex(-1);  // opens empty

  containsRadio_ = makeRadioButton(this, u"包含内容单选框", tr("包含内容"), {16, 80, 80, 16}, false);
  containsBox_ = makeEditBox(this, u"包含内容编辑框", {100, 77, 160, 22});

  // Until the user picks one of the two ways, both inputs stay usable.
  connect(extensionRadio_, &QRadioButton::clicked, this, [this] {
    extensionBox_->setEnabled(true);
    containsBox_->setEnabled(false);
  });
  connect(containsRadio_, &QRadioButton::clicked, this, [this] {
    containsBox_->setEnabled(true);
    extensionBox_->setEnabled(false);
  });

  closeWhenDoneBox_ = makeCheckBox(this, u"过滤完成后关闭对话框选择框", tr("过滤完成后关闭对话框"), {16, 108, 180, 16});
  closeWhenDoneBox_->setChecked(true);

  QPushButton* okButton = makeButton(this, u"确定按钮", tr("确定"), {110, 136, 70, 24});
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, [this] { applyFilter(); });
  QPushButton* cancelButton = makeButton(this, u"取消按钮", tr("取消"), {190, 136, 70, 24});
  connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void FilterWindow::warn(const QString& text) {
  dialogs_.showMessage(this, {text, tr("过滤设置"), MessageIcon::Warning, MessageButtons::Ok});
}

void FilterWindow::applyFilter() {
  const int operation = operationBox_->currentIndex();
  // currentIndex() is -1 when no item is selected.
  if (operation < 0) {
    warn(tr("请选择操作方式！"));
    return;
  }
  ListFilter filter;
  filter.action = operation == RemoveMatching ? FilterAction::RemoveMatching : FilterAction::KeepMatching;
  // With neither way chosen no row is looked at.
  const bool chosen = extensionRadio_->isChecked() || containsRadio_->isChecked();
  // Index 0 with the extension mp3 gives RemoveMatching, Extension and the pattern mp3. An empty
  // pattern returns before both the signal and the close.
  if (extensionRadio_->isChecked()) {
    filter.match = FilterMatch::Extension;
    filter.pattern = toUtf8(extensionBox_->currentText());
    if (filter.pattern.empty()) {
      warn(tr("扩展名不能空！"));
      return;
    }
  } else if (containsRadio_->isChecked()) {
    filter.match = FilterMatch::ContainedText;
    filter.pattern = toUtf8(containsBox_->text());
    if (filter.pattern.empty()) {
      warn(tr("'包含内容'不能空！"));
      return;
    }
  }
  if (chosen) emit filterChosen(filter);
  // This does not depend on `chosen`: with neither way picked nothing is reported, yet a ticked
  // box still closes the window.
  if (closeWhenDoneBox_->isChecked()) accept();
}

}  // namespace lumo

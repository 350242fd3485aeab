#include "ui/advanced_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/code_page_list.h"

namespace lumo {

namespace {

QRadioButton* addRadio(QVBoxLayout* layout, const char16_t* name, const char16_t* text) {
  auto* radio = new QRadioButton(QString::fromUtf16(text));
  radio->setObjectName(QString::fromUtf16(name));
  layout->addWidget(radio);
  return radio;
}

QLabel* addNote(QVBoxLayout* layout, const char16_t* text) {
  auto* note = new QLabel(QString::fromUtf16(text));
  note->setWordWrap(true);
  note->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(note);
  return note;
}

}  // namespace

AdvancedSettingsWindow::AdvancedSettingsWindow(AdvancedSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("高级设置窗口"));
  setWindowTitle(QStringLiteral("高级设置"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* codePageGroup = new QGroupBox(QStringLiteral("代码页"));
  codePageGroup->setObjectName(QStringLiteral("代码页分组框"));
  auto* codePageLayout = new QVBoxLayout(codePageGroup);
  auto* codePageRow = new QHBoxLayout;
  auto* codePageLabel = new QLabel(QStringLiteral("旧编码文字的代码页(&C)："));
  codePageList_ = new QComboBox;
  codePageList_->setObjectName(QStringLiteral("代码页组合框"));
  addCodePageItems(codePageList_);
  codePageLabel->setBuddy(codePageList_);
  codePageRow->addWidget(codePageLabel);
  codePageRow->addWidget(codePageList_, 1);
  codePageLayout->addLayout(codePageRow);
  addNote(codePageLayout, u"用于ID3v1标签、以编码0保存的ID3v2文字，以及不是UTF-8的文件名。");
  detectUtf8Box_ = new QCheckBox(QStringLiteral("文字是有效的UTF-8时按UTF-8读取(&U)"));
  detectUtf8Box_->setObjectName(QStringLiteral("识别UTF8选择框"));
  codePageLayout->addWidget(detectUtf8Box_);
  layout->addWidget(codePageGroup);

  auto* encodingGroup = new QGroupBox(QStringLiteral("写入ID3v2标签的非ASCII文字"));
  encodingGroup->setObjectName(QStringLiteral("ID3v2编码分组框"));
  auto* encodingLayout = new QVBoxLayout(encodingGroup);
  unicodeRadio_ = addRadio(encodingLayout, u"Unicode编码单选框", u"Unicode（UTF-16），所有播放器都能读取(&N)");
  legacyRadio_ = addRadio(encodingLayout, u"代码页编码单选框", u"代码页（编码0），仅供只认旧编码的老式播放器(&L)");
  layout->addWidget(encodingGroup);

  auto* orderGroup = new QGroupBox(QStringLiteral("更名顺序"));
  orderGroup->setObjectName(QStringLiteral("更名顺序分组框"));
  auto* orderLayout = new QVBoxLayout(orderGroup);
  listOrderRadio_ = addRadio(orderLayout, u"列表顺序单选框", u"按列表顺序逐个更名(&T)");
  autoOrderRadio_ = addRadio(orderLayout, u"自动顺序单选框", u"自动安排顺序，可互换文件名或链式更名(&O)");
  layout->addWidget(orderGroup);

  auto* tagFileGroup = new QGroupBox(QStringLiteral("写入标签"));
  tagFileGroup->setObjectName(QStringLiteral("写入标签分组框"));
  auto* tagFileLayout = new QVBoxLayout(tagFileGroup);
  inPlaceBox_ = new QCheckBox(QStringLiteral("在原文件上改写，文件保持原来的inode(&I)"));
  inPlaceBox_->setObjectName(QStringLiteral("原位写入选择框"));
  tagFileLayout->addWidget(inPlaceBox_);
  addNote(
      tagFileLayout,
      u"供备份工具和用硬链接组织的音乐库使用。改写前旧内容先保存在状态文件夹中，写入中断后下次打开该文件时自动恢复。"
      u"有多个硬链接的文件总是在原文件上改写。");
  layout->addWidget(tagFileGroup);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("确定"));
  ok->setObjectName(QStringLiteral("确定按钮"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"));
  cancel->setObjectName(QStringLiteral("取消按钮"));
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &AdvancedSettingsWindow::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  fillControls();
}

void AdvancedSettingsWindow::fillControls() {
  selectCodePage(codePageList_, settings_.codePage);
  detectUtf8Box_->setChecked(isOn(settings_.detectUtf8));
  (settings_.v2Encoding == V2TextEncoding::Legacy ? legacyRadio_ : unicodeRadio_)->setChecked(true);
  (settings_.renameOrder == RenameOrder::Auto ? autoOrderRadio_ : listOrderRadio_)->setChecked(true);
  inPlaceBox_->setChecked(isOn(settings_.inPlaceTagWrites));
}

AdvancedSettings AdvancedSettingsWindow::readControls() const {
  AdvancedSettings read = settings_;
  read.codePage = selectedCodePage(codePageList_);
  read.detectUtf8 = detectUtf8Box_->isChecked() ? 1 : 0;
  read.v2Encoding = legacyRadio_->isChecked() ? V2TextEncoding::Legacy : V2TextEncoding::Unicode;
  read.renameOrder = autoOrderRadio_->isChecked() ? RenameOrder::Auto : RenameOrder::List;
  read.inPlaceTagWrites = inPlaceBox_->isChecked() ? 1 : 0;
  return read;
}

void AdvancedSettingsWindow::confirm() {
  const AdvancedSettings read = readControls();
  const bool changed = read != settings_;
  settings_ = read;
  accept();
  if (changed) emit settingsChanged();
}

}  // namespace lumo

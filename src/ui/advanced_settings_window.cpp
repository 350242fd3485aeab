// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advanced_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "text/escaped_text.h"
#include "ui/code_page_list.h"
#include "ui/edge_space_delegate.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Builds a modal dialog around a settings object held by reference and carries values between the
// two. The constructor makes the controls and then fills them from the settings. Confirming reads
// the controls into a copy, compares it with the settings, stores it and signals if anything
// differed; until then the settings are not written, so cancelling has nothing to undo. Texts of
// the replacement table are escaped on the way into a cell and unescaped on the way out.
QRadioButton* addRadio(QVBoxLayout* layout, const char16_t* name, const QString& text) {
  auto* radio = new QRadioButton(text);
  radio->setObjectName(QString::fromUtf16(name));
  layout->addWidget(radio);
  return radio;
}

QLabel* addNote(QVBoxLayout* layout, const QString& text) {
  auto* note = new QLabel(text);
  note->setWordWrap(true);
  // A palette role instead of a fixed colour, so the note follows the palette in use.
  note->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(note);
  return note;
}

QPushButton* addButton(QHBoxLayout* layout, const char16_t* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromUtf16(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // this one instead of "确定".
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

// A cell holds its text with the characters one could not type into it (line breaks, other
// control characters) spelled "\u{HEX}", and takes such spellings back; its spaces stay
// spaces, shown at its ends as "␣" (EdgeSpaceDelegate).
const TextEscapes cellEscapes{};

// The new item has no owner until the caller hands it to a table with setItem.
QTableWidgetItem* cellItem(const std::string& text) {
  return new QTableWidgetItem(toQString(escapeText(text, cellEscapes)));
}

// Undoes the escaping of cellItem. A cell that has no item reads as empty text.
std::string cellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? unescapeText(toUtf8(item->text())) : std::string();
}

}  // namespace

// The settings must outlive the window, since confirm writes through the reference. Widgets made
// here without a parent get one when they are added to a layout that already belongs to the window
// or to a group box.
AdvancedSettingsWindow::AdvancedSettingsWindow(AdvancedSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("高级设置窗口"));
  setWindowTitle(tr("高级设置"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto* layout = new QVBoxLayout;
  columns->addLayout(layout);
  columns->addWidget(buildNameGroup(), 1);

  auto* codePageGroup = new QGroupBox(tr("代码页"));
  codePageGroup->setObjectName(QStringLiteral("代码页分组框"));
  auto* codePageLayout = new QVBoxLayout(codePageGroup);
  auto* codePageRow = new QHBoxLayout;
  auto* codePageLabel = new QLabel(tr("旧编码文字的代码页(&C)："));
  codePageList_ = new QComboBox;
  codePageList_->setObjectName(QStringLiteral("代码页组合框"));
  addCodePageItems(codePageList_);
  // The label cannot take focus itself; its shortcut Alt+C goes to the buddy.
  codePageLabel->setBuddy(codePageList_);
  codePageRow->addWidget(codePageLabel);
  codePageRow->addWidget(codePageList_, 1);
  codePageLayout->addLayout(codePageRow);
  addNote(codePageLayout, tr("用于ID3v1标签、以编码0保存的ID3v2文字，以及不是UTF-8的文件名。"
                             "“自动”按每段文字本身判断是简体中文（GBK）还是西欧文字（Windows-1252）。"));
  detectUtf8Box_ = new QCheckBox(tr("文字是有效的UTF-8时按UTF-8读取(&U)"));
  detectUtf8Box_->setObjectName(QStringLiteral("识别UTF8选择框"));
  codePageLayout->addWidget(detectUtf8Box_);
  keepNameCodePageBox_ = new QCheckBox(tr("新文件名保持原编码(&K)"));
  keepNameCodePageBox_->setObjectName(QStringLiteral("新文件名保持原编码选择框"));
  codePageLayout->addWidget(keepNameCodePageBox_);
  addNote(codePageLayout, tr("不选时，旧编码的文件名更名后以UTF-8保存，其他程序也能正确显示。"));
  layout->addWidget(codePageGroup);

  auto* encodingGroup = new QGroupBox(tr("写入ID3v2标签的非ASCII文字"));
  encodingGroup->setObjectName(QStringLiteral("ID3v2编码分组框"));
  auto* encodingLayout = new QVBoxLayout(encodingGroup);
  // Radio buttons exclude each other among siblings of one parent. Each pair sits in its own group
  // box, so the choice of encoding and the choice of order stay independent.
  unicodeRadio_ = addRadio(encodingLayout, u"Unicode编码单选框", tr("Unicode（UTF-16），所有播放器都能读取(&N)"));
  legacyRadio_ = addRadio(encodingLayout, u"代码页编码单选框", tr("代码页（编码0），仅供只认旧编码的老式播放器(&L)"));
  layout->addWidget(encodingGroup);

  auto* orderGroup = new QGroupBox(tr("更名顺序"));
  orderGroup->setObjectName(QStringLiteral("更名顺序分组框"));
  auto* orderLayout = new QVBoxLayout(orderGroup);
  listOrderRadio_ = addRadio(orderLayout, u"列表顺序单选框", tr("按列表顺序逐个更名(&T)"));
  autoOrderRadio_ = addRadio(orderLayout, u"自动顺序单选框", tr("自动安排顺序，可互换文件名或链式更名(&O)"));
  layout->addWidget(orderGroup);

  auto* tagFileGroup = new QGroupBox(tr("写入标签"));
  tagFileGroup->setObjectName(QStringLiteral("写入标签分组框"));
  auto* tagFileLayout = new QVBoxLayout(tagFileGroup);
  inPlaceBox_ = new QCheckBox(tr("在原文件上改写，文件保持原来的inode(&I)"));
  inPlaceBox_->setObjectName(QStringLiteral("原位写入选择框"));
  tagFileLayout->addWidget(inPlaceBox_);
  addNote(
      tagFileLayout,
      tr("供备份工具和用硬链接组织的音乐库使用。改写前旧内容先保存在状态文件夹中，写入中断后下次打开该文件时自动恢复。"
         "有多个硬链接的文件总是在原文件上改写。"));
  layout->addWidget(tagFileGroup);
  layout->addWidget(buildLanguageGroup());
  layout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(tr("确定"));
  ok->setObjectName(QStringLiteral("确定按钮"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("取消"));
  cancel->setObjectName(QStringLiteral("取消按钮"));
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &AdvancedSettingsWindow::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Comes last, because it uses every control pointer, including those set by buildNameGroup and
  // buildLanguageGroup, and they are null before that.
  fillControls();
}

// Returns the group box without a parent, for the caller to add to a layout. On the way it sets
// characterMapTable_ and fatSafeBox_, which fillControls and readControls rely on.
QWidget* AdvancedSettingsWindow::buildNameGroup() {
  auto* group = new QGroupBox(tr("由标签生成的文件名"));
  group->setObjectName(QStringLiteral("标签文件名分组框"));
  auto* layout = new QVBoxLayout(group);
  addNote(layout, tr("标签中的文字按下表替换后再放入文件名（“替换为”可以为空）："));
  characterMapTable_ = new QTableWidget(0, 2);
  characterMapTable_->setObjectName(QStringLiteral("字符替换表格"));
  characterMapTable_->setHorizontalHeaderLabels({tr("原文字"), tr("替换为")});
  characterMapTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  characterMapTable_->verticalHeader()->setVisible(false);
  characterMapTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The view does not take ownership of its delegate, so the table is made the delegate's parent
  // and deletes it.
  characterMapTable_->setItemDelegate(new EdgeSpaceDelegate(characterMapTable_));
  layout->addWidget(characterMapTable_, 1);

  auto* rowButtons = new QHBoxLayout;
  QPushButton* add = addButton(rowButtons, u"添加替换按钮", tr("添加(&D)"));
  QPushButton* remove = addButton(rowButtons, u"删除替换按钮", tr("删除(&R)"));
  QPushButton* defaults = addButton(rowButtons, u"默认替换按钮", tr("恢复默认(&F)"));
  rowButtons->addStretch(1);
  layout->addLayout(rowButtons);
  connect(add, &QPushButton::clicked, this, [this] {
    const int row = characterMapTable_->rowCount();
    characterMapTable_->insertRow(row);
    // insertRow creates no items. Without these two, item(row, 0) would be null below and there
    // would be nothing to open for editing.
    characterMapTable_->setItem(row, 0, cellItem({}));
    characterMapTable_->setItem(row, 1, cellItem({}));
    characterMapTable_->setCurrentCell(row, 0);
    characterMapTable_->editItem(characterMapTable_->item(row, 0));
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    const QModelIndexList rows = characterMapTable_->selectionModel()->selectedRows();
    std::vector<int> numbers;
    for (const QModelIndex& index : rows) numbers.push_back(index.row());
    // Rows are removed from the highest down, because each removal moves the later rows up. With
    // rows 1 and 3 selected, removing 1 first would make the old row 4 the new row 3, and the
    // second removal would hit that one.
    std::sort(numbers.rbegin(), numbers.rend());
    for (const int row : numbers) characterMapTable_->removeRow(row);
  });
  // Replaces only the rows shown; the stored map stays as it is until "确定".
  connect(defaults, &QPushButton::clicked, this, [this] { showCharacterMap(defaultCharacterMap()); });

  addNote(layout, tr("控制字符总被删除，首尾的空白被去掉，以“.”开头的文件名把它换成“_”。"
                     "表中首尾的空格显示为“␣”，换行等看不见的字符可写作\\u{A}这样的Unicode编号。"));
  fatSafeBox_ = new QCheckBox(tr("也替换Windows和FAT/exFAT U盘不接受的字符(&W)"));
  fatSafeBox_->setObjectName(QStringLiteral("FAT兼容选择框"));
  layout->addWidget(fatSafeBox_);
  addNote(
      layout,
      tr("< > : \" | ? * 换成“_”，去掉文件名末尾的点和空格，CON、NUL等设备名后加“_”。供车载音响等读U盘的设备使用。"));
  return group;
}

// Each language is named in its own words, so that a user who cannot read the one shown
// still finds their own.
QWidget* AdvancedSettingsWindow::buildLanguageGroup() {
  auto* group = new QGroupBox(tr("界面语言"));
  group->setObjectName(QStringLiteral("界面语言分组框"));
  auto* layout = new QVBoxLayout(group);
  languageList_ = new QComboBox;
  languageList_->setObjectName(QStringLiteral("界面语言组合框"));
  // The enum value is kept as item data, so reading the choice back depends neither on the order
  // of the items nor on their texts.
  languageList_->addItem(QStringLiteral("中文"), int(InterfaceLanguage::Chinese));
  languageList_->addItem(QStringLiteral("English"), int(InterfaceLanguage::English));
  languageList_->addItem(tr("跟随系统"), int(InterfaceLanguage::System));
  layout->addWidget(languageList_);
  addNote(layout, tr("下次启动程序时生效。"));
  return group;
}

// Discards the rows shown, with any edits in them, and adds one row per mapping in the order of
// the map.
void AdvancedSettingsWindow::showCharacterMap(const std::vector<CharacterMapping>& map) {
  characterMapTable_->setRowCount(0);
  for (const CharacterMapping& mapping : map) {
    const int row = characterMapTable_->rowCount();
    characterMapTable_->insertRow(row);
    characterMapTable_->setItem(row, 0, cellItem(mapping.from));
    characterMapTable_->setItem(row, 1, cellItem(mapping.to));
  }
}

// Each radio pair has a default side: any encoding but Legacy checks the Unicode button, and any
// order but Auto checks the list order, so one button of each pair is on.
void AdvancedSettingsWindow::fillControls() {
  selectCodePage(codePageList_, settings_.codePage);
  detectUtf8Box_->setChecked(isOn(settings_.detectUtf8));
  keepNameCodePageBox_->setChecked(isOn(settings_.keepNameCodePage));
  (settings_.v2Encoding == V2TextEncoding::Legacy ? legacyRadio_ : unicodeRadio_)->setChecked(true);
  (settings_.renameOrder == RenameOrder::Auto ? autoOrderRadio_ : listOrderRadio_)->setChecked(true);
  inPlaceBox_->setChecked(isOn(settings_.inPlaceTagWrites));
  showCharacterMap(settings_.nameCharacterMap);
  fatSafeBox_->setChecked(isOn(settings_.fatSafeNames));
  languageList_->setCurrentIndex(languageList_->findData(int(settings_.interfaceLanguage)));
}

AdvancedSettings AdvancedSettingsWindow::readControls() const {
  // Starts from a copy of the stored settings, so a field that has no control here keeps its value
  // and does not count as a change in confirm.
  AdvancedSettings read = settings_;
  read.codePage = selectedCodePage(codePageList_);
  read.detectUtf8 = detectUtf8Box_->isChecked() ? 1 : 0;
  read.keepNameCodePage = keepNameCodePageBox_->isChecked() ? 1 : 0;
  read.v2Encoding = legacyRadio_->isChecked() ? V2TextEncoding::Legacy : V2TextEncoding::Unicode;
  read.renameOrder = autoOrderRadio_->isChecked() ? RenameOrder::Auto : RenameOrder::List;
  read.inPlaceTagWrites = inPlaceBox_->isChecked() ? 1 : 0;
  // A row with nothing to replace is no row.
  read.nameCharacterMap.clear();
  // The order of the rows becomes the order of the map, and rows with the same source text are all
  // kept. An empty replacement is valid, while a row added and left blank is dropped.
  for (int row = 0; row < characterMapTable_->rowCount(); ++row) {
    CharacterMapping mapping{cellText(characterMapTable_, row, 0), cellText(characterMapTable_, row, 1)};
    if (!mapping.from.empty()) read.nameCharacterMap.push_back(std::move(mapping));
  }
  read.fatSafeNames = fatSafeBox_->isChecked() ? 1 : 0;
  read.interfaceLanguage = static_cast<InterfaceLanguage>(languageList_->currentData().toInt());
  return read;
}

void AdvancedSettingsWindow::confirm() {
  const AdvancedSettings read = readControls();
  // Compared before the assignment below, after which the two would be equal.
  const bool changed = read != settings_;
  settings_ = read;
  accept();
  // Raised last, so that whoever handles it already finds the new values in the settings.
  if (changed) emit settingsChanged();
}

}  // namespace lumo

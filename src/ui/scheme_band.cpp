// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scheme_band.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/mode_schemes.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/kit/controls.h"
#include "ui/pages/mode_page.h"
#include "ui/qt_text.h"

namespace lumo {

// Keeps an editable box of scheme names in step with the settings file, for the page and mode last
// given to showPage. Choosing reads the options from the file and hands them to the page; saving
// takes them from the page and writes them; both saving and deleting list the schemes again once
// the file call has succeeded. Before showPage has set a page, choose and save return at once.
SchemeBand::SchemeBand(std::string settingsPath, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), settingsPath_(std::move(settingsPath)), dialogs_(dialogs) {
  setObjectName(QStringLiteral("方案栏"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 2, 0);
  layout->setSpacing(3);
  label_ = new QLabel(tr("方案"), this);
  label_->setObjectName(QStringLiteral("方案标签"));
  schemes_ = new QComboBox(this);
  schemes_->setObjectName(QStringLiteral("方案组合框"));
  schemes_->setEditable(true);
  // By default Enter would add the typed text as an item, and isSaved, which goes by the items,
  // would take an unsaved name for a saved one.
  schemes_->setInsertPolicy(QComboBox::NoInsert);
  schemes_->setMinimumWidth(80);
  schemes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  schemes_->setMinimumContentsLength(4);
  schemes_->lineEdit()->setPlaceholderText(tr("方案名称"));
  schemes_->setToolTip(tr("选择本页已保存的方案；输入名称后按“保存”，把本页现在的选项存为方案"));
  label_->setBuddy(schemes_);
  saveButton_ = new QPushButton(tr("保存"), this);
  saveButton_->setObjectName(QStringLiteral("保存方案按钮"));
  deleteButton_ = new QPushButton(tr("删除"), this);
  deleteButton_->setObjectName(QStringLiteral("删除方案按钮"));
  for (QPushButton* button : {saveButton_, deleteButton_}) {
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 12);
  }
  layout->addWidget(label_);
  layout->addWidget(schemes_, 1);
  layout->addWidget(saveButton_);
  layout->addWidget(deleteButton_);

  // This signal comes from the user's choice and not from setCurrentIndex, so reload can refill
  // the box without setting the page's controls.
  connect(schemes_, &QComboBox::activated, this, [this](int index) { choose(schemes_->itemText(index)); });
  // Enter takes the scheme the box names, when there is one; it never saves.
  connect(schemes_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (isSaved(schemes_->currentText())) choose(schemes_->currentText());
  });
  connect(saveButton_, &QPushButton::clicked, this, &SchemeBand::save);
  connect(deleteButton_, &QPushButton::clicked, this, &SchemeBand::remove);
}

void SchemeBand::fitInto(int width) {
  // A hidden label is missing from the size hint, so its width and one spacing are added back.
  // With 200 for the rest and 30 for the label, both states give 233, and the label does not flip
  // at the same width.
  const int withLabel =
      sizeHint().width() + (label_->isHidden() ? label_->sizeHint().width() + layout()->spacing() : 0);
  label_->setHidden(withLabel > width);
}

void SchemeBand::showPage(ModePage* page, NamingMode mode) {
  page_ = page;
  mode_ = mode;
  reload({});
}

void SchemeBand::reload(const QString& text) {
  schemes_->clear();
  for (const std::string& name : savedSchemeNames(settingsPath_, mode_)) schemes_->addItem(toQString(name));
  fitOpenListToItems(schemes_);
  // Qt makes the first item added to an empty box current, which would look like a choice.
  // Clearing the index also clears the edit text, so the text has to be set afterwards.
  schemes_->setCurrentIndex(-1);
  schemes_->setEditText(text);
}

// Goes by the names listed at the last reload, not by the file, so a scheme removed from the file
// since then still counts as saved here.
bool SchemeBand::isSaved(const QString& name) const {
  for (int i = 0; i < schemes_->count(); ++i)
    if (sameSchemeName(toUtf8(schemes_->itemText(i)), schemeName(toUtf8(name)))) return true;
  return false;
}

void SchemeBand::tell(const QString& text, bool error) const {
  dialogs_.showMessage(
      window(), {text, productTitleText(), error ? MessageIcon::Error : MessageIcon::Information, MessageButtons::Ok});
}

void SchemeBand::choose(const QString& name) {
  if (!page_) return;
  // Read from the file again, since the list may be older than the file.
  const std::optional<ModeOptions> options = savedScheme(settingsPath_, mode_, toUtf8(name));
  if (!options) {
    // Deleted meanwhile, by hand or by another window of the program.
    tell(tr("方案“%1”已不在设置文件中。").arg(name), true);
    reload({});
    return;
  }
  page_->showOptions(*options);
  schemes_->setEditText(name);
}

void SchemeBand::save() {
  if (!page_) return;
  const QString name = toQString(schemeName(toUtf8(schemes_->currentText())));
  if (name.isEmpty()) {
    tell(tr("请先在“方案”框中输入方案的名称。"), false);
    schemes_->setFocus();
    return;
  }
  if (isSaved(name) &&
      dialogs_.showMessage(window(), {tr("方案“%1”已存在，要用本页现在的选项替换它吗？").arg(name), productTitleText(),
                                      MessageIcon::Warning, MessageButtons::YesNo}) != MessageAnswer::Yes)
    return;
  // The mode is not passed here, unlike when reading or deleting, so showPage must be given a page
  // and a mode that belong together.
  if (!saveModeScheme(settingsPath_, toUtf8(name), page_->modeOptions())) {
    tell(tr("无法把方案写入%1。").arg(displayFileName(settingsPath_, "UTF-8")), true);
    return;
  }
  reload(name);
}

void SchemeBand::remove() {
  const QString name = toQString(schemeName(toUtf8(schemes_->currentText())));
  // An empty name and an unknown one both end here, before the question, each with its own
  // message.
  if (!isSaved(name)) {
    tell(name.isEmpty() ? tr("请先选择要删除的方案。") : tr("本页没有名为“%1”的方案。").arg(name), false);
    return;
  }
  if (dialogs_.showMessage(window(), {tr("要删除方案“%1”吗？").arg(name), productTitleText(), MessageIcon::Warning,
                                      MessageButtons::YesNo}) != MessageAnswer::Yes)
    return;
  if (!deleteModeScheme(settingsPath_, mode_, toUtf8(name))) {
    tell(tr("无法从%1删除方案。").arg(displayFileName(settingsPath_, "UTF-8")), true);
    return;
  }
  reload({});
}

}  // namespace lumo

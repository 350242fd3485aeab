// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/insert_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "text/number.h"
#include "ui/colours.h"
#include "ui/kit/controls.h"
#include "ui/kit/number_box.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// A radio button that enables the position box beside it when chosen, or disables it.
void switchesPositionBox(QRadioButton* button, NumberBox* box, bool enables, InsertPage* page) {
  // Used in pairs: two buttons share one box, one enabling it and the other disabling it. The
  // button that loses its check emits no clicked, so the one clicked has to set the box's state
  // alone. The box is switched before optionsChanged goes out. With the page as context, the
  // connection ends when the page is destroyed.
  QObject::connect(button, &QRadioButton::clicked, page, [button, box, enables, page] {
    if (button->isChecked()) box->setEnabled(enables);
    emit page->optionsChanged();
  });
}

}  // namespace

// Each pair of radio buttons has its own group box as parent. Radio buttons exclude one another
// only within the same parent, so the places for the name and for the extension are chosen
// independently.
InsertPage::InsertPage(QWidget* parent) : ModePage(parent) {
  makeLabel(this, QStringLiteral("标签3"), tr("欲插入的字符："), {18, 34, 90, 12});
  makeLabel(this, QStringLiteral("标签8"), tr("文件名："), {113, 34, 48, 12});
  nameTextBox_ = makeEditBox(this, QStringLiteral("插入到文件名的字符编辑框"), {168, 31, 96, 18});
  extTextLabel_ = makeLabel(this, QStringLiteral("插入扩展名标签"), tr("扩展名："), {273, 34, 48, 12});
  setTextColour(extTextLabel_, blackColour);
  extTextBox_ = makeEditBox(this, QStringLiteral("插入到扩展名的字符编辑框"), {321, 31, 96, 18});
  keepConsistentBox_ = makeCheckBox(this, QStringLiteral("保持一致选择框"), tr("保持一致"), {440, 32, 104, 12});

  makeLabel(this, QStringLiteral("标签4"), tr("插入到文件名："), {18, 64, 82, 16});
  QGroupBox* namePlace = makeGroupBox(this, QStringLiteral("分组框1"), {}, {114, 49, 462, 35});
  namePositionButton_ =
      makeRadioButton(namePlace, QStringLiteral("插入文件名位置单选框"), tr("插入到第"), {8, 15, 72, 12}, true);
  namePositionBox_ = makeNumberBox(namePlace, QStringLiteral("插入文件名位置编辑框"), {80, 11, 56, 20}, {1, 255, 3},
                                   QStringLiteral("1"));
  makeLabel(namePlace, QStringLiteral("标签9"), tr("个位置"), {160, 15, 39, 12});
  nameEndButton_ =
      makeRadioButton(namePlace, QStringLiteral("插入文件名尾单选框"), tr("文件名尾"), {336, 15, 72, 12}, false);

  makeLabel(this, QStringLiteral("标签7"), tr("插入到扩展名："), {18, 99, 82, 16});
  QGroupBox* extPlace = makeGroupBox(this, QStringLiteral("分组框2"), {}, {114, 87, 462, 35});
  extPositionButton_ =
      makeRadioButton(extPlace, QStringLiteral("插入扩展名位置单选框"), tr("插入到第"), {8, 15, 72, 12}, true);
  extPositionBox_ = makeNumberBox(extPlace, QStringLiteral("插入扩展名位置编辑框"), {80, 11, 56, 20}, {1, 255, 3},
                                  QStringLiteral("1"));
  makeLabel(extPlace, QStringLiteral("标签10"), tr("个位置"), {160, 15, 48, 16});
  extEndButton_ =
      makeRadioButton(extPlace, QStringLiteral("插入扩展名尾单选框"), tr("扩展名尾"), {336, 15, 80, 12}, false);

  // The name's text has its own handler because it may have to be copied to the extension box; the
  // extension's text goes straight to the preview signal.
  connect(nameTextBox_, &QLineEdit::textChanged, this, &InsertPage::nameTextChanged);
  connect(extTextBox_, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  connect(keepConsistentBox_, &QCheckBox::clicked, this, &InsertPage::keepConsistentClicked);
  switchesPositionBox(namePositionButton_, namePositionBox_, true, this);
  switchesPositionBox(nameEndButton_, namePositionBox_, false, this);
  switchesPositionBox(extPositionButton_, extPositionBox_, true, this);
  switchesPositionBox(extEndButton_, extPositionBox_, false, this);
  connect(namePositionBox_, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  connect(extPositionBox_, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
}

// The positions are read even when the end is chosen, so a number in a disabled box is kept in the
// options. With keepConsistent on, extText is simply the copy that the extension box holds.
InsertOptions InsertPage::options() const {
  InsertOptions options;
  options.nameText = toUtf8(nameTextBox_->text());
  options.extText = toUtf8(extTextBox_->text());
  options.namePlace = nameEndButton_->isChecked() ? InsertPlace::AtEnd : InsertPlace::AtPosition;
  options.namePosition = readNumber(toUtf8(namePositionBox_->text()));
  options.extPlace = extEndButton_->isChecked() ? InsertPlace::AtEnd : InsertPlace::AtPosition;
  options.extPosition = readNumber(toUtf8(extPositionBox_->text()));
  options.keepConsistent = keepConsistentBox_->isChecked();
  return options;
}

// Options of another mode change nothing. The name's text is set before the extension's: if the
// check box is still ticked from before, setting the name copies it across, and the next line then
// puts the given extension text in its place.
void InsertPage::setModeOptions(const ModeOptions& modeOptions) {
  const auto* options = std::get_if<InsertOptions>(&modeOptions);
  if (!options) return;
  nameTextBox_->setText(toQString(options->nameText));
  extTextBox_->setText(toQString(options->extText));
  const bool nameAtEnd = options->namePlace == InsertPlace::AtEnd;
  (nameAtEnd ? nameEndButton_ : namePositionButton_)->setChecked(true);
  // The buttons' click handlers do not run for setChecked(), so the position box is enabled or
  // disabled here, and likewise for the extension below.
  namePositionBox_->setEnabled(!nameAtEnd);
  namePositionBox_->setText(QString::number(options->namePosition));
  const bool extAtEnd = options->extPlace == InsertPlace::AtEnd;
  (extAtEnd ? extEndButton_ : extPositionButton_)->setChecked(true);
  extPositionBox_->setEnabled(!extAtEnd);
  extPositionBox_->setText(QString::number(options->extPosition));
  keepConsistentBox_->setChecked(options->keepConsistent);
  // setChecked() emits no clicked either, so the handler is called directly. If the box is now
  // ticked, it greys the extension's label and replaces the extension text just set with the
  // name's.
  keepConsistentClicked();
}

// Copies one way only, so the two boxes cannot set each other off in a loop. If the texts are
// already equal, setText() emits no textChanged and no preview is asked for.
void InsertPage::mirrorInsertText() { extTextBox_->setText(nameTextBox_->text()); }

void InsertPage::nameTextChanged() {
  // The copy previews through the extension box's handler first; this preview follows.
  if (keepConsistentBox_->isChecked()) mirrorInsertText();
  emit optionsChanged();
}

// Emits no optionsChanged itself. With "ab" for the name and "cd" for the extension, ticking turns
// "cd" into "ab", and that change asks for the preview through the extension box; unticking alters
// neither text.
void InsertPage::keepConsistentClicked() {
  if (keepConsistentBox_->isChecked()) {
    setTextColour(extTextLabel_, greyColour);
    extTextBox_->setEnabled(false);
    mirrorInsertText();
  } else {
    // The copied text stays, and is the user's to edit again.
    setTextColour(extTextLabel_, blackColour);
    extTextBox_->setEnabled(true);
  }
}

}  // namespace lumo

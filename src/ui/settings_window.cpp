// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "text/number.h"
#include "ui/colour_picker.h"
#include "ui/dialogs.h"
#include "ui/kit/controls.h"
#include "ui/kit/number_box.h"
#include "ui/list_font.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

constexpr int windowWidth = 411;
constexpr int windowHeight = 180;
constexpr int previewCountMinimum = 1;
constexpr int previewCountMaximum = 200;
const QString countBoxMarked = QStringLiteral("标记");

}  // namespace

SettingsWindow::SettingsWindow(AppSettings& settings, Dialogs& dialogs, std::function<void()> applyListStyle)
    : QDialog(nullptr), settings_(settings), dialogs_(dialogs), applyListStyle_(std::move(applyListStyle)) {
  setUpDesignWindow(*this, u"SettingsWindow", tr("设置"), {windowWidth, windowHeight});
  buildControls();
  connectHandlers();
  fillSettingsWindow();
  updatePreviewOptionStates();
  applyButton_->setEnabled(false);
}

void SettingsWindow::buildControls() {
  autoPreviewBox_ = makeCheckBox(this, u"自动预览选择框", tr("自动预览"), {16, 16, 72, 12});

  QGroupBox* group = makeGroupBox(this, u"分组框1", {}, {16, 33, 184, 60});
  previewCountRadio_ = makeRadioButton(group, u"预览指定数量单选框", tr("预览的项目数："), {8, 16, 104, 12}, true);
  previewCountBox_ =
      makeNumberBox(group, u"预览数量编辑框", {117, 13, 30, 18}, {previewCountMinimum, previewCountMaximum, 3}, {});
  previewAllRadio_ = makeRadioButton(group, u"预览全部单选框", tr("预览全部"), {8, 40, 72, 12}, false);

  makeLabel(this, u"标签3", tr("预览框背景的颜色"), {214, 16, 100, 12});
  backColourPicker_ = makeControl<ColourPicker>(this, u"超级列表框背景颜色选择器", {330, 13, 60, 20}, dialogs_);
  makeLabel(this, u"标签2", tr("预览框字体的颜色"), {214, 48, 100, 12});
  fontColourPicker_ = makeControl<ColourPicker>(this, u"超级列表框字体颜色选择器", {330, 45, 60, 20}, dialogs_);
  makeLabel(this, u"标签1", tr("预览框字体的大小"), {214, 81, 100, 12});
  fontButton_ = makeButton(this, u"字体按钮", tr("字体..."), {330, 77, 60, 22});
  // Below the buttons: the face the list is drawn in, which may not be the one chosen.
  fontInUseLabel_ = makeWrappingLabel(this, u"实际字体标签", u"", {16, 153, 379, 12});

  auto* line = makeControl<QFrame>(this, u"外形框2", {4, 111, 390, 2});
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  defaultButton_ = makeButton(this, u"默认按钮", tr("恢复默认"), {76, 123, 70, 24});
  okButton_ = makeButton(this, u"确定按钮", tr("确定"), {155, 123, 70, 24});
  okButton_->setDefault(true);
  cancelButton_ = makeButton(this, u"取消按钮", tr("取消"), {234, 123, 70, 24});
  applyButton_ = makeButton(this, u"应用按钮", tr("应用"), {315, 123, 70, 24});

  // The count box's tag marks that its first change, the one filling it, has been seen.
  previewCountBox_->setProperty("tag", QString());
}

void SettingsWindow::connectHandlers() {
  const auto markPending = [this] { applyButton_->setEnabled(true); };
  connect(autoPreviewBox_, &QCheckBox::clicked, this, [this, markPending] {
    updatePreviewOptionStates();
    markPending();
  });
  connect(previewCountRadio_, &QRadioButton::clicked, this, [this, markPending] {
    markPending();
    previewCountBox_->setEnabled(true);
  });
  connect(previewAllRadio_, &QRadioButton::clicked, this, [this, markPending] {
    markPending();
    previewCountBox_->setEnabled(false);
  });
  connect(previewCountBox_, &QLineEdit::textChanged, this, [this] { countTextChanged(); });
  connect(backColourPicker_, &ColourPicker::colourChanged, this, markPending);
  connect(fontColourPicker_, &ColourPicker::colourChanged, this, markPending);
  connect(fontButton_, &QPushButton::clicked, this, [this] { chooseFont(); });
  connect(defaultButton_, &QPushButton::clicked, this, [this, markPending] {
    markPending();
    showDefaultSettings();
    updatePreviewOptionStates();
  });
  connect(okButton_, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
  connect(applyButton_, &QPushButton::clicked, this, [this] { apply(); });
}

void SettingsWindow::fillSettingsWindow() {
  autoPreviewBox_->setChecked(isOn(settings_.autoPreview));
  if (settings_.previewAll == 0)
    previewCountRadio_->setChecked(true);
  else
    previewAllRadio_->setChecked(true);
  // The box is built empty, so this always changes its text: the change it raises is the
  // first one, which the tag rule passes over.
  previewCountBox_->setText(toQString(decimalText(settings_.previewCount)));
  backColourPicker_->setColour(settings_.backColour);
  fontColourPicker_->setColour(settings_.fontColour);
  fontChoice_.face = toQString(settings_.fontName);
  fontChoice_.size = settings_.fontSize;
  if (isOn(settings_.fontBold) || isOn(settings_.fontItalic)) {
    fontChoice_.bold = settings_.fontBold != 0;
    fontChoice_.italic = settings_.fontItalic != 0;
  }
  showFontInUse();
}

void SettingsWindow::updatePreviewOptionStates() {
  const bool autoPreview = autoPreviewBox_->isChecked();
  previewAllRadio_->setEnabled(autoPreview);
  previewCountRadio_->setEnabled(autoPreview);
  // The count box follows the stored setting, not the radio button chosen in the window.
  previewCountBox_->setEnabled(autoPreview && !isOn(settings_.previewAll));
}

void SettingsWindow::showDefaultSettings() {
  const AppSettings defaults = defaultAppSettings();
  autoPreviewBox_->setChecked(false);
  previewCountRadio_->setChecked(true);
  previewCountBox_->setText(toQString(decimalText(defaults.previewCount)));
  backColourPicker_->setColour(defaults.backColour);
  fontColourPicker_->setColour(defaults.fontColour);
  fontChoice_ = FontChoice{toQString(defaults.fontName), defaults.fontSize, false, false};
  showFontInUse();
}

void SettingsWindow::readSettingsWindow() {
  settings_.autoPreview = autoPreviewBox_->isChecked() ? 1 : 0;
  settings_.previewAll = previewAllRadio_->isChecked() ? 1 : 0;
  settings_.previewCount = readNumber32(toUtf8(previewCountBox_->text()));
  settings_.backColour = backColourPicker_->colour();
  settings_.fontColour = fontColourPicker_->colour();
  settings_.fontName = toUtf8(fontChoice_.face);
  settings_.fontSize = fontChoice_.size;
}

void SettingsWindow::countTextChanged() {
  if (previewCountBox_->property("tag").toString() == countBoxMarked) applyButton_->setEnabled(true);
  previewCountBox_->setProperty("tag", countBoxMarked);
}

void SettingsWindow::chooseFont() {
  // The dialog opens on the face the list is really drawn in: a face that is not
  // installed stands in none of its lists, and the dialog would open on another one.
  const QString shownFace = faceInUse(listFont(fontChoice_.face, fontChoice_.size));
  QFont initial(shownFace);
  if (fontChoice_.size > 0) initial.setPointSize(fontChoice_.size);
  initial.setBold(fontChoice_.bold);
  initial.setItalic(fontChoice_.italic);
  const std::optional<QFont> chosen = dialogs_.pickFont(this, initial);
  if (!chosen) return;
  applyButton_->setEnabled(true);
  // Only a face the user chose instead of the one shown is taken, so that OK without a
  // change keeps the face of the settings, installed or not.
  if (chosen->family() != shownFace) fontChoice_.face = chosen->family();
  if (chosen->pointSize() > 0) fontChoice_.size = chosen->pointSize();
  fontChoice_.bold = chosen->bold();
  fontChoice_.italic = chosen->italic();
  // The face is taken at once, even if the window is then cancelled.
  settings_.fontName = toUtf8(fontChoice_.face);
  showFontInUse();
}

void SettingsWindow::showFontInUse() {
  const QString inUse = faceInUse(listFont(fontChoice_.face, fontChoice_.size));
  QString text = tr("实际字体：%1，%2磅").arg(inUse, QString::number(fontChoice_.size));
  if (inUse.compare(fontChoice_.face, Qt::CaseInsensitive) != 0) text += tr("（“%1”未安装）").arg(fontChoice_.face);
  fontInUseLabel_->setText(text);
  // A wrapping label takes the lines its text needs.
  fontInUseLabel_->resize(fontInUseLabel_->width(), fontInUseLabel_->heightForWidth(fontInUseLabel_->width()));
}

void SettingsWindow::confirm() {
  if (applyButton_->isEnabled()) {
    readSettingsWindow();
    applyListStyle_();
  }
  accept();
}

void SettingsWindow::apply() {
  applyButton_->setEnabled(false);
  const WaitCursor busy;
  readSettingsWindow();
  applyListStyle_();
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/mp3_page.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QValidator>

#include "rules/naming_pattern.h"
#include "text/number.h"
#include "ui/colours.h"
#include "ui/core_texts.h"
#include "ui/kit/controls.h"
#include "ui/kit/number_box.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Keeps typing and pasting within the pattern box's limit but, unlike a maximum length,
// lets the program set a longer text: describeNamingPattern then cuts it in its own way.
// What the user adds beyond the limit is cut from the end of the insertion (the text
// before the cursor), so a long paste keeps its first characters. A text set from code
// comes with no undo step, which is how it is told apart.
class KeyboardLimit final : public QValidator {
 public:
  explicit KeyboardLimit(QLineEdit* box) : QValidator(box), box_(box) {}

  State validate(QString& input, int& position) const override {
    std::size_t excess = static_cast<std::size_t>(input.toUcs4().size());
    if (excess <= namingPatternLimit || !box_->isUndoAvailable()) return Acceptable;
    excess -= namingPatternLimit;
    int start = position;
    for (; excess > 0 && start > 0; --excess) {
      --start;
      if (start > 0 && input[start].isLowSurrogate() && input[start - 1].isHighSurrogate()) --start;
    }
    if (excess > 0) return Invalid;
    input.remove(start, position - start);
    position = start;
    return Acceptable;
  }

 private:
  QLineEdit* box_;
};

// The caption of button N is "#N-" and the name of field #N.
struct FieldButton {
  const char16_t* name;
  const char16_t* tag;
};
constexpr std::array<FieldButton, patternFieldCount> fieldButtonDesign{{
    {u"艺术家超级按钮", u"51"},
    {u"歌曲名超级按钮", u"52"},
    {u"专辑超级按钮", u"53"},
    {u"音轨超级按钮", u"54"},
    {u"年代超级按钮", u"55"},
    {u"流派超级按钮", u"56"},
}};
constexpr int fieldButtonLeft = 1;
constexpr int fieldButtonTop = 2;
constexpr int fieldButtonWidth = 82;
constexpr int fieldButtonHeight = 20;
constexpr Colour whiteColour = 0xFFFFFF;

}  // namespace

Mp3Page::Mp3Page(QWidget* parent) : ModePage(parent) {
  setObjectName(QStringLiteral("MP3标签页"));

  makeLabel(this, QStringLiteral("标签11"), tr("预定义方案："), {10, 32, 70, 12});
  schemeBox_ = makeControl<QComboBox>(this, u"预定义方案组合框", {87, 28, 224, 22});
  for (const PresetScheme& scheme : presetSchemes) schemeBox_->addItem(coreText(scheme.item));
  schemeBox_->setCurrentIndex(-1);

  // The two radio buttons share the page, so they exclude each other.
  preferV1Button_ = makeRadioButton(this, QStringLiteral("V1优先单选框"), tr("ID3v1.x优先"), {328, 29, 96, 12}, false);
  preferV2Button_ = makeRadioButton(this, QStringLiteral("V2优先单选框"), tr("ID3v2.x优先"), {456, 29, 96, 12}, true);

  makeLabel(this, QStringLiteral("标签12"), tr("命名规则："), {10, 57, 62, 12});
  patternBox_ = makeEditBox(this, QStringLiteral("MP3命名规则编辑框"), {87, 52, 375, 20});
  patternBox_->setValidator(new KeyboardLimit(patternBox_));
  patternBox_->setToolTip(
      tr("[ ]中的内容只在其中的字段都不为空时出现，如“[#4 - ]#1 - #2”；"
         "方括号本身写作\\[和\\]"));
  // Beside the pattern: the digits the track number is padded to.
  makeLabel(this, QStringLiteral("音轨位数标签"), tr("音轨位数"), {470, 57, 50, 12});
  trackDigitsBox_ =
      makeNumberBox(this, QStringLiteral("音轨位数编辑框"), {524, 52, 58, 20}, {0, 9, 1}, QStringLiteral("0"));
  trackDigitsBox_->setToolTip(tr("音轨号用0补足的位数，0表示按标签原样"));

  referenceBox_ = makeEditBox(this, QStringLiteral("参照编辑框"), {87, 76, 495, 20});
  referenceBox_->setReadOnly(true);
  setEditTextColour(referenceBox_, whiteColour);
  setBackgroundColour(referenceBox_, greyColour);

  auto* frame = makeControl<QFrame>(this, u"外形框3", {87, 99, 495, 24});
  frame->setFrameShape(QFrame::StyledPanel);
  for (std::size_t i = 0; i < fieldButtonDesign.size(); ++i) {
    const FieldButton& design = fieldButtonDesign[i];
    auto* button = makeControl<QToolButton>(frame, design.name,
                                            {fieldButtonLeft + static_cast<int>(i) * fieldButtonWidth, fieldButtonTop,
                                             fieldButtonWidth, fieldButtonHeight});
    const QString field = patternFieldName(i);
    button->setText(QStringLiteral("#%1-").arg(i + 1) + field);
    button->setToolTip(field);
    setTag(button, design.tag);
    button->setAutoRaise(true);
    // One handler serves all six; it tells them apart by the tag.
    connect(button, &QToolButton::clicked, this, [this, button] { appendFieldToken(button); });
  }

  // Beside the design's controls, in the room left of the reference box.
  auto* fromNameButton = makeButton(this, u"从文件名生成标签按钮", tr("文件名→标签"), {4, 75, 80, 22});
  fromNameButton->setToolTip(tr("从文件名生成标签"));
  connect(fromNameButton, &QPushButton::clicked, this, &Mp3Page::tagsFromNameRequested);

  // In the room left of the field buttons: where the folders of a pattern with "/" go.
  targetButton_ = makeControl<QToolButton>(this, u"目标文件夹按钮", {4, 100, 80, 22});
  targetButton_->setPopupMode(QToolButton::InstantPopup);
  auto* targetMenu = new QMenu(targetButton_);
  targetMenu->addAction(tr("选择目标文件夹(&C)..."), this, &Mp3Page::targetFolderRequested);
  noTargetItem_ = targetMenu->addAction(tr("不用目标文件夹(&N)"), this, [this] { setTargetFolder({}); });
  targetButton_->setMenu(targetMenu);
  setTargetFolder({});

  connect(schemeBox_, &QComboBox::activated, this, &Mp3Page::applyPresetScheme);
  connect(patternBox_, &QLineEdit::textChanged, this, &Mp3Page::describeNamingPattern);
  connect(trackDigitsBox_, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  connect(preferV1Button_, &QRadioButton::clicked, this, &ModePage::optionsChanged);
  connect(preferV2Button_, &QRadioButton::clicked, this, &ModePage::optionsChanged);
}

Mp3NamingOptions Mp3Page::options() const {
  return {.pattern = toUtf8(patternBox_->text()),
          .preferV1 = preferV1Button_->isChecked(),
          .trackDigits = readNumber(toUtf8(trackDigitsBox_->text())),
          .targetFolder = targetFolder_};
}

void Mp3Page::setTargetFolder(const std::string& folder) {
  std::string chosen = folder;
  if (!chosen.empty() && !chosen.ends_with('/')) chosen += '/';
  const bool changed = chosen != targetFolder_;
  targetFolder_ = std::move(chosen);
  // The button names the folder; its tip tells the whole path.
  const QString path = QFile::decodeName(QByteArray::fromStdString(targetFolder_));
  const QString name = QFileInfo(path.chopped(path.isEmpty() ? 0 : 1)).fileName();
  targetButton_->setText(targetFolder_.empty()
                             ? tr("目标文件夹")
                             : fontMetrics().elidedText(QStringLiteral("→") + name, Qt::ElideMiddle, 70));
  targetButton_->setToolTip(targetFolder_.empty()
                                ? tr("命名规则中的“/”建立文件夹，放在每个文件所在的文件夹下；可另选目标文件夹")
                                : tr("目标文件夹：%1\n命名规则中的“/”建立的文件夹放在这里").arg(path));
  noTargetItem_->setEnabled(!targetFolder_.empty());
  if (changed) emit optionsChanged();
}

void Mp3Page::setModeOptions(const ModeOptions& modeOptions) {
  const auto* options = std::get_if<Mp3NamingOptions>(&modeOptions);
  if (!options) return;
  patternBox_->setText(toQString(options->pattern));
  (options->preferV1 ? preferV1Button_ : preferV2Button_)->setChecked(true);
  trackDigitsBox_->setText(QString::number(options->trackDigits));
  setTargetFolder(options->targetFolder);
}

void Mp3Page::appendFieldToken(const QObject* clickedButton) {
  const QString tag = clickedButton->property("tag").toString();
  if (tag.isEmpty()) return;
  const QString token = QStringLiteral("#") + tag.back();
  const QString pattern = patternBox_->text();
  patternBox_->setText(pattern.isEmpty() ? token : pattern + QStringLiteral("-") + token);
}

void Mp3Page::applyPresetScheme(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < presetSchemes.size()) {
    holdPreview_ = true;
    patternBox_->setText(toQString(presetSchemes[static_cast<std::size_t>(index)].pattern));
    holdPreview_ = false;
  }
  schemeBox_->setCurrentIndex(-1);
  patternBox_->setFocus();
  emit optionsChanged();
}

void Mp3Page::describeNamingPattern() {
  const std::string pattern = toUtf8(patternBox_->text());
  if (const std::optional<std::string> cut = cutNamingPattern(pattern)) {
    // Setting the cut pattern changes the box again, and that change describes it.
    patternBox_->setText(toQString(*cut));
    return;
  }
  // A pattern that cannot be read names no file; the reference box under it says why.
  const std::optional<PatternProblem> problem = mp3PatternProblem({.pattern = pattern});
  referenceBox_->setText(problem ? patternProblemMessage(*problem) : patternTokensText(pattern));
  // A text longer than the box shows its start, as the pattern reads.
  referenceBox_->setCursorPosition(0);
  const CellColours marked = conflictCellColours(greyColour);
  setEditTextColour(referenceBox_, problem ? fromQColor(marked.text) : whiteColour);
  setBackgroundColour(referenceBox_, problem ? fromQColor(marked.background) : greyColour);
  if (!holdPreview_) emit optionsChanged();
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/replace_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/colours.h"
#include "ui/core_texts.h"
#include "ui/kit/controls.h"
#include "ui/qt_text.h"

namespace lumo {

// Holds the options of the replace/delete mode in its controls and turns them into ReplaceOptions
// and back. A user's edit of a text or a check box goes through changed, which renews the message
// under the find box and then emits optionsChanged; the radio buttons emit it directly. Saved
// options arrive through showOptions, which blocks the page's own signals while setModeOptions
// fills the controls, so that one optionsChanged follows at the end.
ReplacePage::ReplacePage(QWidget* parent) : ModePage(parent) {
  QGroupBox* box = makeGroupBox(this, QStringLiteral("删除分组框"), tr("选项"), {5, 25, 579, 96});
  makeLabel(box, QStringLiteral("查找内容标签"), tr("查找内容"), {27, 17, 47, 12});
  findBox_ = makeEditBox(box, QStringLiteral("查找内容编辑框"), {89, 14, 191, 18}, QStringLiteral("10"));
  caseSensitiveBox_ = makeCheckBox(box, QStringLiteral("区分大小写选择框"), tr("区分大小写"), {291, 17, 88, 12});
  regexBox_ = makeCheckBox(box, QStringLiteral("正则表达式选择框"), tr("正则表达式"), {389, 17, 100, 12});
  regexBox_->setToolTip(tr("“查找内容”是正则表达式；“替换为”中$0是匹配的全部内容，$1至$9是各分组，$$是$本身"));
  // Under the find box, where the expression is typed: why it cannot be used.
  regexProblemLabel_ = makeLabel(box, QStringLiteral("正则表达式错误标签"), {}, {89, 33, 480, 12});
  setTextColour(regexProblemLabel_, warningColour);
  makeLabel(box, QStringLiteral("替换为标签"), tr("替换为"), {27, 50, 47, 12});
  replaceBox_ = makeEditBox(box, QStringLiteral("替换为编辑框"), {89, 47, 191, 18}, QStringLiteral("11"));
  makeLabel(box, QStringLiteral("标签5"), tr("（为空时表示删除‘查找内容’的内容）"), {291, 50, 216, 12});
  makeLabel(box, QStringLiteral("标签6"), tr("应用于："), {27, 76, 56, 12});
  fileNameOnlyButton_ = makeRadioButton(box, QStringLiteral("仅文件名单选框"), tr("仅文件名"), {89, 76, 80, 12}, true);
  extensionOnlyButton_ = makeRadioButton(box, QStringLiteral("仅扩展名单选框"), tr("仅扩展名"), {197, 76, 87, 12},
                                         false, QStringLiteral("20"));
  bothButton_ = makeRadioButton(box, QStringLiteral("替换删除全部单选框"), tr("全部"), {313, 76, 56, 12}, false,
                                QStringLiteral("21"));

  // Unlike clicked, textChanged also fires when setText puts in a different text, so changed also
  // runs while setModeOptions is at work.
  for (QLineEdit* box : {findBox_, replaceBox_}) connect(box, &QLineEdit::textChanged, this, &ReplacePage::changed);
  for (QRadioButton* button : {fileNameOnlyButton_, extensionOnlyButton_, bothButton_})
    connect(button, &QRadioButton::clicked, this, &ModePage::optionsChanged);
  for (QCheckBox* check : {caseSensitiveBox_, regexBox_})
    connect(check, &QCheckBox::clicked, this, &ReplacePage::changed);
}

ReplaceOptions ReplacePage::options() const {
  ReplaceOptions options;
  options.findText = toUtf8(findBox_->text());
  options.replaceText = toUtf8(replaceBox_->text());
  options.caseSensitive = caseSensitiveBox_->isChecked();
  // With neither of the two buttons checked the file name is taken, so the result is defined in
  // every state of the group.
  options.applyTo = extensionOnlyButton_->isChecked() ? ApplyTo::Extension
                    : bothButton_->isChecked()        ? ApplyTo::Both
                                                      : ApplyTo::FileName;
  options.regex = regexBox_->isChecked();
  return options;
}

void ReplacePage::setModeOptions(const ModeOptions& modeOptions) {
  // Null when the variant holds another mode's options or none; the controls then keep what they
  // show.
  const auto* options = std::get_if<ReplaceOptions>(&modeOptions);
  if (!options) return;
  findBox_->setText(toQString(options->findText));
  replaceBox_->setText(toQString(options->replaceText));
  caseSensitiveBox_->setChecked(options->caseSensitive);
  regexBox_->setChecked(options->regex);
  (options->applyTo == ApplyTo::Extension ? extensionOnlyButton_
   : options->applyTo == ApplyTo::Both    ? bothButton_
                                          : fileNameOnlyButton_)
      ->setChecked(true);
  // Needed although setText may have led here already: at that time the regex box still had its
  // old state, and setChecked does not emit clicked.
  showRegexProblem();
}

void ReplacePage::changed() {
  showRegexProblem();
  emit optionsChanged();
}

// Judges the options as the controls hold them now. Without a problem both the label and its tip
// become empty; otherwise the tip repeats the message, which may be wider than the label.
void ReplacePage::showRegexProblem() {
  const std::optional<RegexProblem> problem = replaceProblem(options());
  regexProblemLabel_->setText(problem ? regexProblemMessage(*problem) : QString());
  regexProblemLabel_->setToolTip(regexProblemLabel_->text());
}

}  // namespace lumo

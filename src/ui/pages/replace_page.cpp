#include "ui/pages/replace_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/kit/controls.h"
#include "ui/qt_text.h"

namespace lumo {

ReplacePage::ReplacePage(QWidget* parent) : ModePage(parent) {
  QGroupBox* box = makeGroupBox(this, QStringLiteral("删除分组框"), QStringLiteral("选项"), {5, 25, 579, 96});
  makeLabel(box, QStringLiteral("查找内容标签"), QStringLiteral("查找内容"), {27, 17, 47, 12});
  findBox_ = makeEditBox(box, QStringLiteral("查找内容编辑框"), {89, 14, 191, 18}, QStringLiteral("10"));
  caseSensitiveBox_ =
      makeCheckBox(box, QStringLiteral("区分大小写选择框"), QStringLiteral("区分大小写"), {291, 17, 88, 12});
  makeLabel(box, QStringLiteral("替换为标签"), QStringLiteral("替换为"), {27, 45, 47, 12});
  replaceBox_ = makeEditBox(box, QStringLiteral("替换为编辑框"), {89, 44, 191, 18}, QStringLiteral("11"));
  makeLabel(box, QStringLiteral("标签5"), QStringLiteral("（为空时表示删除‘查找内容’的内容）"), {291, 47, 216, 12});
  makeLabel(box, QStringLiteral("标签6"), QStringLiteral("应用于："), {27, 74, 56, 12});
  QRadioButton* fileNameOnly =
      makeRadioButton(box, QStringLiteral("仅文件名单选框"), QStringLiteral("仅文件名"), {89, 74, 80, 12}, true);
  extensionOnlyButton_ = makeRadioButton(box, QStringLiteral("仅扩展名单选框"), QStringLiteral("仅扩展名"),
                                         {197, 74, 87, 12}, false, QStringLiteral("20"));
  bothButton_ = makeRadioButton(box, QStringLiteral("替换删除全部单选框"), QStringLiteral("全部"), {313, 74, 56, 12},
                                false, QStringLiteral("21"));

  for (QLineEdit* box : {findBox_, replaceBox_}) connect(box, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  for (QRadioButton* button : {fileNameOnly, extensionOnlyButton_, bothButton_})
    connect(button, &QRadioButton::clicked, this, &ModePage::optionsChanged);
  connect(caseSensitiveBox_, &QCheckBox::clicked, this, &ModePage::optionsChanged);
}

ReplaceOptions ReplacePage::options() const {
  ReplaceOptions options;
  options.findText = toUtf8(findBox_->text());
  options.replaceText = toUtf8(replaceBox_->text());
  options.caseSensitive = caseSensitiveBox_->isChecked();
  options.applyTo = extensionOnlyButton_->isChecked() ? ApplyTo::Extension
                    : bothButton_->isChecked()        ? ApplyTo::Both
                                                      : ApplyTo::FileName;
  return options;
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/encoding_page.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "ui/code_page_list.h"
#include "ui/kit/controls.h"

namespace lumo {

// Fills the list and selects its first entry before the change signal is connected, so building
// the page asks for no preview. The buddy gives the label's mnemonic a target: its shortcut key
// moves the focus to the list.
EncodingPage::EncodingPage(QWidget* parent) : ModePage(parent) {
  setObjectName(QStringLiteral("文件名编码页"));
  QLabel* label = makeLabel(this, u"原编码标签", tr("原编码(&C)："), {10, 32, 70, 12});
  codePageList_ = makeControl<QComboBox>(this, u"原编码组合框", {87, 28, 224, 22});
  addCodePageItems(codePageList_);
  codePageList_->setCurrentIndex(0);
  label->setBuddy(codePageList_);
  makeWrappingLabel(this, u"文件名编码说明标签",
                    tr("把不是UTF-8的文件名从所选编码转换为UTF-8，其他程序也能正确显示。"
                       "已是UTF-8的文件名保持不变；无法按所选编码解码的文件名不会更名。"),
                    {10, 60, 570, 36});
  connect(codePageList_, &QComboBox::currentIndexChanged, this, &ModePage::optionsChanged);
}

EncodingOptions EncodingPage::options() const { return {selectedCodePage(codePageList_)}; }

void EncodingPage::setModeOptions(const ModeOptions& modeOptions) {
  if (const auto* options = std::get_if<EncodingOptions>(&modeOptions)) setCodePage(options->fromCodePage);
}

// The blocker silences the list until the function returns, so optionsChanged is not emitted.
// Loaded settings and setModeOptions both come through here; only a choice made elsewhere, as by
// the user, asks for a preview.
void EncodingPage::setCodePage(const std::string& codePage) {
  const QSignalBlocker quiet(codePageList_);
  selectCodePage(codePageList_, codePage);
}

}  // namespace lumo

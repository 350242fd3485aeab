// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/converter_refusal.h"

#include <QCoreApplication>

#include "text/code_page.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"

namespace lumo {

// Stops a command whose code page iconv cannot open: a caller must give up its work on true and
// may go on at false, in which case no box was shown.
bool refuseWithoutConverter(Dialogs& dialogs, QWidget* owner, const std::string& codePage) {
  const std::optional<std::string> missing = missingConverter(codePage);
  if (!missing) return false;
  // The box names the code page that missingConverter returned, not the setting passed in.
  dialogs.showMessage(
      owner, {QCoreApplication::translate("lumo::ConverterRefusal",
                                          "无法载入代码页 %1 的转换器（iconv 无法打开它的模块）。\n\n"
                                          "没有它，旧编码的文件名和标签文字会读错，因此不能更名或写入标签。"
                                          "请修复系统的 iconv（gconv）模块，或在“选项 → 高级设置”中选择另一个代码页。")
                  .arg(toQString(*missing)),
              productTitleText(), MessageIcon::Error, MessageButtons::Ok});
  return true;
}

}  // namespace lumo

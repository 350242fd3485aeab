// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_settings.h"
#include "settings/ini_document.h"

namespace lumo {

// The section "高级设置" of config.ini: the settings beyond the display settings.
//
//   [高级设置] 代码页 (an iconv name, "GBK"), 识别UTF-8 ("开" or "关"),
//              ID3v2编码 ("Unicode" or "代码页"), 更名顺序 ("列表" or "自动"),
//              原位写入标签 ("开" or "关"), 文件名字符替换 (the character map of names
//              from tags: "FROM=TO" pairs joined by ";", such as "/=_;\\=_", where "\u{HEX}"
//              spells a character that cannot stand as it is; see escaped_text.h),
//              FAT兼容文件名 ("开" or "关"), 界面语言 ("中文", "English" or "跟随系统")
//
// A missing key, or a value that is none of these, reads as the key's default; a code page
// that iconv does not know reads as GBK. Such lines stay as they were written: a key is
// written only when its value differs from what the file gives, so a file that was never
// changed in the window keeps every byte.

void readAdvancedSettings(AdvancedSettings& settings, const IniDocument& document);
void writeAdvancedSettings(const AdvancedSettings& settings, IniDocument& document);

}  // namespace lumo

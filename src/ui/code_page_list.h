// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QComboBox;

namespace lumo {

// A drop-down list of the code pages the program offers, "自动（中文/西欧）" first, each item
// showing its name and what it is for and holding the name as its data. Used by "高级设置" and by page
// "文件名编码".
void addCodePageItems(QComboBox* list);

// Selects the item of the code page, whatever the letter case of its name; a name iconv
// knows that the list does not offer (one read from config.ini) is added as an item of its own.
void selectCodePage(QComboBox* list, const std::string& codePage);

// The name of the selected code page.
std::string selectedCodePage(const QComboBox* list);

// A code page as a message names it: "auto" as the two it reads in.
QString codePageShown(std::string_view codePage);

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/mode_options.h"
#include "settings/scheme_section.h"

namespace lumo {

// The saved schemes of the naming pages (settings/scheme_section.h): what a page's options
// are as the fields of a scheme, and back. Each field is named after its control and written
// as the control shows it; a choice is written as its button's caption:
//
//   [常规方案]       作用于 (文件名|扩展名|全部), 前缀, 主文件名, 位数, 后缀, 扩展名前缀,
//                    新扩展名, 扩展名位数 (empty: no counter), 扩展名后缀, 起始量, 增量
//   [替换删除方案]   查找内容, 替换为, 区分大小写 (开|关), 正则表达式 (开|关),
//                    应用于 (仅文件名|仅扩展名|全部)
//   [插入方案]       文件名插入字符, 扩展名插入字符, 插入到文件名 (a position, or 文件名尾),
//                    插入到扩展名 (a position, or 扩展名尾), 保持一致 (开|关)
//   [大小写方案]     文件名, 扩展名 (全部大写|全部小写|首字母大写|首字母小写|不变|单词首字母大写)
//   [MP3标签方案]    命名规则, 优先 (ID3v1.x|ID3v2.x), 音轨位数
//   [文件名编码方案] 代码页
//
// A field the scheme lacks, or whose value is none of its choices, takes the control's
// initial state, so that a scheme saved before a page grew a control still serves.

// The section of the mode's page, or empty for a mode without one.
std::string_view schemeSection(NamingMode mode);

// The options of the page of a mode as the window starts it.
ModeOptions pageInitialOptions(NamingMode mode);

// The fields of the options of a page, every one.
std::vector<SchemeField> schemeFields(const ModeOptions& options);

// The options a page's fields give, on top of `base` (the page's initial state unless said).
ModeOptions schemeOptions(NamingMode mode, const std::vector<SchemeField>& fields);
ModeOptions schemeOptions(const ModeOptions& base, const std::vector<SchemeField>& fields);

// The names of the schemes of a page in config.ini at `path`, in the file's order.
std::vector<std::string> savedSchemeNames(const std::string& path, NamingMode mode);

// The options of the page's scheme of that name (ASCII letter case aside), or nothing.
std::optional<ModeOptions> savedScheme(const std::string& path, NamingMode mode, std::string_view name);

// Saves the options of a page under the name (schemeName: its spaces at the ends dropped), in
// place of one of the same name; false when the name is empty or the file cannot be written.
bool saveModeScheme(const std::string& path, std::string_view name, const ModeOptions& options);

// Deletes the page's scheme of that name; false when there was none or the file cannot be written.
bool deleteModeScheme(const std::string& path, NamingMode mode, std::string_view name);

// The pages that have a scheme of that name, in page order.
std::vector<NamingMode> modesWithScheme(const std::string& path, std::string_view name);

}  // namespace lumo

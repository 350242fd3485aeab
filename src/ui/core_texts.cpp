// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/core_texts.h"

#include <QCoreApplication>
#include <array>
#include <string>

#include "app/product.h"
#include "files/conflict_check.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Puts the core's Chinese texts into the language of the windows. A fixed text goes through
// coreText to translated, which uses the text itself as the key in one translation context and
// gets it back unchanged when there is no translation. A message with numbers is looked up as a
// template with its %1 still in place and filled afterwards, since a filled text would match no
// key. The catalogue array is not read at run time; it puts the literals where lupdate finds them.
constexpr const char* context = "lumo::CoreText";

// The fixed texts of the core that the windows show, for lupdate: each as the core writes
// it. A text missing here shows in Chinese in every language (the test of the English
// interface reads the core's tables and finds it).
[[maybe_unused]] constexpr const char* catalogue[] = {
    // Column "命名状态" (files/rename_pass.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "更名成功"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "更名失败"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "撤消成功"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "撤消失败"),
    // Column "命名状态" on page 文件名编码 (rules/encoding_mode.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "已是UTF-8"),
    // Column "MP3标签状态" (rules/mp3_mode.h, tags/tag_kind.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "非MP3文件"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "无标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "ID3v1标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "ID3v2标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "Vorbis注释"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "APE标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "MP4标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "WMA标签"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "RIFF信息"),
    // The marks of new names (files/name_conflict.h, files/conflict_check.cpp).
    QT_TRANSLATE_NOOP("lumo::CoreText", "与已有文件同名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "与第%1行的新文件名相同"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件名不合法"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件名过长"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "与第%1行是同一个文件"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "没有新文件名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "标签为空"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "正则表达式匹配步数过多，已停止"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "目标文件夹在另一个文件系统上"),
    // Why a file was not renamed or put back (files/rename_failure.cpp).
    QT_TRANSLATE_NOOP("lumo::CoreText", "目标文件已存在"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件不存在"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "没有权限"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件系统只读"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件正在使用"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "磁盘空间不足"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "磁盘配额已满"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "路径不是文件夹"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "目标是文件夹"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "符号链接过多"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "读写错误"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "不在同一文件系统"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "链接数过多"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "上一次更名没有改动这个文件"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "撤消记录中没有这个文件"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "文件已被替换"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "与之互换名称的文件无法更名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "撤消记录已损坏"),
    // The code pages offered (text/code_page.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "自动（中文/西欧）"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "简体中文"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "简体中文，全部汉字"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "繁体中文"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "日文"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "韩文"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "中欧语言"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "西里尔文"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "西欧语言"),
    // The fields of the naming pattern and its preset schemes (rules/naming_pattern.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "艺术家"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "歌曲名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "专辑"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "音轨"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "年代"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "流派"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "艺术家-歌曲名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "艺术家-专辑-歌曲名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "艺术家-专辑-年代-歌曲名"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "艺术家-专辑-年代-歌曲名-音轨"),
    // The product (app/product.h).
    QT_TRANSLATE_NOOP("lumo::CoreText", "默川更名器"),
    QT_TRANSLATE_NOOP("lumo::CoreText", "Lumo批量更名器"),
};

QString translated(const char* source) { return QCoreApplication::translate(context, source); }

}  // namespace

// The copy supplies the terminating null that translate needs and a string_view does not promise.
QString coreText(std::string_view text) { return translated(std::string(text).c_str()); }

QString productTitleText() {
  // The name, then the version and the web address as the core has them.
  const std::string title = productTitle();
  // Only the name is a catalogue key, so the title is cut behind it and the rest is appended
  // untranslated. This relies on productTitle() beginning with productName(); a title shorter than
  // the name would make substr throw.
  const std::string_view name = productName();
  return coreText(name) + toQString(std::string_view(title).substr(name.size()));
}

QString softwareNameText() { return coreText(softwareName()); }

QString entryMarkText(const FileEntry& entry) {
  // These two kinds name another row, and otherEntry counts from 0: entry 4 is shown as row 5. The
  // kind's value is the index into conflictTexts, so the table must keep the order of the enum.
  const ConflictKind kind = entry.conflict.kind;
  if (kind == ConflictKind::Duplicate || kind == ConflictKind::SameFile)
    return coreText(conflictTexts[static_cast<std::size_t>(kind)].chinese).arg(entry.conflict.otherEntry + 1);
  return coreText(markText(entry));
}

QString renameFailureText(const RenameFailure& failure) {
  // The meaning of failure.error depends on the cause: here it is the other entry's index from 0,
  // so 4 is shown as row 5, while for System it is the system's error number and is shown as it
  // is.
  if (failure.cause == FailureCause::SameFile)
    return translated(QT_TRANSLATE_NOOP("lumo::CoreText", "与第%1行是同一个文件")).arg(failure.error + 1);
  // Only an error number without words of its own gets this numbered text; one with words goes on
  // to failureText below.
  if (failure.cause == FailureCause::System && systemErrorWords(failure.error).empty())
    return translated(QT_TRANSLATE_NOOP("lumo::CoreText", "系统错误（错误号%1）")).arg(failure.error);
  return coreText(failureText(failure));
}

QString regexProblemMessage(const RegexProblem& problem) {
  switch (problem.kind) {
    // Each arg() fills the lowest marker left, so the position must come first. The reason comes
    // last because a "%1" inside it would be taken for a marker by a later arg().
    case RegexProblem::Kind::InvalidExpression:
      // The engine's reason is English in every language.
      return translated(QT_TRANSLATE_NOOP("lumo::CoreText", "正则表达式有误（第%1个字符）：%2"))
          .arg(problem.position)
          .arg(toQString(problem.reason));
    case RegexProblem::Kind::MissingGroup:
      // The $ belongs to the text and %1 follows it: group 3 in an expression with 2 groups is
      // shown as $3 and 2.
      return translated(QT_TRANSLATE_NOOP("lumo::CoreText", "“替换为”中的$%1没有对应的分组（表达式中有%2个分组）"))
          .arg(problem.group)
          .arg(problem.groupCount);
  }
  return {};
}

QString patternProblemMessage(const PatternProblem& problem) {
  // Stays null for a kind without a case, which then gives an empty message. The cases only mark
  // their literals for lupdate; the lookup is made once, after the switch.
  const char* text = nullptr;
  switch (problem.kind) {
    case PatternProblem::Kind::UnclosedBracket:
      text = QT_TRANSLATE_NOOP("lumo::CoreText", "第%1个字符的“[”没有对应的“]”（方括号本身写作\\[或\\]）");
      break;
    case PatternProblem::Kind::UnopenedBracket:
      text = QT_TRANSLATE_NOOP("lumo::CoreText", "第%1个字符的“]”前面没有“[”（方括号本身写作\\[或\\]）");
      break;
    case PatternProblem::Kind::NestedBracket:
      text = QT_TRANSLATE_NOOP("lumo::CoreText", "第%1个字符的“[”在另一对方括号之内（方括号本身写作\\[或\\]）");
      break;
  }
  // The position is shown as the core counts it, without the 1 that is added to row indexes.
  return text ? translated(text).arg(problem.position) : QString();
}

QString patternTokensText(std::string_view pattern) {
  // The views point into the strings of names, so each view is taken after its string is set, and
  // both arrays must live until describePatternTokens returns.
  std::array<std::string, patternFieldCount> names;
  std::array<std::string_view, patternFieldCount> views;
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = toUtf8(patternFieldName(i));
    views[i] = names[i];
  }
  return toQString(describePatternTokens(pattern, views));
}

// The index is not checked: the caller keeps it below patternFieldCount.
QString patternFieldName(std::size_t index) { return coreText(patternFieldNames[index]); }

}  // namespace lumo

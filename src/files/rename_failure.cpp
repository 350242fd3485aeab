// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rename_failure.h"

#include <array>
#include <cerrno>
#include <string_view>

namespace lumo {

namespace {

// Turns a failure into the text shown to the user. failureText picks the words by cause and hands
// system errors on to a table of errno values; a number without a row there is shown as the number
// itself. An empty text from the table means "unknown", so no row may have one.
struct ErrorText {
  int error;
  std::string_view text;
};

// The errors a rename in one directory can meet, in the user's words.
constexpr std::array<ErrorText, 19> errorTexts{{
    {EEXIST, "目标文件已存在"}, {ENOTEMPTY, "目标文件已存在"}, {ENOENT, "文件不存在"},       {EACCES, "没有权限"},
    {EPERM, "没有权限"},        {EROFS, "文件系统只读"},       {ENAMETOOLONG, "文件名过长"}, {EINVAL, "文件名不合法"},
    {EILSEQ, "文件名不合法"},   {EBUSY, "文件正在使用"},       {ETXTBSY, "文件正在使用"},    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "磁盘配额已满"},   {ENOTDIR, "路径不是文件夹"},   {EISDIR, "目标是文件夹"},     {ELOOP, "符号链接过多"},
    {EIO, "读写错误"},          {EXDEV, "不在同一文件系统"},   {EMLINK, "链接数过多"},
}};

std::string systemErrorText(int error) {
  const std::string_view words = systemErrorWords(error);
  return words.empty() ? "系统错误（错误号" + std::to_string(error) + "）" : std::string(words);
}

}  // namespace

// The first matching row wins. The view points at a string literal, so it stays valid after the
// call.
std::string_view systemErrorWords(int error) {
  for (const ErrorText& row : errorTexts)
    if (row.error == error) return row.text;
  return {};
}

std::string failureText(const RenameFailure& failure) {
  switch (failure.cause) {
    case FailureCause::None: return {};
    case FailureCause::System: return systemErrorText(failure.error);
    case FailureCause::NoNewName: return "没有新文件名";
    case FailureCause::InvalidName: return "文件名不合法";
    case FailureCause::NotRenamed: return "上一次更名没有改动这个文件";
    case FailureCause::NoRecord: return "撤消记录中没有这个文件";
    case FailureCause::FileReplaced: return "文件已被替换";
    case FailureCause::FileMissing: return "文件不存在";
    case FailureCause::PartnerFailed: return "与之互换名称的文件无法更名";
    case FailureCause::DamagedRecord: return "撤消记录已损坏";
    // `error` is a zero-based index here, not an errno: 0 reads as "第1行".
    case FailureCause::SameFile: return "与第" + std::to_string(failure.error + 1) + "行是同一个文件";
  }
  // Reached only by a value that is no enumerator; without a default case the compiler can warn
  // when a new cause has no text.
  return {};
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_fault_text.h"

#include <cerrno>

#include <QCoreApplication>

#include "files/rename_failure.h"
#include "ui/core_texts.h"

namespace lumo {

namespace {

// The system's reason, in the words the rename statuses use.
QString errorText(int error) { return renameFailureText(RenameFailure::system(error)); }

// Cases with a clearer wording of their own return at once; those that break out of the switch
// share the last line, which gives the system's reason.
QString fileFaultText(const FileFault& fault) {
  switch (fault.action) {
    case FileAction::none: return {};
    case FileAction::open:
      if (fault.error == EWOULDBLOCK)
        return QCoreApplication::translate("lumo::TagFault", "另一个程序正在写入这个文件");
      // An open fault without an error number means the system refused nothing: the file was
      // turned down for its kind.
      if (fault.error == 0) return QCoreApplication::translate("lumo::TagFault", "不是普通文件");
      // A file that was opened for reading only.
      if (fault.error == EBADF) return QCoreApplication::translate("lumo::TagFault", "文件无法以写入方式打开");
      // Other open errors, such as EACCES, go on to the system's reason below.
      break;
    case FileAction::readShort:
      return QCoreApplication::translate("lumo::TagFault", "读取时文件变短了（可能另一个程序正在改动它）");
    case FileAction::noSavedBytes:
      return QCoreApplication::translate("lumo::TagFault", "状态文件夹无法写入，不能先保存文件原有的字节");
    case FileAction::savedBytesDamaged:
      return QCoreApplication::translate("lumo::TagFault", "上次写入时保存的原有字节已损坏");
    case FileAction::restore:
      // The file may be mixed; the next opening of its tags settles it.
      return QCoreApplication::translate("lumo::TagFault", "放回原有的字节时出错（%1），下次打开这个文件时会再修复")
          .arg(fault.error != 0 ? errorText(fault.error) : coreText("读写错误"));
    default: break;
  }
  // Zero is no system error and has no reason to show, so the general read and write text stands
  // in for it.
  return fault.error != 0 ? errorText(fault.error) : coreText("读写错误");
}

}  // namespace

// Faults of the file itself are passed on to fileFaultText, which looks at the action and error
// number; the tag's own faults have one fixed text each.
QString tagFaultText(const TagFault& fault) {
  switch (fault.kind) {
    case TagFault::Kind::none: return {};
    case TagFault::Kind::file: return fileFaultText(fault.file);
    case TagFault::Kind::damagedTag:
      return QCoreApplication::translate("lumo::TagFault", "原有的ID3v2标签所说的长度超出了文件");
    case TagFault::Kind::tagTooLarge: return QCoreApplication::translate("lumo::TagFault", "新的ID3v2标签太大");
    case TagFault::Kind::notItsFormat:
      return QCoreApplication::translate("lumo::TagFault", "文件内容不是其扩展名所示的格式");
    case TagFault::Kind::tagNotReadBack:
      return QCoreApplication::translate("lumo::TagFault", "无法在此文件中写入能够读回的标签");
  }
  // Reached only by a value outside the cases above, which then reads like no fault.
  return {};
}

}  // namespace lumo

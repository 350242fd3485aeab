// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "tags/tag_update.h"

namespace lumo {

// Why a tag write failed, in the words of the window, as the rename statuses give theirs:
// "没有权限", "文件系统只读", "磁盘空间不足", "另一个程序正在写入这个文件"…; empty for
// no fault.
QString tagFaultText(const TagFault& fault);

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace lumo::cli {

// lumo-rename reads its arguments as Latin-1, one character per byte, so that a PATH or
// a text keeps the exact bytes the shell passed, also when they are not UTF-8 (an old
// GBK file name). These turn such an argument back into its bytes, or into readable
// text for a message.

inline std::string argumentBytes(const QString& argument) { return argument.toLatin1().toStdString(); }

inline QString argumentText(const QString& argument) { return QString::fromUtf8(argument.toLatin1()); }

}  // namespace lumo::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace lumo {

// Every crossing between the core's UTF-8 texts (and file-system names) and QString goes
// through these, so that the build can forbid implicit conversions.

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// A file name or path as the file system holds it (bytes), shown to the user. A name that
// is not UTF-8 (most often an old GBK name) is shown read in the file-name code page.
QString displayFileName(std::string_view bytes, std::string_view codePage);

// A path from a Qt dialog or a drop, as the file system's bytes.
std::string encodeFileName(const QString& path);

}  // namespace lumo

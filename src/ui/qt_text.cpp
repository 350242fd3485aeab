// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_text.h"

#include <QFile>

#include "text/file_name_text.h"

namespace lumo {

// Converts names in both directions: bytes become UTF-8 and then QString for display, and Qt paths
// become bytes.
QString displayFileName(std::string_view bytes, std::string_view codePage) {
  return toQString(fileNameText(bytes, codePage));
}

std::string encodeFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lumo

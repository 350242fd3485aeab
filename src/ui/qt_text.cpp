#include "ui/qt_text.h"

#include <QFile>

#include "text/gbk.h"

namespace lumo {

QString displayFileName(std::string_view bytes) { return toQString(fileNameText(bytes)); }

std::string encodeFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lumo

#include "ui/qt_text.h"

#include <QFile>

#include "text/gbk.h"
#include "text/utf8.h"

namespace lumo {

QString displayFileName(std::string_view bytes) {
  if (isValidUtf8(bytes)) return toQString(bytes);
  return toQString(gbkToUtf8(bytes));
}

std::string encodeFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lumo

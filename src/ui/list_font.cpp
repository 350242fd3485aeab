// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/list_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace lumo {

namespace {

// An installed face for Chinese texts: the one the package brings, else a common one,
// else any that writes Simplified Chinese.
QString installedChineseFace() {
  for (const char16_t* face :
       {u"WenQuanYi Micro Hei", u"Noto Sans CJK SC", u"Source Han Sans SC", u"WenQuanYi Zen Hei"})
    if (QFontDatabase::hasFamily(QString::fromUtf16(face))) return QString::fromUtf16(face);
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  return chinese.isEmpty() ? QString() : chinese.front();
}

}  // namespace

QFont listFont(const QString& face, int pointSize) {
  QFont font = QApplication::font();
  QStringList faces{face};
  if (!QFontDatabase::hasFamily(face)) {
    const QString installed = installedChineseFace();
    if (!installed.isEmpty()) faces << installed;
  }
  // Qt draws in the first of these faces that is installed.
  font.setFamilies(faces);
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

QString faceInUse(const QFont& font) { return QFontInfo(font).family(); }

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop_integration.h"

#include <QApplication>
#include <QDirIterator>

namespace lumo {

QIcon applicationIcon() {
  // The build compiles in the PNGs of the icon theme's folders (hicolor/NxN/apps/).
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/icons/hicolor"), {applicationId() + QStringLiteral(".png")}, QDir::Files,
                        QDirIterator::Subdirectories);
  while (pictures.hasNext()) icon.addFile(pictures.next());
  return icon;
}

void setUpDesktopIntegration() {
  QApplication::setApplicationName(QStringLiteral("lumo-renamer"));
  QApplication::setDesktopFileName(applicationId());
  QApplication::setWindowIcon(applicationIcon());
}

}  // namespace lumo

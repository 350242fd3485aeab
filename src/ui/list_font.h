// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace lumo {

// The list's font from the settings: the face they name and the size in points (none
// below 1). When no installed font has that name (the default 宋体 is a Windows font), the
// list is drawn in a Chinese face that is installed instead, while the settings keep the
// name they hold.
QFont listFont(const QString& face, int pointSize);

// The face a font is really drawn in.
QString faceInUse(const QFont& font);

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace lumo {

// How the desktop knows the program: the name of its launcher (share/applications/
// <applicationId>.desktop) and of its icon in the icon theme.
inline QString applicationId() { return QStringLiteral("org.lumo_renamer.LumoRenamer"); }

// The program's icon in every size it is drawn in, compiled into the program, so that a
// build run from its build directory shows the same icon as an installed one.
QIcon applicationIcon();

// Gives the running application its name, its icon (the icon of every window) and its
// launcher's name, by which a Wayland desktop matches its windows to the launcher.
void setUpDesktopIntegration();

}  // namespace lumo

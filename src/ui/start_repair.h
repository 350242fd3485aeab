// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace lumo {

class Dialogs;

// What the window program does first: the tag writes a crash or a kill cut short are settled
// from their journals (system/journal_repair.h) before anything reads a file, and when any
// file had been left cut short, the user is told which got its old bytes back, which another
// program changed since (kept as it is) and which could not be settled; a path that is not
// UTF-8 is shown read in `codePage`.
void settleCutShortTagWrites(QWidget* owner, Dialogs& dialogs, const std::string& stateDirectory,
                             const std::string& codePage);

}  // namespace lumo

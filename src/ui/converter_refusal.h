// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace lumo {

class Dialogs;

// The converter of the code page of 高级设置, checked before a command writes from texts or
// names read in it: without it they would read as Latin-1, and be written so for good.
// True, after saying why in a message box over `owner`, when iconv cannot open it.
bool refuseWithoutConverter(Dialogs& dialogs, QWidget* owner, const std::string& codePage);

}  // namespace lumo

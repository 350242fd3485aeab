// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_settings.h"
#include "ui/interface_language.h"

namespace lumo {

// Sets up the running QApplication as every run of the windows needs it: the program's
// name and icon for the desktop, the language of its texts (interface_language.h), and
// the look of the designs. Once, after the QApplication is made and before the first
// window is built; the window program, the GUI tests and the screenshot tool all go
// through it.
void setUpApplication(InterfaceLanguage language = InterfaceLanguage::Chinese);

}  // namespace lumo

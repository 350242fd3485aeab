// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/converter_refusal.h"
#include "ui/main_window.h"

namespace lumo {

// Forwards to the free function, qualified with lumo:: because this member hides its name.
bool MainWindow::refuseWithoutConverter() {
  return lumo::refuseWithoutConverter(dialogs_, this, state_.settings.advanced.codePage);
}

}  // namespace lumo

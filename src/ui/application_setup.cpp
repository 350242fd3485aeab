// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application_setup.h"

#include <QLocale>

#include "ui/desktop_integration.h"
#include "ui/kit/design_look.h"

namespace lumo {

// Picks the shown language from the setting and the system's language list, between desktop
// integration and the look.
void setUpApplication(InterfaceLanguage language) {
  setUpDesktopIntegration();
  useShownLanguage(shownLanguage(language, QLocale::system().uiLanguages()));
  useDesignLook();
}

}  // namespace lumo

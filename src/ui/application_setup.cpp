#include "ui/application_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/desktop_integration.h"
#include "ui/kit/design_look.h"

namespace lumo {

namespace {

// Qt's own texts (the buttons of message boxes, the file, folder, colour and font
// dialogs) in the language of the interface, whatever the user's locale. Without the
// catalogue (Debian's qt6-translations-l10n) they stay English.
void loadQtTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace

void setUpApplication() {
  setUpDesktopIntegration();
  loadQtTranslation();
  useDesignLook();
}

}  // namespace lumo

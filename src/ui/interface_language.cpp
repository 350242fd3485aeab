// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace lumo {

namespace {

// What the last call installed; the translators belong to the application.
struct Installed {
  ShownLanguage language = ShownLanguage::Chinese;
  QPointer<QTranslator> program;
  QPointer<QTranslator> qt;
  bool localeSet = false;  // the default locale is no longer the system's
};

Installed& installed() {
  static Installed translators;
  return translators;
}

QTranslator* loaded(const QString& name, const QString& directory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(name, directory)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

bool isChinese(const QString& language) {
  return language == QLatin1String("zh") || language.startsWith(QLatin1String("zh-")) ||
         language.startsWith(QLatin1String("zh_"));
}

}  // namespace

ShownLanguage shownLanguage(InterfaceLanguage choice, const QStringList& uiLanguages) {
  switch (choice) {
    case InterfaceLanguage::Chinese: return ShownLanguage::Chinese;
    case InterfaceLanguage::English: return ShownLanguage::English;
    case InterfaceLanguage::System: break;
  }
  return !uiLanguages.isEmpty() && isChinese(uiLanguages.front()) ? ShownLanguage::Chinese : ShownLanguage::English;
}

bool useShownLanguage(ShownLanguage language) {
  Installed& now = installed();
  // A translator takes itself out of the application as it goes.
  delete now.program;
  delete now.qt;
  now.language = language;
  if (now.localeSet) {
    QLocale::setDefault(QLocale::system());
    now.localeSet = false;
  }
  if (language == ShownLanguage::Chinese) {
    now.qt = loaded(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
  }
  // English chosen in a Chinese locale: Qt's dialogs would otherwise write their dates and
  // times the Chinese way ("上午10:00") among English texts.
  if (isChinese(QLocale::system().name())) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    now.localeSet = true;
  }
  now.program = loaded(QStringLiteral("lumo-renamer_en"), QStringLiteral(":/translations"));
  return now.program != nullptr;
}

ShownLanguage currentShownLanguage() { return installed().language; }

}  // namespace lumo

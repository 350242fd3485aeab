// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "app/app_settings.h"

namespace lumo {

// The languages the windows can speak. The texts of the sources are the Chinese ones; the
// English ones come from the catalogue the build compiles in.
enum class ShownLanguage { Chinese, English };

// The language a choice of "界面语言" gives: "跟随系统" is Chinese when the first of the
// user's interface languages (QLocale::uiLanguages, from LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG) is a Chinese one, and English otherwise.
ShownLanguage shownLanguage(InterfaceLanguage choice, const QStringList& uiLanguages);

// Installs the translations of the language: the program's own catalogue and Qt's for its
// own texts (the buttons of message boxes, the file, colour and font dialogs), in place of
// those an earlier call installed. Chinese takes Qt's Chinese catalogue (Debian's
// qt6-translations-l10n; without it Qt's texts stay English) whatever the locale; English
// takes none, as Qt's own texts are English. The windows built afterwards speak it; those
// already built keep their texts. False when the program's catalogue could not be loaded.
bool useShownLanguage(ShownLanguage language);

// The language installed last (Chinese before any call).
ShownLanguage currentShownLanguage();

}  // namespace lumo

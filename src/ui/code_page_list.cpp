// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/code_page_list.h"

#include <QComboBox>
#include <QCoreApplication>

#include "text/code_page.h"
#include "ui/core_texts.h"
#include "ui/qt_text.h"

namespace lumo {

// Fills a combo box with the offered code pages and converts between its selection and a code page
// name. The item texts are only for reading: selecting and reading back both go through the item
// data.
void addCodePageItems(QComboBox* list) {
  for (const OfferedCodePage& page : offeredCodePages) {
    // "auto" is no name of a code page the user would know: its item shows what it does.
    const QString text = isAutoCodePage(page.name)
                             ? coreText(page.description)
                             : toQString(page.name) + QStringLiteral(" — ") + coreText(page.description);
    list->addItem(text, toQString(page.name));
  }
}

void selectCodePage(QComboBox* list, const std::string& codePage) {
  // findData respects letter case here, so the name is first brought to its canonical spelling.
  const QString name = toQString(canonicalCodePageName(codePage));
  int index = list->findData(name);
  if (index < 0) {
    // The name is stored as data too, so selectedCodePage returns it like an offered one.
    list->addItem(name, name);
    index = list->count() - 1;
  }
  list->setCurrentIndex(index);
}

QString codePageShown(std::string_view codePage) {
  if (isAutoCodePage(codePage)) return QCoreApplication::translate("lumo::CodePageList", "GBK或WINDOWS-1252");
  return toQString(codePage);
}

std::string selectedCodePage(const QComboBox* list) { return toUtf8(list->currentData().toString()); }

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edge_space_delegate.h"

namespace lumo {

// Marks edge spaces in the displayed copy only, from both ends inwards.
QString EdgeSpaceDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  QString text = QStyledItemDelegate::displayText(value, locale);
  constexpr QChar space = u' ';
  constexpr QChar shown = u'\u2423';
  qsizetype first = 0;
  while (first < text.size() && text[first] == space) text[first++] = shown;
  // In a text of spaces alone, first has reached size(), so nothing is left here.
  for (qsizetype last = text.size() - 1; last >= first && text[last] == space; --last) text[last] = shown;
  return text;
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumo::test {

// What a window shows as its texts, read the way a user reads them, for the tests of a
// language: every visible widget's text, caption, placeholder, tip and title, the items
// of its lists, the headers and cells of its tables and trees, the tabs of its tab bars
// and the items of its menus (the menu bar's, the tool bars', and `menus` besides).
// Each text comes with where it was found ("标签1 (QLabel) text").
struct ShownText {
  QString where;
  QString text;
};
QList<ShownText> shownTexts(QWidget& window);

// The texts among them that hold a Chinese character, as "where: text" lines; `allowed`
// tells a text that may (a language named in its own words).
QStringList chineseTexts(const QList<ShownText>& texts, const std::function<bool(const ShownText&)>& allowed = {});

// The controls of the window that do not show their texts whole, as lines that say why:
// a label, check box or radio button narrower or lower than its text, or running into a
// visible control beside it or out of its parent; a button, group box caption, tab or
// header section narrower than its text; a drop-down list narrower than its current item;
// an empty box narrower than its placeholder; a menu bar or tool bar that cannot show all
// its items.
QStringList cutTexts(QWidget& window);

// The accelerators (Alt and a letter, "&F") that two items of one menu, or two controls of
// the window and the menus of its menu bar, share, as lines that name both.
QStringList repeatedAccelerators(QWidget& window);

bool holdsChinese(const QString& text);

}  // namespace lumo::test

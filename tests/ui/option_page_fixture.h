// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "main_window_fixture.h"
#include "ui/colours.h"
#include "ui/file_list_view.h"

namespace lumo::test {

// The main window shown with its automatic preview on for every row, as a user who types
// into the option pages sees it.
class OptionPageTest : public MainWindowTest {
 protected:
  OptionPageTest() {
    state.settings.autoPreview = 1;
    state.settings.previewAll = 1;
    window->show();
  }

  void showPage(int index) { control<QTabWidget>(QStringLiteral("选择夹"))->setCurrentIndex(index); }

  // Replaces the box's text by typing, as a user who selects it all and types over it.
  void typeInto(const QString& box, const QString& text) {
    QLineEdit* edit = control<QLineEdit>(box);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Backspace);
    else
      QTest::keyClicks(edit, text);
  }

  void click(const QString& button) { QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton); }

  QString text(const QString& box) const { return control<QLineEdit>(box)->text(); }

  // Column "新文件名" of every row.
  QStringList newNameColumn() const {
    QStringList names;
    for (int row = 0; row < window->listView()->model()->rowCount(); ++row) names << cell(row, Column::NewName);
    return names;
  }

  // Counts preview passes from now on: each pass that shows names redraws the rows once.
  std::unique_ptr<QSignalSpy> countPreviews() const {
    return std::make_unique<QSignalSpy>(window->listView()->model(), &QAbstractItemModel::dataChanged);
  }
};

// The text colour of a label, or the caption colour of a group box.
inline QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }
inline QColor grey() { return toQColor(greyColour); }
inline QColor black() { return toQColor(blackColour); }

}  // namespace lumo::test

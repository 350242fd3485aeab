// SPDX-License-Identifier: GPL-3.0-or-later
// Writes tags through the real tag window, as its user does, for the test that reads them
// with other programs (other_programs_test.py):
//
//   lumo-tag-window-writer [--legacy] PATH v2.title=青花瓷 v1.artist=周杰伦 ...
//
// opens the window on PATH, ticks a section that is off, puts each text into the box of its
// field, presses 更新 and answers every message with OK. It prints the messages and exits
// with 0 when every step was reported done.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <map>

#include "app/shared_state.h"
#include "scripted_dialogs.h"
#include "ui/tag_window.h"

namespace {

// The boxes of a field in the ID3v1 section ("1") and the ID3v2 section ("2").
const std::map<QString, QString> boxes = {
    {QStringLiteral("title"), QStringLiteral("歌曲名%1编辑框")},
    {QStringLiteral("artist"), QStringLiteral("艺术家%1编辑框")},
    {QStringLiteral("album"), QStringLiteral("专辑%1编辑框")},
    {QStringLiteral("year"), QStringLiteral("年代%1编辑框")},
    {QStringLiteral("track"), QStringLiteral("音轨%1编辑框")},
    {QStringLiteral("comment"), QStringLiteral("注释%1编辑框")},
    {QStringLiteral("genre"), QStringLiteral("流派%1组合框")},
    {QStringLiteral("copyright"), QStringLiteral("版权编辑框")},
    {QStringLiteral("composer"), QStringLiteral("作曲家编辑框")},
    {QStringLiteral("originalArtist"), QStringLiteral("原创者编辑框")},
    {QStringLiteral("url"), QStringLiteral("URL编辑框")},
    {QStringLiteral("encoder"), QStringLiteral("编码者编辑框")},
};

bool setText(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) {
    multi->setPlainText(text);
  } else if (auto* list = qobject_cast<QComboBox*>(box)) {
    list->setEditText(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  lumo::SharedState state;
  state.settings = lumo::defaultAppSettings();
  if (!arguments.isEmpty() && arguments.front() == QStringLiteral("--legacy")) {
    state.settings.advanced.v2Encoding = lumo::V2TextEncoding::Legacy;
    arguments.removeFirst();
  }
  if (arguments.isEmpty()) return 2;
  lumo::test::ScriptedDialogs dialogs;
  lumo::TagWindow window(state.tagWindow, state.settings.advanced, dialogs, arguments.takeFirst().toStdString(),
                         nullptr);
  if (!window.isLoaded()) return 1;
  for (const QString& argument : arguments) {
    const qsizetype dot = argument.indexOf(QLatin1Char('.'));
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (dot < 0 || equals < dot) return 2;
    const QString section = argument.left(dot) == QStringLiteral("v1") ? QStringLiteral("1") : QStringLiteral("2");
    const auto box = boxes.find(argument.mid(dot + 1, equals - dot - 1));
    if (box == boxes.end()) return 2;
    auto* enabled = window.findChild<QCheckBox*>(QStringLiteral("ID3v%1选择框").arg(section));
    if (!enabled->isChecked()) enabled->click();
    QWidget* target =
        window.findChild<QWidget*>(box->second.contains(QStringLiteral("%1")) ? box->second.arg(section) : box->second);
    if (!target || !setText(target, argument.mid(equals + 1))) return 2;
  }
  window.findChild<QPushButton*>(QStringLiteral("更新按钮"))->click();
  bool done = !dialogs.messages.empty();
  for (const auto& shown : dialogs.messages) {
    std::puts(shown.request.text.toUtf8().constData());
    done = done && shown.request.text.endsWith(QStringLiteral("成功！"));
  }
  return done ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "main_window_fixture.h"
#include "settings/settings_file.h"
#include "ui/advanced_settings_window.h"

namespace lumo::test {
namespace {

// Works the advanced settings window through its controls and checks what reaches the settings.
// Most tests open it by the main window's menu item: openFromMenu queues a script, triggers the
// item, and the script runs as the modal loop, reading and changing widgets before it clicks a
// button. The settings in state are compared after the run, and in one case also after the main
// window has closed and saved them. The last test builds the window directly on its own settings.
// menuItem gives null when no text matches.
QAction* menuItem(QWidget& window, const QString& menuName, const QString& text) {
  for (QAction* action : window.findChild<QMenu*>(menuName)->actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Opens the window from its menu item, lets `script` work its controls, and returns what
// the run ended with.
class AdvancedSettingsWindowTest : public MainWindowTest {
 protected:
  int openFromMenu(const std::function<void(QDialog&)>& script) {
    // -1 stays when the script never runs, so a window that fails to open is not mistaken for
    // Accepted or Rejected.
    int result = -1;
    // The lambda holds script and result by reference, so it must run before this function
    // returns; the trigger below opens the window and runs it at once.
    dialogs.modalScripts.push_back([&](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("高级设置"));
      EXPECT_TRUE(dialog.isModal());
      script(dialog);
      // Read after the script, since the button the script clicks is what sets the dialog's
      // result.
      result = dialog.result();
      return result;
    });
    QAction* item = menuItem(*window, QStringLiteral("选项菜单"), QStringLiteral("高级设置(&A)..."));
    EXPECT_NE(item, nullptr);
    if (item) item->trigger();
    return result;
  }

  // The lookup needs both the name and the widget type to fit. Otherwise it records a failure and
  // returns null.
  template <typename Widget>
  static Widget* in(QDialog& dialog, const char16_t* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromUtf16(name));
    EXPECT_NE(widget, nullptr) << QString::fromUtf16(name).toStdString();
    return widget;
  }
};

TEST_F(AdvancedSettingsWindowTest, ShowsTheSettingsAndOkStoresWhatTheControlsHold) {
  // Set before opening, so the checks in the script prove that the controls are filled from the
  // settings and not from fixed defaults.
  state.settings.advanced.codePage = "BIG5";
  state.settings.advanced.renameOrder = RenameOrder::Auto;
  const int result = openFromMenu([](QDialog& dialog) {
    auto* codePages = in<QComboBox>(dialog, u"代码页组合框");
    EXPECT_EQ(codePages->currentData().toString(), QStringLiteral("BIG5"));
    EXPECT_EQ(codePages->itemData(0).toString(), QStringLiteral("auto")) << "the default comes first";
    EXPECT_EQ(codePages->itemText(0), QStringLiteral("自动（中文/西欧）"));
    EXPECT_GE(codePages->count(), 10);
    EXPECT_FALSE(in<QCheckBox>(dialog, u"新文件名保持原编码选择框")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(dialog, u"识别UTF8选择框")->isChecked());
    EXPECT_TRUE(in<QRadioButton>(dialog, u"Unicode编码单选框")->isChecked());
    EXPECT_TRUE(in<QRadioButton>(dialog, u"自动顺序单选框")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(dialog, u"原位写入选择框")->isChecked());
    auto* languages = in<QComboBox>(dialog, u"界面语言组合框");
    EXPECT_EQ(languages->currentText(), QStringLiteral("中文"));
    EXPECT_EQ(languages->count(), 3);

    // The language is picked by its visible text and the code page by its item data, because the
    // page's text is a description, such as the one for "auto", and the data is what gets stored.
    languages->setCurrentIndex(languages->findText(QStringLiteral("English")));
    codePages->setCurrentIndex(codePages->findData(QStringLiteral("WINDOWS-1252")));
    in<QCheckBox>(dialog, u"识别UTF8选择框")->setChecked(false);
    in<QRadioButton>(dialog, u"代码页编码单选框")->setChecked(true);
    in<QRadioButton>(dialog, u"列表顺序单选框")->setChecked(true);
    in<QCheckBox>(dialog, u"原位写入选择框")->setChecked(true);
    in<QCheckBox>(dialog, u"新文件名保持原编码选择框")->setChecked(true);
    in<QPushButton>(dialog, u"确定按钮")->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // The flags are stored as numbers, so a ticked box is compared with 1 and a cleared one with 0.
  EXPECT_EQ(state.settings.advanced.keepNameCodePage, 1);
  EXPECT_EQ(state.settings.advanced.inPlaceTagWrites, 1);
  EXPECT_EQ(state.settings.advanced.codePage, "WINDOWS-1252");
  EXPECT_EQ(state.settings.advanced.detectUtf8, 0);
  EXPECT_EQ(state.settings.advanced.v2Encoding, V2TextEncoding::Legacy);
  EXPECT_EQ(state.settings.advanced.renameOrder, RenameOrder::List);
  EXPECT_EQ(state.settings.advanced.interfaceLanguage, InterfaceLanguage::English);

  // Written when the main window closes, with the other settings.
  window.reset();
  // Starts from default values, so the changed settings can match only if they were written to the
  // file and read back.
  AppSettings reloaded;
  loadSettings(reloaded, settingsFilePath(configDir.path()));
  EXPECT_EQ(reloaded.advanced, state.settings.advanced);
}

// Every cell must hold an item: QTableWidget returns null for a cell that was never given one, and
// the text is read without a check.
std::vector<std::pair<QString, QString>> rowsOf(const QTableWidget& table) {
  std::vector<std::pair<QString, QString>> rows;
  for (int row = 0; row < table.rowCount(); ++row)
    rows.emplace_back(table.item(row, 0)->text(), table.item(row, 1)->text());
  return rows;
}

// The character map of names from tags, row by row: what cannot be typed into a cell (a
// line break) is spelled \u{HEX}, both ways; a space stays a space, and shows at an end of
// a cell as "␣".
TEST_F(AdvancedSettingsWindowTest, TheCharacterMapIsEditedRowByRow) {
  const int result = openFromMenu([](QDialog& dialog) {
    auto* table = in<QTableWidget>(dialog, u"字符替换表格");
    using Rows = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(rowsOf(*table),
              (Rows{{QStringLiteral("/"), QStringLiteral("_")}, {QStringLiteral("\\"), QStringLiteral("_")}}));
    EXPECT_FALSE(in<QCheckBox>(dialog, u"FAT兼容选择框")->isChecked());

    // Removing row 0 takes out "/" and leaves the backslash row. Four rows are then added behind
    // it, and the one with an empty left side is dropped on OK, which gives the four mappings
    // expected below.
    table->selectRow(0);
    in<QPushButton>(dialog, u"删除替换按钮")->click();
    // std::pair turns the literals into pointers, so texts of different lengths share one type and
    // fit in one initializer list.
    for (const auto& [from, to] :
         {std::pair{u"\\u{A}", u"\\u{20}"}, std::pair{u":", u""}, std::pair{u"", u"x"}, std::pair{u"&", u" and "}}) {
      in<QPushButton>(dialog, u"添加替换按钮")->click();
      // A new row goes to the end and becomes the current one, so its index is the row count less
      // one.
      const int row = table->rowCount() - 1;
      EXPECT_EQ(table->currentRow(), row);
      table->item(row, 0)->setText(QString::fromUtf16(from));
      table->item(row, 1)->setText(QString::fromUtf16(to));
    }
    in<QCheckBox>(dialog, u"FAT兼容选择框")->setChecked(true);
    in<QPushButton>(dialog, u"确定按钮")->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(state.settings.advanced.nameCharacterMap,
            (std::vector<CharacterMapping>{{"\\", "_"}, {"\n", " "}, {":", ""}, {"&", " and "}}))
      << "a row with nothing to replace is dropped";
  EXPECT_EQ(state.settings.advanced.fatSafeNames, 1);

  openFromMenu([](QDialog& dialog) {
    auto* table = in<QTableWidget>(dialog, u"字符替换表格");
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("\\u{A}"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral(" "));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral(" and "));
    const auto* shown = qobject_cast<const QStyledItemDelegate*>(table->itemDelegate());
    ASSERT_NE(shown, nullptr);
    // Goes through the delegate, as painting does. The item keeps " and " with real spaces; the
    // marks exist in the displayed text alone and so cannot end up in the stored mapping.
    const auto display = [&](int row, int column) {
      return shown->displayText(table->item(row, column)->data(Qt::DisplayRole), QLocale());
    };
    EXPECT_EQ(display(3, 1), QStringLiteral("␣and␣"));
    EXPECT_EQ(display(1, 1), QStringLiteral("␣"));
    EXPECT_EQ(display(2, 0), QStringLiteral(":"));
    in<QPushButton>(dialog, u"默认替换按钮")->click();
    in<QPushButton>(dialog, u"确定按钮")->click();
  });
  EXPECT_EQ(state.settings.advanced.nameCharacterMap, defaultCharacterMap());
}

TEST_F(AdvancedSettingsWindowTest, CancelKeepsTheSettings) {
  // A copy, not a reference: it has to keep the old values for the comparison after the script has
  // changed a control.
  const AdvancedSettings before = state.settings.advanced;
  openFromMenu([](QDialog& dialog) {
    in<QRadioButton>(dialog, u"自动顺序单选框")->setChecked(true);
    in<QPushButton>(dialog, u"取消按钮")->click();
  });
  EXPECT_EQ(state.settings.advanced, before);
}

TEST_F(AdvancedSettingsWindowTest, APageOutsideTheListIsShownAndKept) {
  AdvancedSettings settings;
  // This page has no entry of its own in the list, so the window must show the stored name;
  // otherwise OK would replace it with some listed page.
  settings.codePage = "CP936";
  AdvancedSettingsWindow dialog(settings);
  auto* codePages = in<QComboBox>(dialog, u"代码页组合框");
  EXPECT_EQ(codePages->currentText(), QStringLiteral("CP936"));
  in<QPushButton>(dialog, u"确定按钮")->click();
  EXPECT_EQ(settings.codePage, "CP936");
}

}  // namespace
}  // namespace lumo::test

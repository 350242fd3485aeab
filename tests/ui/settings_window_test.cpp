// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "main_window_fixture.h"
#include "ui/colour_picker.h"
#include "ui/colours.h"
#include "ui/file_list_view.h"
#include "ui/settings_window.h"

namespace lumo::test {
namespace {

// A settings window over its own settings record, counting how often it applies them.
class SettingsWindowTest : public testing::Test {
 protected:
  // Tests that need other values change the record before open(), because the window fills its
  // controls from it.
  SettingsWindowTest() { settings = defaultAppSettings(); }

  // May be called again within a test to reopen the window: the old one is destroyed, while the
  // settings, the queued answers and the count of applies carry over.
  SettingsWindow& open() {
    window = std::make_unique<SettingsWindow>(settings, dialogs, [this] { ++applied; });
    window->show();
    return *window;
  }

  // Looks a child up by its object name and type, so renaming a control in the window breaks the
  // tests here. The check is an EXPECT because an ASSERT cannot stand in a function that returns a
  // value.
  template <typename Widget>
  Widget* find(const char16_t* name) const {
    auto* widget = window->findChild<Widget*>(QString::fromUtf16(name));
    EXPECT_NE(widget, nullptr) << QString::fromUtf16(name).toStdString();
    return widget;
  }
  QCheckBox* autoPreviewBox() const { return find<QCheckBox>(u"自动预览选择框"); }
  QRadioButton* countRadio() const { return find<QRadioButton>(u"预览指定数量单选框"); }
  QRadioButton* allRadio() const { return find<QRadioButton>(u"预览全部单选框"); }
  QLineEdit* countBox() const { return find<QLineEdit>(u"预览数量编辑框"); }
  ColourPicker* backPicker() const { return find<ColourPicker>(u"超级列表框背景颜色选择器"); }
  ColourPicker* fontPicker() const { return find<ColourPicker>(u"超级列表框字体颜色选择器"); }
  QPushButton* button(const char16_t* name) const { return find<QPushButton>(name); }
  // The tests read this button as the sign that the window holds a change not yet applied.
  bool applyEnabled() const { return button(u"应用按钮")->isEnabled(); }

  AppSettings settings;
  ScriptedDialogs dialogs;
  // Runs on over every window a test opens; it is not reset by open().
  int applied = 0;
  // Declared last so that it is destroyed first, while the settings, dialogs and counter it was
  // given still exist.
  std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, ControlsAsDesigned) {
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("设置"));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(window->minimumSize(), QSize(411, 180));
  EXPECT_EQ(window->maximumSize(), QSize(411, 180));
  EXPECT_TRUE(window->isModal());
  EXPECT_EQ(window->parent(), nullptr);

  const struct {
    const char16_t* name;
    const char16_t* caption;
  } captions[] = {{u"自动预览选择框", u"自动预览"}, {u"预览指定数量单选框", u"预览的项目数："},
                  {u"预览全部单选框", u"预览全部"}, {u"字体按钮", u"字体..."},
                  {u"默认按钮", u"恢复默认"},       {u"确定按钮", u"确定"},
                  {u"取消按钮", u"取消"},           {u"应用按钮", u"应用"}};
  // QAbstractButton is the common base of check boxes, radio buttons and push buttons, so one
  // lookup serves all the rows.
  for (const auto& c : captions) EXPECT_EQ(find<QAbstractButton>(c.name)->text(), QString::fromUtf16(c.caption));
  EXPECT_EQ(find<QLabel>(u"标签3")->text(), QStringLiteral("预览框背景的颜色"));
  EXPECT_EQ(find<QLabel>(u"标签2")->text(), QStringLiteral("预览框字体的颜色"));
  EXPECT_EQ(find<QLabel>(u"标签1")->text(), QStringLiteral("预览框字体的大小"));
  EXPECT_EQ(find<QGroupBox>(u"分组框1")->title(), QString());
  EXPECT_EQ(countRadio()->parent(), find<QGroupBox>(u"分组框1"));
  EXPECT_NE(find<QFrame>(u"外形框2"), nullptr);
  EXPECT_EQ(countBox()->maxLength(), 3);

  // The defaults of a first run, as the window shows them.
  EXPECT_FALSE(autoPreviewBox()->isChecked());
  EXPECT_TRUE(countRadio()->isChecked());
  EXPECT_FALSE(allRadio()->isChecked());
  EXPECT_EQ(countBox()->text(), QStringLiteral("10"));
  // Colours are stored as 0x00BBGGRR. 8429696 is 0x80A080, so blue 128, green 160, red 128; the
  // font's 8388608 is 0x800000, blue 128 alone.
  EXPECT_EQ(backPicker()->colour(), 8429696u);
  EXPECT_EQ(fontPicker()->colour(), 8388608u);
  EXPECT_EQ(window->fontChoice().face, QStringLiteral("宋体"));
  EXPECT_EQ(window->fontChoice().size, 10);
  EXPECT_FALSE(applyEnabled());
}

TEST_F(SettingsWindowTest, FillsFromTheSettings) {
  // The values go by position: the font colour stands before the background colour, and bold
  // before italic. Each pair holds two different values, so a swap would show in the checks below.
  settings = {1, 1, 37, 0x0000FF, 0x00FF00, "黑体", 14, 0, 1, {}};
  open();
  EXPECT_TRUE(autoPreviewBox()->isChecked());
  EXPECT_TRUE(allRadio()->isChecked());
  EXPECT_FALSE(countRadio()->isChecked());
  EXPECT_EQ(countBox()->text(), QStringLiteral("37"));
  EXPECT_EQ(backPicker()->colour(), 0x00FF00u);
  EXPECT_EQ(fontPicker()->colour(), 0x0000FFu);
  EXPECT_EQ(window->fontChoice().face, QStringLiteral("黑体"));
  EXPECT_EQ(window->fontChoice().size, 14);
  EXPECT_FALSE(window->fontChoice().bold);
  EXPECT_TRUE(window->fontChoice().italic);
  EXPECT_FALSE(applyEnabled()) << "filling the window is no change";
}

TEST_F(SettingsWindowTest, OkWithoutChangesAppliesNothing) {
  settings = {1, 0, 37, 0x0000FF, 0x00FF00, "黑体", 14, 1, 0, {}};
  // A copy, since the window works on the record itself.
  const AppSettings before = settings;
  open();
  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(settings.previewCount, before.previewCount);
  EXPECT_EQ(settings.backColour, before.backColour);
  EXPECT_EQ(settings.fontName, before.fontName);
}

TEST_F(SettingsWindowTest, TheFirstFillIsNoChangeButTypingIs) {
  // The count box takes keys only while automatic preview is on and the preview is not set to all,
  // so the default of off must be changed before opening.
  settings.autoPreview = 1;
  open();
  EXPECT_EQ(countBox()->property("tag").toString(), QStringLiteral("标记"));
  EXPECT_FALSE(applyEnabled());
  // The key lands behind the "10" already there and makes "105", which fills the three characters
  // allowed; the 9 after it is dropped.
  QTest::keyClick(countBox(), Qt::Key_5);
  EXPECT_EQ(countBox()->text(), QStringLiteral("105"));
  EXPECT_TRUE(applyEnabled());
  QTest::keyClick(countBox(), Qt::Key_9);
  EXPECT_EQ(countBox()->text(), QStringLiteral("105")) << "at most three characters";
  QTest::keyClicks(countBox(), QStringLiteral("x-"));
  EXPECT_EQ(countBox()->text(), QStringLiteral("105")) << "digits only";
  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.previewCount, 105) << "typed numbers beyond the spinner's range are kept";
}

TEST_F(SettingsWindowTest, TheSpinnerStepsWithinItsRange) {
  settings.autoPreview = 1;
  // One step below the top of the range: the first Up reaches 200 and the second stays there.
  settings.previewCount = 199;
  open();
  QTest::keyClick(countBox(), Qt::Key_Up);
  QTest::keyClick(countBox(), Qt::Key_Up);
  EXPECT_EQ(countBox()->text(), QStringLiteral("200"));
  // A 0 put in directly lies below the range; stepping down from it brings the box to the lower
  // end, 1, and not to a negative number.
  countBox()->setText(QStringLiteral("0"));
  QTest::keyClick(countBox(), Qt::Key_Down);
  EXPECT_EQ(countBox()->text(), QStringLiteral("1"));
  EXPECT_TRUE(applyEnabled());
}

TEST_F(SettingsWindowTest, AColourAppliedThenOkAppliesOnce) {
  open();
  // An accepted dialog that returns the present colour must not count as a change, just as a
  // cancelled one does not.
  dialogs.colourChoices.push_back(toQColor(8429696));  // the colour it already has
  backPicker()->click();
  EXPECT_FALSE(applyEnabled()) << "choosing the same colour changes nothing";
  dialogs.colourChoices.push_back(std::nullopt);  // cancelled
  backPicker()->click();
  EXPECT_FALSE(applyEnabled());

  dialogs.colourChoices.push_back(QColor(255, 0, 0));
  backPicker()->click();
  // Red is the lowest byte in the stored form, so QColor(255, 0, 0) reads 0x0000FF.
  EXPECT_EQ(backPicker()->colour(), 0x0000FFu);
  EXPECT_TRUE(applyEnabled());
  EXPECT_EQ(settings.backColour, 8429696u) << "nothing is taken before 应用 or 确定";

  button(u"应用按钮")->click();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.backColour, 0x0000FFu);
  EXPECT_FALSE(applyEnabled());
  EXPECT_TRUE(window->isVisible());

  // Nothing has changed since the apply, so the callback does not run a second time.
  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 1) << "确定 only closes";
  EXPECT_FALSE(window->isVisible());

  // A new window on the same record; the count goes on from 1, so one more apply makes 2.
  open();
  dialogs.colourChoices.push_back(QColor(0, 0, 0));
  fontPicker()->click();
  EXPECT_TRUE(applyEnabled());
  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(settings.fontColour, 0u);
}

TEST_F(SettingsWindowTest, TheFontFaceIsTakenAtOnceAndKeptThroughCancel) {
  open();
  dialogs.fontChoices.push_back(std::nullopt);
  button(u"字体按钮")->click();
  EXPECT_FALSE(applyEnabled());
  EXPECT_EQ(settings.fontName, "宋体");

  // Differs from the settings in face, size and weight, so the checks below can tell which of the
  // three is taken, and when.
  QFont chosen(QStringLiteral("Noto Sans"));
  chosen.setPointSize(14);
  chosen.setBold(true);
  dialogs.fontChoices.push_back(chosen);
  button(u"字体按钮")->click();
  EXPECT_TRUE(applyEnabled());
  EXPECT_EQ(settings.fontName, "Noto Sans");
  EXPECT_EQ(settings.fontSize, 10) << "only the face is taken at once";
  EXPECT_EQ(settings.fontBold, 0);
  // Cancel drops the size chosen but does not bring the old face back: that was written to the
  // settings when the font dialog closed.
  button(u"取消按钮")->click();
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(settings.fontName, "Noto Sans");

  // The new window shows what the settings hold: the face that was kept, and size 10, since the 14
  // went with the cancelled window.
  open();
  EXPECT_EQ(window->fontChoice().face, QStringLiteral("Noto Sans"));
  EXPECT_EQ(window->fontChoice().size, 10);
  // The face is now the same as in the settings, so the size is what makes this a change for OK to
  // apply.
  dialogs.fontChoices.push_back(chosen);
  button(u"字体按钮")->click();
  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.fontSize, 14);
  EXPECT_EQ(settings.fontBold, 0) << "bold and italic are not the window's to set";
}

// 宋体, the default face, is a Windows font. The list is then drawn in an installed
// Chinese face, the window says which, and the real font dialog opens on it: OK without a
// change keeps 宋体 in the settings.
TEST_F(SettingsWindowTest, TheFontDialogOpensOnTheFaceInUseAndOkWithoutAChangeKeepsTheFace) {
  // With the font installed no substitute would be drawn and the checks below would have no
  // meaning, so the test stops here.
  ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("宋体")));
  // The real dialogs, not the scripted ones; declared before the window so that they outlive it.
  QtDialogs qtDialogs;
  SettingsWindow real(settings, qtDialogs, [this] { ++applied; });
  real.show();
  QFont shown;
  // Must be set up before the click, which does not return until the font dialog closes. The timer
  // fires inside that dialog's own event loop and closes it from there. The ASSERT leaves only the
  // lambda, not the test.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Read before accepting, so it is the font the dialog opened on.
    shown = dialog->currentFont();
    dialog->accept();
  });
  real.findChild<QPushButton*>(QStringLiteral("字体按钮"))->click();
  // The dialog shows the substitute face, yet the settings must go on naming the default one; the
  // label tells the user about both.
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(shown.family()))
      << shown.family().toStdString();
  EXPECT_EQ(shown.pointSize(), 10);
  EXPECT_EQ(settings.fontName, "宋体");
  const QString said = real.findChild<QLabel*>(QStringLiteral("实际字体标签"))->text();
  EXPECT_TRUE(said.contains(shown.family())) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("“宋体”未安装"))) << said.toStdString();
  real.findChild<QPushButton*>(QStringLiteral("确定按钮"))->click();
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(settings.fontSize, 10);
}

// Another size chosen on the face shown keeps the face of the settings as well.
TEST_F(SettingsWindowTest, ASizeChosenOnTheFaceShownKeepsTheFace) {
  open();
  // The first dialog is cancelled; it is opened to learn which font it starts on, as the scripted
  // dialogs record it.
  dialogs.fontChoices.push_back(std::nullopt);
  button(u"字体按钮")->click();
  // Stops the test before the index below could reach into an empty list.
  ASSERT_EQ(dialogs.fontDialogInitials.size(), 1u);
  // Keeps the substitute's family and changes the size alone, so the answer names a face other
  // than the one in the settings, which must still not replace it.
  QFont bigger = dialogs.fontDialogInitials[0];
  bigger.setPointSize(14);
  dialogs.fontChoices.push_back(bigger);
  button(u"字体按钮")->click();
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(window->fontChoice().size, 14);
  EXPECT_TRUE(find<QLabel>(u"实际字体标签")->text().contains(QStringLiteral("14磅")));
  button(u"确定按钮")->click();
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(settings.fontSize, 14);
}

TEST_F(SettingsWindowTest, RestoreDefaultsThenOk) {
  // Auto preview, preview all, count, colours, face and size all differ from the defaults, so each
  // one restored is visible.
  settings = {1, 1, 50, 0x0000FF, 0x00FF00, "黑体", 14, 1, 1, {}};
  open();
  button(u"默认按钮")->click();
  EXPECT_TRUE(applyEnabled());
  EXPECT_FALSE(autoPreviewBox()->isChecked());
  EXPECT_TRUE(countRadio()->isChecked());
  EXPECT_FALSE(allRadio()->isChecked());
  EXPECT_EQ(countBox()->text(), QStringLiteral("10"));
  // The defaults turn automatic preview off, and that disables the radio buttons at once.
  EXPECT_FALSE(countRadio()->isEnabled());
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(settings.fontName, "黑体") << "the defaults are shown, not yet taken";

  button(u"确定按钮")->click();
  EXPECT_EQ(applied, 1);
  const AppSettings defaults = defaultAppSettings();
  EXPECT_EQ(settings.autoPreview, 0);
  EXPECT_EQ(settings.previewAll, 0);
  EXPECT_EQ(settings.previewCount, 10);
  EXPECT_EQ(settings.backColour, defaults.backColour);
  EXPECT_EQ(settings.fontColour, defaults.fontColour);
  EXPECT_EQ(settings.fontName, "宋体");
  EXPECT_EQ(settings.fontSize, 10);
  // Bold and italic keep their 1: restoring the defaults does not touch them.
  EXPECT_EQ(settings.fontBold, 1);
  EXPECT_EQ(settings.fontItalic, 1);
}

TEST_F(SettingsWindowTest, PreviewOptionsFollowTheCheckBoxAndTheStoredSetting) {
  // The radio buttons follow autoPreview alone. The count box needs autoPreview on and previewAll
  // off, so of the four cases only {1, 0} enables it.
  const struct {
    std::int32_t autoPreview, previewAll;
    bool radiosEnabled, countBoxEnabled;
  } opening[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, true}, {1, 1, true, false}};
  for (const auto& c : opening) {
    settings.autoPreview = c.autoPreview;
    settings.previewAll = c.previewAll;
    // Opened anew for each case, because this checks the state the window starts in.
    open();
    EXPECT_EQ(countRadio()->isEnabled(), c.radiosEnabled) << c.autoPreview << c.previewAll;
    EXPECT_EQ(allRadio()->isEnabled(), c.radiosEnabled) << c.autoPreview << c.previewAll;
    EXPECT_EQ(countBox()->isEnabled(), c.countBoxEnabled) << c.autoPreview << c.previewAll;
  }

  // Checking the box: the count box follows the stored previewAll, whatever radio is chosen.
  settings.autoPreview = 0;
  settings.previewAll = 1;
  open();
  QTest::mouseClick(autoPreviewBox(), Qt::LeftButton);
  EXPECT_TRUE(applyEnabled());
  EXPECT_TRUE(countRadio()->isEnabled());
  EXPECT_FALSE(countBox()->isEnabled());
  // From here on the radio clicked decides: the count radio enables the box, the other one
  // disables it.
  QTest::mouseClick(countRadio(), Qt::LeftButton);
  EXPECT_TRUE(countBox()->isEnabled());
  QTest::mouseClick(allRadio(), Qt::LeftButton);
  EXPECT_FALSE(countBox()->isEnabled());
  // Unchecking the box disables the radio buttons and the count box together.
  QTest::mouseClick(autoPreviewBox(), Qt::LeftButton);
  EXPECT_FALSE(allRadio()->isEnabled());
  EXPECT_FALSE(countBox()->isEnabled());

  settings.autoPreview = 1;
  settings.previewAll = 0;
  open();
  // Turns a stored previewAll of 0 into 1, which reaches the settings only with the apply below.
  QTest::mouseClick(allRadio(), Qt::LeftButton);
  EXPECT_TRUE(applyEnabled());
  button(u"应用按钮")->click();
  EXPECT_EQ(settings.previewAll, 1);
  EXPECT_EQ(applied, 1);
}

// Through the main window: the menu command, the list it styles, the file it leaves.
TEST_F(MainWindowTest, SettingsWindowStylesTheListAndTheFaceReachesTheFile) {
  QFont chosen(QStringLiteral("Noto Sans"));
  chosen.setPointSize(14);
  // Used up by the font button that the first script clicks.
  dialogs.fontChoices.push_back(chosen);
  // Runs inside openSettingsWindow() in place of the window's own loop. It must close the window
  // through a button, so that result() holds the outcome it returns.
  dialogs.modalScripts.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.parent(), nullptr);
    dialog.findChild<QPushButton*>(QStringLiteral("字体按钮"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("取消按钮"))->click();
    return dialog.result();
  });
  window->openSettingsWindow();
  EXPECT_EQ(dialogs.modalRuns, 1);
  // The face reaches the program's settings even though the window was cancelled, but the list is
  // not restyled without an apply.
  EXPECT_EQ(state.settings.fontName, "Noto Sans");
  EXPECT_NE(window->listView()->font().family(), QStringLiteral("Noto Sans")) << "cancelled: nothing applied";

  state.files.entries.clear();
  // Answers the background picker in the next script; blue lets the byte order be checked in the
  // file at the end.
  dialogs.colourChoices.push_back(QColor(0, 0, 255));
  dialogs.modalScripts.push_back([](QDialog& dialog) {
    dialog.findChild<QCheckBox*>(QStringLiteral("自动预览选择框"))->click();
    dialog.findChild<ColourPicker*>(QStringLiteral("超级列表框背景颜色选择器"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("确定按钮"))->click();
    return dialog.result();
  });
  window->openSettingsWindow();
  EXPECT_EQ(window->listView()->palette().color(QPalette::Base), QColor(0, 0, 255));
  // The face kept from the cancelled window is drawn only now, with the first apply. The size is
  // 10 because the 14 was dropped with that window.
  EXPECT_EQ(window->listView()->font().family(), QStringLiteral("Noto Sans"));
  EXPECT_EQ(window->listView()->font().pointSize(), 10);
  EXPECT_EQ(statusPart(2), QStringLiteral("自动预览－开"));

  // The main window is closed before the file is read, so whatever it saves on closing is in
  // there.
  window.reset();
  const std::string file = readFile(configDir.file("config.ini"));
  EXPECT_NE(file.find("Noto Sans"), std::string::npos);
  // 255 * 65536 = 16711680, blue in the third byte. The equals sign ties the number to the start
  // of a value.
  EXPECT_NE(file.find("=16711680"), std::string::npos) << "blue as 0x00BBGGRR";
}

}  // namespace
}  // namespace lumo::test

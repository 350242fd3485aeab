// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "main_window_fixture.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_writer.h"
#include "ui/colours.h"
#include "ui/file_list_view.h"
#include "ui/pages/mp3_page.h"
#include "ui/tag_reading.h"

namespace lumo::test {
namespace {

// Tests the MP3 page inside a real window, from the pattern box, presets and field buttons to the
// names and statuses that appear in the list. Input goes in as mouse clicks and key strokes; the
// page spells the pattern out in the reference box and signals optionsChanged, and with the
// automatic preview on the window then fills in the new names. The plain fixture has no files and
// suits tests of the controls. The derived one writes tagged and untagged files to a temporary
// folder and lists them, so its first rows are 0 to 3 and anything a test adds begins at row 4.
class Mp3PageTest : public MainWindowTest {
 protected:
  // Puts the MP3 page in front and activates the window before any input, as the tests open a
  // popup, move the focus and type.
  Mp3PageTest() {
    control<QTabWidget>(QStringLiteral("选择夹"))->setCurrentIndex(4);
    window->show();
    window->activateWindow();
  }

  QLineEdit* patternBox() const { return control<QLineEdit>(QStringLiteral("MP3命名规则编辑框")); }
  QLineEdit* referenceBox() const { return control<QLineEdit>(QStringLiteral("参照编辑框")); }
  Mp3Page* page() const { return control<Mp3Page>(QStringLiteral("MP3标签页")); }

  void clickButton(const char16_t* name) {
    QTest::mouseClick(control<QToolButton>(QString::fromUtf16(name)), Qt::LeftButton);
  }

  // Chooses an item of the preset list the way a user does: opens it and clicks the item.
  void choosePreset(int index) {
    auto* combo = control<QComboBox>(QStringLiteral("预定义方案组合框"));
    // The popup has to be open before the click: the item's rectangle is asked from the list
    // inside it.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // An item view takes mouse events on its viewport, and visualRect gives the item's place in
    // the same coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
  }
};

// The text a control shows: a label's, an edit box's or a button's.
QString shownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  // QAbstractButton covers both the tool buttons and the radio buttons. Any other kind of control
  // gives an empty text.
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

TEST_F(Mp3PageTest, ControlsAsDesigned) {
  struct Control {
    const char16_t* name;
    const char16_t* caption;  // text, caption or hint
    QRect geometry;           // relative to the page, or to the frame for the field buttons
    const char16_t* tag;
  };
  // Design coordinates of the page are those of the tab control, 2 left of and 22 above the page.
  const auto onPage = [](int x, int y, int w, int h) { return QRect(x - 2, y - 22, w, h); };
  // Where the caption is null, no text is compared; where the tag is null, the property must be
  // empty. The design position (87, 28) of the preset box becomes (85, 6) on the page, while the
  // field buttons are already given relative to their frame.
  const Control controls[] = {
      {u"标签11", u"预定义方案：", onPage(10, 32, 70, 12), nullptr},
      {u"预定义方案组合框", nullptr, onPage(87, 28, 224, 22), nullptr},
      {u"V1优先单选框", u"ID3v1.x优先", onPage(328, 29, 96, 12), nullptr},
      {u"V2优先单选框", u"ID3v2.x优先", onPage(456, 29, 96, 12), nullptr},
      {u"标签12", u"命名规则：", onPage(10, 57, 62, 12), nullptr},
      // Narrower than designed, for the digits of the track beside it.
      {u"MP3命名规则编辑框", u"", onPage(87, 52, 375, 20), nullptr},
      {u"音轨位数标签", u"音轨位数", onPage(470, 57, 50, 12), nullptr},
      {u"音轨位数编辑框", u"0", onPage(524, 52, 58, 20), nullptr},
      {u"参照编辑框", u"", onPage(87, 76, 495, 20), nullptr},
      {u"外形框3", nullptr, onPage(87, 99, 495, 24), nullptr},
      {u"艺术家超级按钮", u"#1-艺术家", QRect(1, 2, 82, 20), u"51"},
      {u"歌曲名超级按钮", u"#2-歌曲名", QRect(83, 2, 82, 20), u"52"},
      {u"专辑超级按钮", u"#3-专辑", QRect(165, 2, 82, 20), u"53"},
      {u"音轨超级按钮", u"#4-音轨", QRect(247, 2, 82, 20), u"54"},
      {u"年代超级按钮", u"#5-年代", QRect(329, 2, 82, 20), u"55"},
      {u"流派超级按钮", u"#6-流派", QRect(411, 2, 82, 20), u"56"},
  };
  const QStringList hints{QStringLiteral("艺术家"), QStringLiteral("歌曲名"), QStringLiteral("专辑"),
                          QStringLiteral("音轨"),   QStringLiteral("年代"),   QStringLiteral("流派")};
  // Counts the tool buttons met so far and picks the hint for the next one, so the field buttons
  // in the table must stand in the order of the hints.
  int button = 0;
  for (const Control& c : controls) {
    const QString name = QString::fromUtf16(c.name);
    auto* widget = control<QWidget>(name);
    ASSERT_NE(widget, nullptr);
    // A label or radio button grows around its design box when its caption needs more room.
    const bool captioned = qobject_cast<QLabel*>(widget) || qobject_cast<QRadioButton*>(widget);
    EXPECT_TRUE(captioned ? widget->geometry().contains(c.geometry) : widget->geometry() == c.geometry)
        << name.toStdString();
    EXPECT_EQ(widget->property("tag").toString(), c.tag ? QString::fromUtf16(c.tag) : QString()) << name.toStdString();
    if (!c.caption) continue;
    EXPECT_EQ(shownText(widget), QString::fromUtf16(c.caption)) << name.toStdString();
    if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      EXPECT_EQ(tool->toolTip(), hints[button++]);
      EXPECT_TRUE(tool->autoRaise()) << "a flat button";
      EXPECT_EQ(tool->parentWidget(), control<QFrame>(QStringLiteral("外形框3")));
    }
  }
  // All six were met; a field button that was not a QToolButton would have skipped the checks
  // above without a failure.
  EXPECT_EQ(button, 6);

  auto* combo = control<QComboBox>(QStringLiteral("预定义方案组合框"));
  EXPECT_FALSE(combo->isEditable());
  // No preset is chosen at the start, and the box returns to this state after each choice.
  EXPECT_EQ(combo->currentIndex(), -1);
  const QStringList items{QStringLiteral("艺术家-歌曲名"), QStringLiteral("艺术家-专辑-歌曲名"),
                          QStringLiteral("艺术家-专辑-年代-歌曲名"), QStringLiteral("艺术家-专辑-年代-歌曲名-音轨")};
  ASSERT_EQ(combo->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(combo->itemText(i), items[i]);

  EXPECT_FALSE(control<QRadioButton>(QStringLiteral("V1优先单选框"))->isChecked());
  EXPECT_TRUE(control<QRadioButton>(QStringLiteral("V2优先单选框"))->isChecked());
  EXPECT_TRUE(referenceBox()->isReadOnly());
  EXPECT_EQ(referenceBox()->palette().color(QPalette::Base), toQColor(0x808080));
  EXPECT_EQ(referenceBox()->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_FALSE(page()->options().preferV1);
}

TEST_F(Mp3PageTest, PresetWritesItsPatternClearsTheChoiceFocusesThePatternAndPreviewsOnce) {
  // The spy has to exist before the choice is made, or the signal would be missed.
  QSignalSpy previews(page(), &Mp3Page::optionsChanged);
  choosePreset(2);
  // Item 2 reads artist, album, year, title, and the tokens carry the numbers of the field
  // buttons: 1, 3, 5, 2.
  EXPECT_EQ(patternBox()->text(), QStringLiteral("#1-#3-#5-#2"));
  EXPECT_EQ(referenceBox()->text(), QStringLiteral("艺术家-专辑-年代-歌曲名"));
  EXPECT_EQ(control<QComboBox>(QStringLiteral("预定义方案组合框"))->currentIndex(), -1);
  EXPECT_EQ(window->focusWidget(), patternBox());
  // Writing the pattern, clearing the choice and moving the focus together must cause one preview,
  // not one for each step.
  EXPECT_EQ(previews.count(), 1);

  choosePreset(3);
  EXPECT_EQ(patternBox()->text(), QStringLiteral("#1-#3-#5-#2-#4")) << "a preset replaces the pattern";
}

TEST_F(Mp3PageTest, FieldButtonsAppendTheirTokens) {
  clickButton(u"歌曲名超级按钮");
  // The first token goes into an empty box without a dash; the next ones bring a dash along.
  EXPECT_EQ(patternBox()->text(), QStringLiteral("#2"));
  clickButton(u"音轨超级按钮");
  EXPECT_EQ(patternBox()->text(), QStringLiteral("#2-#4"));
  for (const char16_t* name : {u"艺术家超级按钮", u"专辑超级按钮", u"年代超级按钮", u"流派超级按钮"}) clickButton(name);
  EXPECT_EQ(patternBox()->text(), QStringLiteral("#2-#4-#1-#3-#5-#6"));
  EXPECT_EQ(referenceBox()->text(), QStringLiteral("歌曲名-音轨-艺术家-专辑-年代-流派"));
  // A description longer than the box shows its start.
  patternBox()->setText(QStringLiteral("#2").repeated(25));
  EXPECT_TRUE(referenceBox()->text().startsWith(QStringLiteral("歌曲名歌曲名")));
  EXPECT_GT(referenceBox()->fontMetrics().horizontalAdvance(referenceBox()->text()), referenceBox()->width());
  // With the cursor at 0 the box shows the beginning of a text that doesn't fit; at the end of the
  // text it would show the tail.
  EXPECT_EQ(referenceBox()->cursorPosition(), 0);
}

TEST_F(Mp3PageTest, TypingSpellsThePatternOutAndPreviewsEachChange) {
  QSignalSpy previews(page(), &Mp3Page::optionsChanged);
  patternBox()->setFocus();
  // A token takes a single digit: "#12" is token 1 followed by the character 2. Three keys are
  // three changes, so three previews.
  QTest::keyClicks(patternBox(), QStringLiteral("#12"));
  EXPECT_EQ(referenceBox()->text(), QStringLiteral("艺术家2"));
  EXPECT_EQ(previews.count(), 3);
  QTest::mouseClick(control<QRadioButton>(QStringLiteral("V1优先单选框")), Qt::LeftButton);
  EXPECT_TRUE(page()->options().preferV1);
  EXPECT_EQ(page()->options().pattern, "#12");
  // The radio button adds one signal to the three from typing, though the pattern itself is
  // unchanged.
  EXPECT_EQ(previews.count(), 4);
}

TEST_F(Mp3PageTest, ThePatternKeepsFiftyCharacters) {
  const QString first49(49, QLatin1Char('a'));
  patternBox()->setText(first49);
  // The button appends "-#2", which makes 49 + 3 = 52 characters. The cut keeps the first 49 and
  // the very last one, the "2", so the dash and the "#" are lost.
  clickButton(u"歌曲名超级按钮");
  EXPECT_EQ(patternBox()->text(), first49 + QStringLiteral("2")) << "the first 49 and the last, not the first 50";
  EXPECT_EQ(referenceBox()->text(), first49 + QStringLiteral("2"));

  // From the keyboard the box takes no 51st character.
  patternBox()->setFocus();
  // Moves the cursor to the end without selecting, so the keys would add to the text and not
  // replace it.
  patternBox()->end(false);
  QTest::keyClicks(patternBox(), QStringLiteral("xyz"));
  EXPECT_EQ(patternBox()->text(), first49 + QStringLiteral("2"));
  // A Chinese character counts as one, so after it 49 of the 60 typed letters are taken and the
  // rest refused.
  patternBox()->setText(QStringLiteral("歌"));
  QTest::keyClicks(patternBox(), QString(60, QLatin1Char('b')));
  EXPECT_EQ(patternBox()->text(), QStringLiteral("歌") + QString(49, QLatin1Char('b')));
}

// A paste that would pass 50 characters keeps its first ones, as many as there is room
// for, wherever the cursor stands; no character is split.
TEST_F(Mp3PageTest, ALongPasteKeepsItsFirstCharacters) {
  const QString wide = QString::fromUtf16(u"\U00020000");  // one character, two UTF-16 units
  // In "between" two characters are already there, leaving room for 48 of the 60 pasted, which go
  // in at the cursor between "a" and "b". In "whole-characters" 49 letters leave room for one wide
  // character; it counts as one although it makes the text 51 UTF-16 units long.
  const struct {
    const char* name;
    QString before;
    int cursor;
    QString pasted;
    QString after;
  } cases[] = {
      {"into-empty", {}, 0, QString(60, u'c'), QString(50, u'c')},
      {"between", QStringLiteral("ab"), 1, QString(60, u'c'),
       QStringLiteral("a") + QString(48, u'c') + QStringLiteral("b")},
      {"whole-characters", {}, 0, QString(49, u'c') + wide + wide, QString(49, u'c') + wide},
      {"fits", QStringLiteral("#1"), 2, QStringLiteral("-#2"), QStringLiteral("#1-#2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    patternBox()->setText(c.before);
    patternBox()->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(c.pasted);
    // Pastes through the clipboard and Ctrl+V, because setText follows the other cutting rule
    // checked at the end.
    QTest::keyClick(patternBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(patternBox()->text(), c.after);
  }
  // A text the program sets is cut its own way: its first 49 characters and its last.
  const QString sixty = QString(59, u'a') + QStringLiteral("z");
  patternBox()->setText(sixty);
  EXPECT_EQ(patternBox()->text(), QString(49, u'a') + QStringLiteral("z"));
}

// A folder of MP3 files with tags written by the program's own tag writers.
class Mp3PageFilesTest : public Mp3PageTest {
 protected:
  Mp3PageFilesTest() {
    // Switched on before the entries are added, so that later changes on the page fill in names
    // without a preview being asked for.
    state.settings.autoPreview = 1;
    // The two tags of the file hold different artists and titles, so a name shows which of them
    // was read.
    TagRecord v2;
    v2.artist = "周杰伦";
    v2.title = "七里香";
    v2.track = "3/12";
    TagRecord v1;
    v1.artist = "Jay";
    v1.title = "Qilixiang";
    const std::string audio(300, '\x55');
    // An ID3v2 tag stands at the start of a file and an ID3v1 block at its end, with the filler in
    // between as the audio.
    writeFile(music.file("tagged.mp3"), buildId3v2Tag(v2)->bytes + audio + buildId3v1Block(v1, 13).bytes);
    writeFile(music.file("untagged.mp3"), audio);
    // The same bytes as untagged.mp3 under another extension, so the different status of the two
    // rows comes from the file name.
    writeFile(music.file("clip.txt"), audio);
    // Other.MP3 is listed but never written, which gives a row whose file can't be read.
    addEntries({"tagged.mp3", "clip.txt", "untagged.mp3", "Other.MP3"}, music.path());
  }

  TempDir music;
};

TEST_F(Mp3PageFilesTest, ThePageNamesTheListedFilesAndMarksTheUntaggedOnes) {
  QTest::keyClicks(patternBox(), QStringLiteral("#1 - #2"));
  // The ID3v2 values win here, since that choice is the default.
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("周杰伦 - 七里香.mp3"));
  EXPECT_EQ(cell(1, Column::NewName), QString());
  EXPECT_EQ(cell(0, Column::TagStatus), QString());
  EXPECT_EQ(cell(1, Column::TagStatus), QStringLiteral("非MP3文件"));
  EXPECT_EQ(cell(2, Column::TagStatus), QStringLiteral("无标签"));
  EXPECT_EQ(cell(3, Column::TagStatus), QString()) << "Other.MP3 is not on disk: no status";

  // Changing the preferred tag renews the names without touching the pattern.
  QTest::mouseClick(control<QRadioButton>(QStringLiteral("V1优先单选框")), Qt::LeftButton);
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("Jay - Qilixiang.mp3"));

  patternBox()->clear();
  EXPECT_EQ(cell(0, Column::NewName), QString());
  EXPECT_EQ(cell(2, Column::TagStatus), QStringLiteral("无标签")) << "an empty pattern writes no status";
}

// A long list is read by the reader on its own thread while the window takes input: the
// names follow as it goes, and every row has its name once it is done, also the rows a
// keystroke made while it ran.
TEST_F(Mp3PageFilesTest, ALongListIsReadInTheBackgroundAndEveryRowGetsItsName) {
  // The bytes of one tagged file are copied 3000 times, so all the long rows must end up with the
  // same name.
  const std::string tagged = readFile(music.file("tagged.mp3"));
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    names.push_back("long" + std::to_string(i) + ".mp3");
    writeFile(music.file(names.back()), tagged);
  }
  addEntries(names, music.path());
  QTest::keyClicks(patternBox(), QStringLiteral("#2"));
  EXPECT_TRUE(window->tagReading().isRunning()) << "3000 files are more than a moment's reading";
  // Typed while the reader still runs on the earlier pattern. The names expected at the end are
  // those of the whole pattern "#2 (#1)", so rows named before these keys have to be named again.
  QTest::keyClicks(patternBox(), QStringLiteral(" (#1)"));
  // Gives up after 1000 rounds of 10 ms, about ten seconds. qWait keeps the event loop going,
  // which the window needs to follow the reader.
  for (int round = 0; round < 1000 && window->tagReading().isRunning(); ++round) QTest::qWait(10);
  ASSERT_FALSE(window->tagReading().isRunning());
  // Four rows of the fixture and 3000 new ones make the last index 3003; its half, 1501, lies in
  // the middle of the long rows.
  const int last = int(state.files.count()) - 1;
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("七里香 (周杰伦).mp3"));
  EXPECT_EQ(cell(last, Column::NewName), QStringLiteral("七里香 (周杰伦).mp3"));
  EXPECT_EQ(cell(last / 2, Column::NewName), QStringLiteral("七里香 (周杰伦).mp3"));
}

// Names from tags that other taggers wrote in their code pages, read as the settings say.
TEST_F(Mp3PageFilesTest, NamesFromLegacyTagsInTheCodePageOfTheSettings) {
  writeFile(music.file("big5.mp3"), readFixture("big5-both.mp3"));
  writeFile(music.file("ffmpeg.mp3"), readFixture("id3v1-ffmpeg-utf8.mp3"));
  writeFile(music.file("latin.mp3"), readFixture("id3v1-windows1252.mp3"));
  addEntries({"big5.mp3", "ffmpeg.mp3", "latin.mp3"}, music.path());
  // Set before the typing, so that the names are made with this code page. The three new rows are
  // 4, 5 and 6.
  state.settings.advanced.codePage = "BIG5";
  QTest::keyClicks(patternBox(), QStringLiteral("#1 - #2"));
  EXPECT_EQ(cell(4, Column::NewName), QStringLiteral("周杰倫 - 七里香.mp3"));
  EXPECT_EQ(cell(5, Column::NewName), QStringLiteral("周杰伦 - 七里香.mp3")) << "UTF-8 reads as UTF-8";
  state.settings.advanced.codePage = "WINDOWS-1252";
  // A change made directly in the shared settings reaches the page by no signal, so the preview is
  // run by hand.
  window->runPreview(false);
  EXPECT_EQ(cell(6, Column::NewName), QStringLiteral("Björk - Café Müller.mp3"));
}

// The names from tags that the cleaning makes, as the page shows them; one that is still
// no file name is not given, the cell says why, and the rename pass moves nothing there.
TEST_F(Mp3PageFilesTest, NamesFromTagsAreCleanedAndANameThatCannotBeIsMarked) {
  struct Song {
    const char* file;
    std::string artist, title;
  };
  // Each song exercises one rule of the cleaning: a slash, a line break, a leading blank and dot,
  // a character FAT refuses, and an empty artist. They take rows 4 to 8 in this order.
  const Song songs[] = {
      {"acdc.mp3", "AC/DC", "T.N.T."}, {"newline.mp3", "A", "Line\nBreak"}, {"hidden.mp3", "A", " .hidden"},
      {"device.mp3", "A", "CON?"},     {"noartist.mp3", "", "晴天"},
  };
  std::vector<std::string> files;
  for (const Song& song : songs) {
    TagRecord v2;
    v2.artist = song.artist;
    v2.title = song.title;
    v2.track = "3/12";
    writeFile(music.file(song.file), buildId3v2Tag(v2)->bytes + std::string(300, '\x55'));
    files.push_back(song.file);
  }
  addEntries(files, music.path());
  const int first = 4;  // after the fixture's four rows

  QTest::keyClicks(patternBox(), QStringLiteral("#4 #1 - #2"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("3 周杰伦 - 七里香.mp3")) << "the track before its slash";
  // A slash from a tag becomes "_", so tag text can't create a folder. The title's final dot stays
  // in front of the extension, which gives two dots.
  EXPECT_EQ(cell(first + 0, Column::NewName), QStringLiteral("3 AC_DC - T.N.T..mp3"));
  // The line break is dropped, not replaced by a blank.
  EXPECT_EQ(cell(first + 1, Column::NewName), QStringLiteral("3 A - LineBreak.mp3"));
  EXPECT_EQ(cell(first + 4, Column::NewName), QStringLiteral("3  - 晴天.mp3")) << "inner white space stays";

  patternBox()->clear();
  QTest::keyClicks(patternBox(), QStringLiteral("#2"));
  // The leading blank is dropped and the dot behind it becomes "_", so the file does not turn into
  // a hidden one.
  EXPECT_EQ(cell(first + 2, Column::NewName), QStringLiteral("_hidden.mp3"));
  EXPECT_EQ(cell(first + 3, Column::NewName), QStringLiteral("CON?.mp3")) << "Linux takes it";
  // With this switch on, the "?" that Linux accepts is replaced as well: "CON?" becomes "CON_".
  // The preview is run by hand, since the setting was changed in the state.
  state.settings.advanced.fatSafeNames = 1;
  window->runPreview(false);
  EXPECT_EQ(cell(first + 3, Column::NewName), QStringLiteral("CON_.mp3"));
  // Put back, so that the steps below run under the ordinary rules.
  state.settings.advanced.fatSafeNames = 0;

  // An empty artist alone makes no name; a "/" of the pattern makes a folder.
  patternBox()->clear();
  QTest::keyClicks(patternBox(), QStringLiteral("#1"));
  // The pattern is just the artist, and this song has none; the tooltip of the empty cell carries
  // the reason.
  EXPECT_EQ(cell(first + 4, Column::NewName), QString());
  const QModelIndex unnamed = window->listView()->model()->index(first + 4, static_cast<int>(Column::NewName));
  EXPECT_EQ(unnamed.data(Qt::ToolTipRole).toString(), QStringLiteral("标签为空"));
  patternBox()->clear();
  QTest::keyClicks(patternBox(), QStringLiteral("#4/#2"));
  // Unlike a slash from a tag, one typed in the pattern is kept and separates a folder from the
  // file name.
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("3/七里香.mp3"));

  window->setToolbarButtonEnabled(MainWindow::RenameButton, true);
  window->runToolbarCommand(MainWindow::RenameButton);
  EXPECT_EQ(cell(0, Column::NamingStatus), QStringLiteral("更名成功"));
  EXPECT_FALSE(fileExists(music.file("tagged.mp3")));
  // The folder "3" did not exist before; the pass makes it on the way.
  EXPECT_TRUE(fileExists(music.file("3/七里香.mp3")));
  EXPECT_EQ(cell(0, Column::Directory), QString::fromStdString(music.file("3/"))) << "the row is where its file is";
}

// The track's zeros and an optional part; rows without a name say why and are no
// conflicts; a bracket without its pair names nothing, and the reference box tells.
TEST_F(Mp3PageFilesTest, ZerosOptionalPartsAndRowsWithoutAName) {
  // This file has a tag, but none of the fields the pattern uses, so its reason must differ from
  // that of a file without a tag.
  TagRecord albumOnly;
  albumOnly.album = "Album";
  writeFile(music.file("album-only.mp3"), buildId3v2Tag(albumOnly)->bytes + std::string(300, '\x55'));
  addEntries({"album-only.mp3"}, music.path());
  auto* digits = control<QLineEdit>(QStringLiteral("音轨位数编辑框"));
  EXPECT_EQ(digits->text(), QStringLiteral("0"));
  QTest::keyClicks(patternBox(), QStringLiteral("[#4. ]#1 - #2"));
  // With the digits at 0 the track is written as it is, "3"; set to 2 below, it is filled up to
  // "03".
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("3. 周杰伦 - 七里香.mp3"));
  // Selects the "0", so that the typed digit replaces it and is not added beside it.
  digits->selectAll();
  QTest::keyClicks(digits, QStringLiteral("2"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("03. 周杰伦 - 七里香.mp3"));

  const QAbstractItemModel* model = window->listView()->model();
  // Asks the model what the view would ask: the reason shown as a tooltip, and whether the
  // new-name cell has a background colour.
  const auto tip = [&](int row) {
    return model->data(model->index(row, static_cast<int>(Column::NewName)), Qt::ToolTipRole).toString();
  };
  const auto coloured = [&](int row) {
    return model->data(model->index(row, static_cast<int>(Column::NewName)), Qt::BackgroundRole).isValid();
  };
  EXPECT_EQ(tip(1), QStringLiteral("非MP3文件"));
  EXPECT_EQ(tip(2), QStringLiteral("无标签"));
  EXPECT_EQ(tip(3), QStringLiteral("没有新文件名")) << "Other.MP3 could not be read";
  EXPECT_EQ(tip(4), QStringLiteral("标签为空"));
  for (const int row : {1, 2, 3, 4}) EXPECT_FALSE(coloured(row)) << row;
  // The progress part is empty, so several rows without a name are not counted as clashing with
  // one another.
  EXPECT_EQ(statusPart(1), QString()) << "no conflict among them";

  patternBox()->clear();
  QTest::keyClicks(patternBox(), QStringLiteral("#1 [#4"));
  // The bracket is the fourth character of "#1 [#4", after "#", "1" and the blank, and the message
  // counts from 1.
  EXPECT_EQ(referenceBox()->text(), QStringLiteral("第4个字符的“[”没有对应的“]”（方括号本身写作\\[或\\]）"));
  EXPECT_EQ(cell(0, Column::NewName), QString());
  // Closing the bracket makes the pattern valid again, and names and description return at once.
  // The two digits set earlier still apply, hence "03".
  QTest::keyClicks(patternBox(), QStringLiteral("]"));
  EXPECT_EQ(referenceBox()->text(), QStringLiteral("艺术家 [音轨]"));
  EXPECT_EQ(cell(0, Column::NewName), QStringLiteral("周杰伦 03.mp3"));
}

TEST_F(Mp3PageFilesTest, RemovingUntaggedItemsTakesExactlyTheRowsWithATagStatus) {
  QAction* item = nullptr;
  for (QAction* action : window->listMenu()->actions())
    if (action->text() == QStringLiteral("删除无MP3标签项目(M)")) item = action;
  ASSERT_NE(item, nullptr);
  auto* tabs = control<QTabWidget>(QStringLiteral("选择夹"));
  // Pages 0 to 3 stand before the MP3 page. The rows are there throughout, so it is the page that
  // keeps the item disabled.
  for (int page = 0; page < 4; ++page) {
    tabs->setCurrentIndex(page);
    window->updateListMenuStates();
    EXPECT_FALSE(item->isEnabled()) << "page " << page;
  }
  tabs->setCurrentIndex(4);
  window->updateListMenuStates();
  EXPECT_TRUE(item->isEnabled());

  // The pattern has to be typed first, because the statuses that decide the removal are written by
  // a preview and an empty pattern writes none.
  QTest::keyClicks(patternBox(), QStringLiteral("#2"));
  item->trigger();
  ASSERT_EQ(state.files.count(), 2u);
  EXPECT_EQ(cell(0, Column::OldName), QStringLiteral("tagged.mp3"));
  // Other.MP3 could not be read and so has no status; it stays, while clip.txt and untagged.mp3
  // go.
  EXPECT_EQ(cell(1, Column::OldName), QStringLiteral("Other.MP3"));
  EXPECT_EQ(statusPart(0), QStringLiteral("2个文件"));
}

}  // namespace
}  // namespace lumo::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/product.h"
#include "main_window_fixture.h"
#include "support/attributes.h"
#include "support/contrast.h"
#include "system/directories.h"
#include "tags/id3/genre_table.h"
#include "tags/id3/id3v1.h"
#include "tags/id3/id3v2_frames.h"
#include "tags/id3/id3v2_writer.h"
#include "tags/mp3_file.h"
#include "tags/mp3_tags.h"
#include "tags/tag_bytes.h"
#include "tags/tag_file.h"
#include "ui/file_list_view.h"
#include "ui/gbk_byte_limit.h"
#include "ui/tag_window.h"

namespace lumo::test {
namespace {

// Control names, captions and expected texts are UTF-16 literals. Without a length, fromUtf16
// reads up to the terminating zero, so a literal must not hold a zero inside it.
QString q(const char16_t* text) { return QString::fromUtf16(text); }

// Sets the listed fields through pointers to members and leaves the others at their defaults, so a
// test names just the fields it is about. The pairs are applied in order: if a field is listed
// twice, the later value stays.
TagRecord record(std::initializer_list<std::pair<std::string TagRecord::*, std::string>> fields) {
  TagRecord result;
  for (const auto& [field, value] : fields) result.*field = value;
  return result;
}

// An MP3 file as the tag writers make it: an optional ID3v2 tag, the audio, an optional
// ID3v1 block.
std::string mp3Bytes(const std::optional<TagRecord>& v2, const std::optional<std::pair<TagRecord, int>>& v1) {
  // The order of the parts matters: an ID3v2 tag stands at the start of a file and an ID3v1 block
  // in its last 128 bytes, so the block has to be appended last. With nullopt for both, the result
  // is the bare audio.
  std::string file = v2 ? buildId3v2Tag(*v2).value().bytes : std::string();
  file += silentAudio();
  // The genre goes in as a number beside the record, not through its genre text. That lets a test
  // store numbers the list has no item for, such as 200 or 255.
  if (v1) file += buildId3v1Block(v1->first, v1->second).bytes;
  return file;
}

// Opens the file anew on each call, so the frames are those on disk and not what the window holds.
// A file without an ID3v2 tag gives an empty vector, so callers test their search result before
// they use a frame.
std::vector<Id3v2Frame> framesOf(const std::string& path) {
  const Mp3File file = openMp3File(path, Mp3Access::read);
  const std::optional<std::string> tag = readId3v2Bytes(file);
  if (!tag) return {};
  return parseId3v2Frames(*tag).value().frames;
}

// Root may write any file. While this lives, the thread's file access is checked as an
// ordinary user's, so that a read-only file is read-only for the test as well.
class OrdinaryFileAccess {
 public:
  // The decision is made once and kept in root_, so the destructor undoes the switch exactly when
  // it was made. Run by an ordinary user, the object does nothing, because file permissions
  // already bind that process.
  OrdinaryFileAccess() : root_(::geteuid() == 0) {
    // setfsuid changes the file system identity of the calling thread alone, and Linux drops
    // root's right to override file permissions with it. The effective user stays 0, which is what
    // lets the destructor switch back. The object must therefore be created and destroyed on the
    // thread that does the file access.
    if (root_) ::setfsuid(65534);
  }
  ~OrdinaryFileAccess() {
    if (root_) ::setfsuid(0);
  }
  // A copy would switch back to root when it is destroyed, while the first object is still meant
  // to hold the restriction.
  OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
  OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

 private:
  bool root_;
};

// The record for both tags in many tests. Its texts fit the 30 bytes of an ID3v1 field in GBK, so
// both sections show the same values uncut. The genre text has to agree with the number in rock:
// ID3v2 stores the text, while the ID3v1 block is built from the number. Tests repeat these values
// as literals, so a change here has to be carried there.
const TagRecord chineseSong = record({{&TagRecord::title, "七里香"},
                                      {&TagRecord::artist, "周杰伦"},
                                      {&TagRecord::album, "七里香"},
                                      {&TagRecord::track, "3"},
                                      {&TagRecord::year, "2004"},
                                      {&TagRecord::genre, "Rock"},
                                      {&TagRecord::comment, "好听的歌"},
                                      {&TagRecord::composer, "周杰伦"},
                                      {&TagRecord::originalArtist, "原唱"},
                                      {&TagRecord::copyright, "(c) 2004"},
                                      {&TagRecord::url, "http://example.org/"},
                                      {&TagRecord::encoder, "LAME"}});
// The ID3 genre number, not a place in the genre lists, which are sorted in another order.
// genreListPosition(rock) turns it into an item index.
constexpr int rock = 17;

// A test writes an MP3 file into the temporary directory, opens a TagWindow on it and drives the
// controls by object name with key and mouse events. It then checks three things: the controls,
// the messages recorded in dialogs, and the file read back from disk.
class TagWindowTest : public MainWindowTest {
 protected:
  // Copies the stored file into the temporary directory, so an update changes the copy and leaves
  // the fixture as it is for other tests.
  std::string fixture(std::string_view name) {
    const std::string path = music.file(name);
    writeFile(path, readFixture(name));
    return path;
  }
  // The default name is the same for each call, so a second song without a name of its own
  // overwrites the first. Tests that need two files at once pass a name.
  std::string song(const std::optional<TagRecord>& v2, const std::optional<std::pair<TagRecord, int>>& v1,
                   std::string_view name = "song.mp3") {
    const std::string path = music.file(name);
    writeFile(path, mp3Bytes(v2, v1));
    return path;
  }
  std::string bothTags() { return song(chineseSong, std::pair{chineseSong, rock}); }

  TagWindow& open(const std::string& path) {
    // Destroys the old window before the new one is built. The assignment alone would construct
    // the new window first, and two windows would then share state.tagWindow for a moment.
    tags.reset();
    // The window gets the test's own state and settings objects. Some tests change
    // settings.advanced after this call and expect the next update to follow, so the window has to
    // see the live settings and not a copy.
    tags = std::make_unique<TagWindow>(state.tagWindow, state.settings.advanced, dialogs, path, window.get());
    // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
    // that returns a reference.
    EXPECT_TRUE(tags->isLoaded());
    tags->show();
    return *tags;
  }

  // Looks for a child by type and object name together, so a control with the right name but
  // another type counts as not found. The expectation puts the name into the test log before the
  // caller uses the pointer.
  template <typename Widget>
  Widget* find(const QString& name) const {
    auto* widget = tags->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QWidget* widget(const char16_t* name) const { return find<QWidget>(q(name)); }
  QComboBox* list(const char16_t* name) const { return find<QComboBox>(q(name)); }
  QCheckBox* check(const char16_t* name) const { return find<QCheckBox>(q(name)); }
  QPushButton* button(const char16_t* name) const { return find<QPushButton>(q(name)); }

  // Reads three kinds of box in one way. Whatever is neither a line box nor a multi-line box is
  // taken for a combo box, so the name has to belong to one of these three. For an editable list,
  // currentText is what stands in its edit field, listed or not.
  QString text(const char16_t* name) const {
    QWidget* box = widget(name);
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* multi = qobject_cast<MultiLineEditBox*>(box)) return multi->text();
    return qobject_cast<QComboBox*>(box)->currentText();
  }

  // Types as a keyboard does, one character a key press (QTest's own typing knows Latin-1
  // only), at the end of a line box's text.
  static void type(QWidget* target, const QString& typed) {
    QWidget* receiver = target;
    // An editable list keeps its text and cursor in an inner line edit. lineEdit() is null for a
    // list that is not editable, so this way of typing is for 流派2组合框 and not for 流派1组合框.
    if (auto* list = qobject_cast<QComboBox*>(target)) receiver = list->lineEdit();
    // After the text, where a click behind it puts the cursor.
    if (auto* line = qobject_cast<QLineEdit*>(receiver)) line->end(false);
    // Goes by UTF-16 units, so a character outside the basic plane would arrive as two key
    // presses. The texts typed in these tests stay within it.
    for (const QChar c : typed) {
      // The boxes insert the text carried by the event, so the key code can stay unknown. A
      // disabled widget ignores key events, which is why tests tick a section before they type
      // into it.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(receiver, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(receiver, &release);
    }
  }
  void type(const char16_t* name, const QString& typed) const { type(widget(name), typed); }

  // Sends real mouse events to the middle of the control. On a disabled button they have no
  // effect, and GenresShownAndWrittenBack relies on that.
  void click(const char16_t* name) const { QTest::mouseClick(widget(name), Qt::LeftButton); }

  // Chooses an item in the open list and confirms it, as the user does; also the item
  // that is already chosen.
  static void choose(QComboBox* list, int index) {
    // Return in the open popup takes the same path as a user's choice and emits activated even if
    // the index stays the same. Calling setCurrentIndex on the list would not emit activated, so a
    // handler tied to the user's choice would go untested.
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
  }

  // Keeps the order in which the messages were shown, so comparing with a Strings value checks
  // their number, texts and sequence at once.
  std::vector<QString> messageTexts() const {
    std::vector<QString> texts;
    for (const auto& shown : dialogs.messages) texts.push_back(shown.request.text);
    return texts;
  }

  TempDir music;
  // Members are destroyed in reverse order and before the base class. The tag window thus goes
  // before the directory of its file and before the main window, which is its Qt parent and would
  // otherwise delete it a second time.
  std::unique_ptr<TagWindow> tags;
};

using Strings = std::vector<QString>;

TEST_F(TagWindowTest, EveryControlOfTheDesign) {
  // A bare file is enough here, because the layout, captions and genre lists do not depend on the
  // tags.
  open(song(std::nullopt, std::nullopt));
  EXPECT_EQ(tags->windowTitle(), q(u"MP3标签信息"));
  EXPECT_EQ(tags->size(), QSize(564, 384));
  EXPECT_TRUE(tags->isModal());
  EXPECT_EQ(tags->parentWidget(), window.get());

  // The rectangles are x, y, width and height relative to the parent, which is the group box if
  // one is named. A null caption marks a control whose text is not compared, and a null tag means
  // that the "tag" property has to be empty.
  const struct {
    const char16_t* name;
    const char* kind;
    const char16_t* group;  // nullptr: on the window
    const char16_t* caption;
    QRect design;
    const char16_t* tag;
  } controls[] = {
      {u"标签1", "QLabel", nullptr, u"文件：", {8, 11, 36, 12}, nullptr},
      {u"MP3文件名编辑框", "QLineEdit", nullptr, nullptr, {56, 8, 493, 18}, nullptr},
      {u"分组框1", "QGroupBox", nullptr, u"ID3v1", {8, 32, 260, 190}, nullptr},
      {u"ID3v1选择框", "QCheckBox", u"分组框1", u"ID3v1 标签", {59, 16, 88, 12}, nullptr},
      {u"音轨1标签", "QLabel", u"分组框1", u"音轨 #", {178, 16, 36, 12}, nullptr},
      {u"音轨1编辑框", "QLineEdit", u"分组框1", nullptr, {217, 13, 32, 18}, nullptr},
      {u"歌曲名1标签", "QLabel", u"分组框1", u"歌曲名", {13, 39, 36, 12}, nullptr},
      {u"歌曲名1编辑框", "QLineEdit", u"分组框1", nullptr, {59, 37, 190, 18}, u"1"},
      {u"艺术家1标签", "QLabel", u"分组框1", u"艺术家", {13, 64, 36, 12}, nullptr},
      {u"艺术家1编辑框", "QLineEdit", u"分组框1", nullptr, {59, 62, 190, 18}, u"2"},
      {u"专辑1标签", "QLabel", u"分组框1", u"专辑", {13, 89, 24, 12}, nullptr},
      {u"专辑1编辑框", "QLineEdit", u"分组框1", nullptr, {59, 87, 190, 18}, u"3"},
      {u"年代1标签", "QLabel", u"分组框1", u"年代", {13, 114, 24, 12}, nullptr},
      {u"年代1编辑框", "QLineEdit", u"分组框1", nullptr, {59, 112, 48, 18}, u"4"},
      {u"流派1标签", "QLabel", u"分组框1", u"流派", {113, 114, 24, 12}, nullptr},
      {u"流派1组合框", "QComboBox", u"分组框1", nullptr, {144, 111, 105, 20}, nullptr},
      {u"注释1标签", "QLabel", u"分组框1", u"注释", {13, 138, 24, 12}, nullptr},
      {u"注释1编辑框", "lumo::MultiLineEditBox", u"分组框1", nullptr, {59, 138, 190, 40}, u"5"},
      {u"v1复制到v2按钮", "QPushButton", nullptr, u"ID3v1 复制到 ID3v2", {32, 235, 192, 24}, nullptr},
      {u"v2复制到v1按钮", "QPushButton", nullptr, u"ID3v2 复制到 ID3v1", {32, 279, 192, 24}, nullptr},
      {u"更新按钮", "QPushButton", nullptr, u"更新", {32, 323, 88, 25}, nullptr},
      {u"关闭按钮", "QPushButton", nullptr, u"关闭", {136, 323, 88, 25}, nullptr},
      {u"分组框2", "QGroupBox", nullptr, u"ID3v2", {272, 32, 280, 320}, nullptr},
      {u"ID3v2选择框", "QCheckBox", u"分组框2", u"ID3v2 标签", {59, 16, 80, 12}, nullptr},
      {u"音轨2标签", "QLabel", u"分组框2", u"音轨 #", {198, 16, 36, 12}, nullptr},
      {u"音轨2编辑框", "QLineEdit", u"分组框2", nullptr, {237, 14, 32, 18}, nullptr},
      {u"歌曲名2标签", "QLabel", u"分组框2", u"歌曲名", {13, 39, 36, 12}, nullptr},
      {u"歌曲名2编辑框", "QLineEdit", u"分组框2", nullptr, {59, 37, 210, 18}, u"10"},
      {u"艺术家2标签", "QLabel", u"分组框2", u"艺术家", {13, 64, 36, 12}, nullptr},
      {u"艺术家2编辑框", "QLineEdit", u"分组框2", nullptr, {59, 62, 210, 18}, u"11"},
      {u"专辑2标签", "QLabel", u"分组框2", u"专辑", {13, 89, 24, 12}, nullptr},
      {u"专辑2编辑框", "QLineEdit", u"分组框2", nullptr, {59, 87, 210, 18}, u"12"},
      {u"年代2标签", "QLabel", u"分组框2", u"年代", {13, 114, 24, 12}, nullptr},
      {u"年代2编辑框", "QLineEdit", u"分组框2", nullptr, {59, 112, 48, 18}, u"13"},
      {u"流派2标签", "QLabel", u"分组框2", u"流派", {131, 114, 24, 12}, nullptr},
      {u"流派2组合框", "QComboBox", u"分组框2", nullptr, {164, 110, 105, 20}, nullptr},
      {u"注释2标签", "QLabel", u"分组框2", u"注释", {13, 141, 24, 12}, nullptr},
      {u"注释2编辑框", "lumo::MultiLineEditBox", u"分组框2", nullptr, {59, 138, 210, 48}, u"14"},
      {u"版权标签", "QLabel", u"分组框2", u"版权", {13, 194, 24, 12}, nullptr},
      {u"版权编辑框", "QLineEdit", u"分组框2", nullptr, {59, 192, 210, 18}, u"15"},
      {u"作曲家标签", "QLabel", u"分组框2", u"作曲家", {13, 219, 36, 12}, nullptr},
      {u"作曲家编辑框", "QLineEdit", u"分组框2", nullptr, {59, 217, 210, 18}, u"16"},
      {u"原创者标签", "QLabel", u"分组框2", u"原创者", {13, 244, 36, 12}, nullptr},
      {u"原创者编辑框", "QLineEdit", u"分组框2", nullptr, {59, 242, 210, 18}, u"17"},
      {u"URL标签", "QLabel", u"分组框2", u"URL", {13, 269, 24, 12}, nullptr},
      {u"URL编辑框", "QLineEdit", u"分组框2", nullptr, {59, 267, 210, 18}, u"18"},
      {u"编码者标签", "QLabel", u"分组框2", u"编码者", {13, 296, 36, 12}, nullptr},
      {u"编码者编辑框", "QLineEdit", u"分组框2", nullptr, {59, 292, 210, 18}, u"19"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(q(c.name).toStdString());
    QWidget* control = widget(c.name);
    ASSERT_NE(control, nullptr);
    // Compares the exact class name, so a subclass put in place of a plain Qt control would fail
    // here, while the casts below would accept it.
    EXPECT_STREQ(control->metaObject()->className(), c.kind);
    EXPECT_EQ(control->parentWidget()->objectName(), c.group ? q(c.group) : q(u"TagWindow"));
    EXPECT_EQ(control->property("tag").toString(), c.tag ? q(c.tag) : QString());
    // The branches cover the kinds of control whose rows have a caption. Line boxes, comment boxes
    // and genre lists match none of them, so their null captions never reach q().
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), q(c.caption));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), q(c.caption));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      EXPECT_EQ(group->title(), q(c.caption));
    }
    // The geometry rules run from the special to the general: track boxes, track labels, other
    // captions, then the exact rectangle for the rest. The track tests have to come first, or a
    // track label would be held to the x position of an ordinary caption.
    if (q(c.name).startsWith(q(u"音轨")) && q(c.name).endsWith(q(u"编辑框"))) {
      // A track box is as wide as "01/10" needs, growing to the left of its design place.
      EXPECT_EQ(control->geometry().right(), c.design.right());
      // For 音轨1编辑框 the design is x 217 and width 32, so its right edge is 217 + 32 - 1 = 248. The
      // box may start further left but must still end at 248 and cover the designed area.
      EXPECT_TRUE(control->geometry().contains(c.design));
    } else if (q(c.name).startsWith(q(u"音轨"))) {
      // Its label moves with it.
      const QWidget* box = widget(q(c.name).endsWith(q(u"1标签")) ? u"音轨1编辑框" : u"音轨2编辑框");
      // The label has to end before the box begins, wherever the wider box now starts. Vertically
      // it may grow but must still cover its designed rows.
      EXPECT_LE(control->geometry().right(), box->x());
      EXPECT_LE(control->y(), c.design.y());
      EXPECT_GE(control->geometry().bottom(), c.design.bottom());
    } else if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control)) {
      // A caption may take more room than designed, around the same place.
      EXPECT_EQ(control->x(), c.design.x());
      // With x fixed, a caption can grow to the right, up and down. 标签1, for example, must still
      // cover x 8 to 43 and y 11 to 22.
      EXPECT_TRUE(control->geometry().contains(c.design)) << control->geometry().x() << "," << control->y();
    } else {
      EXPECT_EQ(control->geometry(), c.design);
    }
  }
  EXPECT_TRUE(find<QLineEdit>(q(u"MP3文件名编辑框"))->isReadOnly());

  // Both genre lists: the 126 genres in the list order, each carrying its number.
  for (const char16_t* name : {u"流派1组合框", u"流派2组合框"}) {
    QComboBox* genres = list(name);
    ASSERT_EQ(genres->count(), genreCount);
    for (int position = 0; position < genreCount; ++position) {
      // Two steps of lookup: the position gives the genre number through genreListOrder, and the
      // number gives the name through genreNames. The item data carries the number, so code that
      // reads a choice need not search by name.
      const int number = genreListOrder[static_cast<std::size_t>(position)];
      EXPECT_EQ(genres->itemData(position).toInt(), number);
      EXPECT_EQ(genres->itemText(position).toStdString(), genreNames[static_cast<std::size_t>(number)]);
    }
  }
  // An ID3v1 block stores a genre as one number, so its list offers no free text. An ID3v2 genre
  // is text and may be one the list does not have.
  EXPECT_FALSE(list(u"流派1组合框")->isEditable());
  EXPECT_TRUE(list(u"流派2组合框")->isEditable());
}

TEST_F(TagWindowTest, TypingIsHeldToTheByteLimits) {
  open(song(std::nullopt, std::nullopt));
  // Both sections start switched off for a file without tags, and their boxes would ignore the
  // typing below.
  click(u"ID3v1选择框");
  click(u"ID3v2选择框");
  const QString thirtyOne(31, u'x');
  const QString sixteenChinese(16, u'七');  // 32 bytes
  // Limits count bytes of the code page, two for each of these Chinese characters in GBK. In the
  // album case "a" and 14 characters take 29 bytes, and a fifteenth would make 31, so it is
  // refused. The ID3v1 track box drops what is not a digit and stops at two digits: "1a/23" leaves
  // 1 and 2, and the 3 finds no room.
  const struct {
    const char16_t* box;
    QString typed;
    QString kept;
  } cases[] = {
      {u"歌曲名1编辑框", thirtyOne, QString(30, u'x')},
      {u"艺术家1编辑框", sixteenChinese, QString(15, u'七')},
      {u"专辑1编辑框", q(u"a") + sixteenChinese, q(u"a") + QString(14, u'七')},
      {u"年代1编辑框", q(u"20045"), q(u"2004")},
      {u"注释1编辑框", sixteenChinese, QString(15, u'七')},
      {u"音轨1编辑框", q(u"1a/23"), q(u"12")},
      {u"音轨2编辑框", q(u"3/12"), q(u"31")},
      // The ID3v2 texts have no limit of their own.
      {u"歌曲名2编辑框", sixteenChinese + thirtyOne, sixteenChinese + thirtyOne},
      {u"年代2编辑框", q(u"20045"), q(u"20045")},
      {u"注释2编辑框", sixteenChinese + thirtyOne, sixteenChinese + thirtyOne},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(q(c.box).toStdString());
    type(c.box, c.typed);
    EXPECT_EQ(text(c.box), c.kept);
  }

  // A paste into a full comment box is cut to the room left, never inside a character.
  auto* comment = find<MultiLineEditBox>(q(u"注释1编辑框"));
  // 27 bytes leave room for 3. The first pasted character takes 2 and brings the text to 29; the
  // second would make 31, so it is dropped whole and the last byte stays unused.
  comment->setText(QString(27, u'a'));
  comment->moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(q(u"七里香"));
  comment->paste();
  EXPECT_EQ(comment->text(), QString(27, u'a') + q(u"七"));
  // Typing over a selection counts what it replaces as room.
  comment->selectAll();
  // type() moves the cursor to the end in line boxes only, so the selection in this multi-line box
  // survives and is replaced by the typed character.
  type(u"注释1编辑框", q(u"里"));
  EXPECT_EQ(comment->text(), q(u"里"));
  // Text the window sets is not held back.
  comment->setText(QString(40, u'a'));
  EXPECT_EQ(comment->text(), QString(40, u'a'));
}

// A paste into a one-line box of ID3v1 that would pass its limit keeps its first characters,
// as many as there is room for, never half of one; the program's own texts stay whole.
TEST_F(TagWindowTest, ALongPasteKeepsWhatFits) {
  open(song(std::nullopt, std::nullopt));
  click(u"ID3v1选择框");
  // The limit applies to the whole text after the paste, and the cut falls on the pasted part. In
  // "between", "ab" takes 2 of 30 bytes, so 28 of the 40 letters go in at the cursor and the "b"
  // behind it stays. In "odd-room", 29 bytes are free, which hold 14 characters of 2 bytes and
  // leave one byte over. A paste into the track box that starts with "/" adds nothing, even though
  // a digit follows.
  const struct {
    const char* name;
    const char16_t* box;
    QString before;
    int cursor;
    QString pasted;
    QString after;
  } cases[] = {
      {"25-chinese", u"歌曲名1编辑框", {}, 0, QString(25, u'七'), QString(15, u'七')},
      {"16-chinese", u"艺术家1编辑框", {}, 0, QString(16, u'七'), QString(15, u'七')},
      {"40-letters", u"专辑1编辑框", {}, 0, QString(40, u'a'), QString(30, u'a')},
      {"between", u"歌曲名1编辑框", q(u"ab"), 1, QString(40, u'c'), q(u"a") + QString(28, u'c') + q(u"b")},
      {"odd-room", u"艺术家1编辑框", q(u"a"), 1, QString(20, u'七'), q(u"a") + QString(14, u'七')},
      {"pasted-text-repeats-the-start", u"专辑1编辑框", QString(20, u'a'), 0, QString(20, u'a'), QString(30, u'a')},
      {"whole-characters", u"专辑1编辑框", QString(27, u'a'), 27, q(u"七里"), QString(27, u'a') + q(u"七")},
      {"year", u"年代1编辑框", {}, 0, q(u"20045"), q(u"2004")},
      {"track", u"音轨1编辑框", {}, 0, q(u"123"), q(u"12")},
      {"track-not-a-number", u"音轨1编辑框", q(u"1"), 1, q(u"/12"), q(u"1")},
      {"full", u"歌曲名1编辑框", QString(30, u'a'), 30, q(u"b"), QString(30, u'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = find<QLineEdit>(q(c.box));
    box->setText(c.before);
    // Has to follow setText, which puts the cursor at the end of the new text.
    box->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(c.pasted);
    // Goes through the keyboard shortcut, while the selection case further down calls paste()
    // directly, so both ways into the box are held to the limit.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), c.after);
  }
  // A paste over a selection counts what it replaces as room.
  auto* title = find<QLineEdit>(q(u"歌曲名1编辑框"));
  title->setText(QString(30, u'a'));
  // Selects 10 of the 30 letters. The 20 that remain leave 10 bytes, which hold five characters of
  // 2 bytes, placed where the selection was.
  title->setSelection(10, 10);
  QApplication::clipboard()->setText(QString(20, u'七'));
  title->paste();
  EXPECT_EQ(title->text(), QString(10, u'a') + QString(5, u'七') + QString(10, u'a'));
  // A text the window sets is shown whole.
  click(u"ID3v2选择框");
  // Five characters, more than typing would let into the ID3v1 track box. The copy sets the text
  // from the program, so the limit on typing must not cut it.
  find<QLineEdit>(q(u"音轨2编辑框"))->setText(q(u"01/10"));
  click(u"v2复制到v1按钮");
  EXPECT_EQ(text(u"音轨1编辑框"), q(u"01/10"));
}

TEST_F(TagWindowTest, FileWithNeitherTagShowsBothSectionsOff) {
  open(song(std::nullopt, std::nullopt));
  for (const char16_t* name : {u"ID3v1选择框", u"ID3v2选择框"}) {
    EXPECT_FALSE(check(name)->isChecked());
    EXPECT_TRUE(check(name)->isEnabled());
  }
  for (const char16_t* name :
       {u"音轨1编辑框", u"歌曲名1编辑框", u"艺术家1编辑框", u"专辑1编辑框", u"年代1编辑框", u"注释1编辑框",
        u"音轨2编辑框", u"歌曲名2编辑框", u"艺术家2编辑框", u"专辑2编辑框", u"年代2编辑框", u"注释2编辑框",
        u"版权编辑框", u"作曲家编辑框", u"原创者编辑框", u"URL编辑框", u"编码者编辑框"}) {
    SCOPED_TRACE(q(name).toStdString());
    EXPECT_FALSE(widget(name)->isEnabled());
    // For a disabled widget, palette() answers with the colours of its disabled state, so this is
    // the background the box is painted with now.
    EXPECT_EQ(widget(name)->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
  }
  for (const char16_t* name : {u"流派1组合框", u"流派2组合框", u"v1复制到v2按钮", u"v2复制到v1按钮", u"更新按钮"})
    EXPECT_FALSE(widget(name)->isEnabled()) << q(name).toStdString();
  // -1 stands for no chosen item. Both flags have to be 0 as well: they tell an update which
  // section has something to write or remove, and this file filled neither.
  EXPECT_EQ(state.tagWindow.id3v1GenreSelection, -1);
  EXPECT_EQ(state.tagWindow.id3v2GenreSelection, -1);
  EXPECT_EQ(state.tagWindow.id3v1Changed, 0);
  EXPECT_EQ(state.tagWindow.id3v2Changed, 0);

  // Ticking a section brings it back, white, and offers the update.
  click(u"ID3v1选择框");
  EXPECT_TRUE(widget(u"歌曲名1编辑框")->isEnabled());
  EXPECT_EQ(widget(u"注释1编辑框")->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_TRUE(list(u"流派1组合框")->isEnabled());
  // A copy button follows the section it copies from, so the one from ID3v1 is ready while the
  // ID3v2 section is still off.
  EXPECT_TRUE(button(u"v1复制到v2按钮")->isEnabled());
  EXPECT_TRUE(button(u"更新按钮")->isEnabled());
  EXPECT_FALSE(widget(u"歌曲名2编辑框")->isEnabled());
  // The update button is enabled although the flag is still 0. The two are separate: the button
  // offers an update, and the flag decides whether this section takes part in it.
  EXPECT_EQ(state.tagWindow.id3v1Changed, 0) << "the check box is no change of the tag";
}

using test::contrast;

// The colour a box paints most unlike its background, inside its frame: its text.
QColor farthestFromBackground(QWidget* box, QColor background) {
  // Looks at the painted pixels, because a style may draw disabled text in another colour than the
  // palette names.
  const QImage image = box->grab().toImage();
  // Starting with the background means that a box which paints no text returns the background
  // itself. That has no contrast with the grey, so the caller's check fails instead of passing on
  // an empty box.
  QColor farthest = background;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (contrast(image.pixelColor(x, y), background) > contrast(farthest, background))
        farthest = image.pixelColor(x, y);
  return farthest;
}

// A section switched off keeps its texts readable on its grey boxes.
TEST_F(TagWindowTest, ASectionSwitchedOffCanStillBeRead) {
  // Both tags are needed so that the boxes hold text before they are switched off. An empty box
  // would have nothing to measure.
  open(bothTags());
  click(u"ID3v1选择框");
  click(u"ID3v2选择框");
  for (const char16_t* name : {u"歌曲名1编辑框", u"注释1编辑框", u"歌曲名2编辑框", u"作曲家编辑框"}) {
    SCOPED_TRACE(q(name).toStdString());
    QWidget* box = widget(name);
    ASSERT_FALSE(box->isEnabled());
    const QColor grey(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), grey);
    EXPECT_GE(contrast(box->palette().color(QPalette::Disabled, QPalette::Text), grey), 4.5);
    EXPECT_GE(contrast(farthestFromBackground(box, grey), grey), 4.5);
  }
  // Button text on the button colour and text on the base colour are both checked for each list,
  // since a list that can be edited and one that cannot may be drawn with different pairs.
  for (const char16_t* name : {u"流派1组合框", u"流派2组合框"}) {
    SCOPED_TRACE(q(name).toStdString());
    const QPalette colours = list(name)->palette();
    EXPECT_GE(contrast(colours.color(QPalette::Disabled, QPalette::ButtonText),
                       colours.color(QPalette::Disabled, QPalette::Button)),
              4.5);
    EXPECT_GE(
        contrast(colours.color(QPalette::Disabled, QPalette::Text), colours.color(QPalette::Disabled, QPalette::Base)),
        4.5);
  }
}

TEST_F(TagWindowTest, BothTagsAreShownInTheirSections) {
  const std::string path = bothTags();
  open(path);
  EXPECT_EQ(text(u"MP3文件名编辑框"), QString::fromStdString(path));
  EXPECT_EQ(state.tagWindow.tagFilePath, path);
  EXPECT_TRUE(check(u"ID3v1选择框")->isChecked());
  EXPECT_TRUE(check(u"ID3v2选择框")->isChecked());
  const struct {
    const char16_t* box;
    const char16_t* shown;
  } cases[] = {
      {u"歌曲名1编辑框", u"七里香"}, {u"艺术家1编辑框", u"周杰伦"}, {u"专辑1编辑框", u"七里香"},
      {u"年代1编辑框", u"2004"},     {u"音轨1编辑框", u"3"},        {u"注释1编辑框", u"好听的歌"},
      {u"流派1组合框", u"Rock"},     {u"歌曲名2编辑框", u"七里香"}, {u"艺术家2编辑框", u"周杰伦"},
      {u"专辑2编辑框", u"七里香"},   {u"年代2编辑框", u"2004"},     {u"音轨2编辑框", u"3"},
      {u"注释2编辑框", u"好听的歌"}, {u"流派2组合框", u"Rock"},     {u"版权编辑框", u"(c) 2004"},
      {u"作曲家编辑框", u"周杰伦"},  {u"原创者编辑框", u"原唱"},    {u"URL编辑框", u"http://example.org/"},
      {u"编码者编辑框", u"LAME"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.box), q(c.shown)) << q(c.box).toStdString();
  // Filling the sections counts as their change; the update waits for the user.
  EXPECT_EQ(state.tagWindow.id3v1Changed, 1);
  EXPECT_EQ(state.tagWindow.id3v2Changed, 1);
  EXPECT_FALSE(button(u"更新按钮")->isEnabled());
  // The state keeps the position in the list, not the genre number, so 17 has to be converted
  // before it is compared.
  EXPECT_EQ(state.tagWindow.id3v1GenreSelection, genreListPosition(rock));
  EXPECT_EQ(state.tagWindow.id3v2GenreSelection, genreListPosition(rock));
  // Loading a file must stay silent when nothing went wrong.
  EXPECT_TRUE(dialogs.messages.empty());
}

// Long texts are not cut where they matter: each box shows the start of its value, and
// an open genre list shows every name whole, however narrow its box.
TEST_F(TagWindowTest, LongValuesShowTheirStartAndGenreNamesShowWhole) {
  const std::string longText(120, 'a');
  // A genre of the list, longer than its narrow box, and one that is none of the list.
  for (const std::string& genre : {std::string("Chamber Music"), "Chiptune " + longText}) {
    SCOPED_TRACE(genre);
    TagRecord v2 = chineseSong;
    v2.title = "七里香" + longText;
    v2.url = "http://example.org/" + longText;
    v2.genre = genre;
    open(song(v2, std::pair{chineseSong, rock}, longText + ".mp3"));
    for (const QLineEdit* box : tags->findChildren<QLineEdit*>()) {
      SCOPED_TRACE(box->objectName().toStdString());
      // setText leaves the cursor at the end, which scrolls a long value to its tail, so the
      // window has to move the cursor back. The search also finds the line edit inside the ID3v2
      // genre list and the read-only box with the path.
      EXPECT_EQ(box->cursorPosition(), 0);
    }
    EXPECT_TRUE(text(u"歌曲名2编辑框").startsWith(q(u"七里香")));
    EXPECT_EQ(text(u"流派2组合框"), QString::fromStdString(genre));
  }

  for (const char16_t* name : {u"流派1组合框", u"流派2组合框"}) {
    SCOPED_TRACE(q(name).toStdString());
    QComboBox* genres = list(name);
    // The view gets its width when the popup is shown, so it has to be open before its viewport is
    // measured.
    genres->showPopup();
    const QAbstractItemView* view = genres->view();
    for (int item = 0; item < genres->count(); ++item) {
      const QModelIndex index = view->model()->index(item, 0);
      EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(index).width())
          << genres->itemText(item).toStdString();
    }
    genres->hidePopup();
  }

  // A track of a set shows whole in both track boxes: with the cursor at its end, nothing of
  // its start has scrolled out of sight. (A box works out its scrolling as it paints.)
  for (const char16_t* name : {u"音轨1编辑框", u"音轨2编辑框"}) {
    SCOPED_TRACE(q(name).toStdString());
    auto* box = find<QLineEdit>(q(name));
    box->setText(q(u"01/10"));
    box->setCursorPosition(5);
    (void)box->grab();
    // Asks which cursor position lies at the left edge of the visible text. Had the box scrolled
    // to keep the cursor at position 5 in view, a later position than 0 would be found there.
    EXPECT_EQ(box->cursorPositionAt(QPoint(box->contentsRect().left() + 3, box->height() / 2)), 0);
  }
}

TEST_F(TagWindowTest, GenresShownAndWrittenBack) {
  // An ID3v1 number without an item shows as no selection, yet an update of another field has to
  // write the same number back. If the genre were taken from the empty list, 200 would be lost.
  // ID3v2 text that is not listed is shown as it is and kept.
  const struct {
    const char* name;
    std::string file;
    bool v1;  // the ID3v1 list, or the ID3v2 list
    int selected;
    const char16_t* shown;
    // What the file holds after an update: the ID3v1 genre number, or the ID3v2 genre.
    std::string written;
  } cases[] = {
      {"v1/byte-17-is-rock", readFixture("id3v1-gbk.mp3"), true, genreListPosition(17), u"Rock", "17"},
      {"v1/byte-255-is-none-and-stays", readFixture("id3v1-v10.mp3"), true, -1, u"", "255"},
      {"v1/byte-200-has-no-item-and-stays", mp3Bytes(std::nullopt, std::pair{TagRecord{}, 200}), true, -1, u"", "200"},
      {"v2/reference-selects-its-item", readFixture("v24-utf8-tdrc.mp3"), false, genreListPosition(17), u"Rock",
       "Rock"},
      {"v2/unknown-text-kept", mp3Bytes(record({{&TagRecord::genre, "Chiptune"}}), std::nullopt), false, -1,
       u"Chiptune", "Chiptune"},
      {"v2/empty-stays-empty", readFixture("apic-uslt.mp3"), false, -1, u"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left behind, so a selection or change flag from it cannot make
    // this case pass.
    state.tagWindow = TagWindowState{};
    const std::string path = music.file("song.mp3");
    writeFile(path, c.file);
    open(path);
    QComboBox* genres = list(c.v1 ? u"流派1组合框" : u"流派2组合框");
    EXPECT_EQ(genres->currentIndex(), c.selected);
    EXPECT_EQ(genres->currentText(), q(c.shown));
    dialogs.messages.clear();
    click(u"更新按钮");  // disabled: nothing happens
    EXPECT_TRUE(dialogs.messages.empty());
    // Edits the artist of the section under test. That enables the update without touching the
    // genre, so what is written shows how an untouched genre is carried over.
    type(c.v1 ? u"艺术家1编辑框" : u"艺术家2编辑框", q(u"x"));
    click(u"更新按钮");
    // Each of these files has one tag, so one success message is due. The assertion also guards
    // the access to messages[0] below.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].request.icon, MessageIcon::None) << dialogs.messages[0].request.text.toStdString();
    const Mp3Tags written = readMp3Tags(path, {}, {});
    if (c.v1) {
      // Stops the case if the tag was not written, since the next line reads through the optional.
      ASSERT_TRUE(written.v1);
      EXPECT_EQ(written.v1->genre, c.written);
    } else {
      ASSERT_TRUE(written.v2);
      EXPECT_EQ(written.v2->genre, c.written);
    }
  }
}

TEST_F(TagWindowTest, ListedGenreIsWrittenAsNumberAndName) {
  const std::string path = song(record({{&TagRecord::genre, "Pop"}}), std::nullopt);
  open(path);
  // The file starts with Pop, so a frame with Rock can only come from this choice.
  choose(list(u"流派2组合框"), genreListPosition(rock));
  click(u"更新按钮");
  const std::vector<Id3v2Frame> frames = framesOf(path);
  // Finds the frame by its id, because the order of frames in the tag is not part of what is
  // tested.
  const auto genre = std::find_if(frames.begin(), frames.end(), [](const Id3v2Frame& f) { return f.id == "TCON"; });
  ASSERT_NE(genre, frames.end());
  // The number in brackets comes first and the name follows. The literal begins with a zero byte,
  // which a string built from a plain char pointer would take for its end.
  EXPECT_EQ(genre->data, bytes("\0(17)Rock"));
}

TEST_F(TagWindowTest, TypedGenreIsWrittenAsShown) {
  // A typed name that is in the list gets its number, just as if it had been chosen: "Pop" becomes
  // (13)Pop. Other text is written without a number. Clearing the box leaves the frame in the tag
  // with nothing after its first byte.
  const struct {
    const char16_t* typed;
    std::string frame;  // TCON as written
  } cases[] = {
      {u"Pop", bytes("\0(13)Pop")},        // a listed name, typed instead of chosen
      {u"Chiptune", bytes("\0Chiptune")},  // a genre the list does not have
      {u"", bytes("\0")},                  // cleared
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(q(c.typed).toStdString());
    const std::string path = song(chineseSong, std::nullopt);
    open(path);
    QComboBox* genres = list(u"流派2组合框");
    // type() adds at the end, so the old genre has to be removed first. In the case with no typed
    // text, this deletion is the one change that enables the update.
    genres->lineEdit()->selectAll();
    QTest::keyClick(genres->lineEdit(), Qt::Key_Delete);
    type(genres, q(c.typed));
    // Also shows that a completion offered by the list has not altered what was typed.
    EXPECT_EQ(genres->currentText(), q(c.typed));
    click(u"更新按钮");
    const std::vector<Id3v2Frame> frames = framesOf(path);
    const auto genre = std::find_if(frames.begin(), frames.end(), [](const Id3v2Frame& f) { return f.id == "TCON"; });
    ASSERT_NE(genre, frames.end());
    EXPECT_EQ(genre->data, c.frame);
  }
}

TEST_F(TagWindowTest, ChoosingTheChosenGenreChangesNothing) {
  // Pairs each list with the state field that stores its selection, so one loop covers both
  // sections.
  const struct {
    const char16_t* list;
    std::int32_t TagWindowState::*saved;
  } cases[] = {{u"流派1组合框", &TagWindowState::id3v1GenreSelection},
               {u"流派2组合框", &TagWindowState::id3v2GenreSelection}};
  for (const auto& c : cases) {
    SCOPED_TRACE(q(c.list).toStdString());
    open(bothTags());
    const int rockItem = genreListPosition(rock);
    // The choice is confirmed although the index stays the same, so the handler runs and has to
    // notice by itself that nothing changed.
    choose(list(c.list), rockItem);
    EXPECT_FALSE(button(u"更新按钮")->isEnabled());
    // Needs an item after Rock in the list order. The selection state follows the new choice at
    // once, before any update.
    choose(list(c.list), rockItem + 1);
    EXPECT_TRUE(button(u"更新按钮")->isEnabled());
    EXPECT_EQ(state.tagWindow.*c.saved, rockItem + 1);
  }
}

TEST_F(TagWindowTest, EveryBoxReachesTheChangeHandlerOfItsSection) {
  open(song(std::nullopt, std::nullopt));
  click(u"ID3v1选择框");
  click(u"ID3v2选择框");
  // 流派1组合框 is left out because it cannot be typed into; ChoosingTheChosenGenreChangesNothing
  // covers it. The digit typed below is a text that the track boxes accept as well.
  const struct {
    const char16_t* box;
    int section;
  } cases[] = {
      {u"音轨1编辑框", 1}, {u"歌曲名1编辑框", 1}, {u"艺术家1编辑框", 1}, {u"专辑1编辑框", 1},   {u"年代1编辑框", 1},
      {u"注释1编辑框", 1}, {u"音轨2编辑框", 2},   {u"歌曲名2编辑框", 2}, {u"艺术家2编辑框", 2}, {u"专辑2编辑框", 2},
      {u"年代2编辑框", 2}, {u"注释2编辑框", 2},   {u"版权编辑框", 2},    {u"作曲家编辑框", 2},  {u"原创者编辑框", 2},
      {u"URL编辑框", 2},   {u"编码者编辑框", 2},  {u"流派2组合框", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(q(c.box).toStdString());
    // Each round has to start with both flags and the button off, or the result of the box before
    // would hide a box that is not connected.
    state.tagWindow.id3v1Changed = state.tagWindow.id3v2Changed = 0;
    button(u"更新按钮")->setEnabled(false);
    type(c.box, q(u"1"));
    // Checks both flags, so a box wired to the handler of the other section fails as well as one
    // wired to none.
    EXPECT_EQ(state.tagWindow.id3v1Changed, c.section == 1 ? 1 : 0);
    EXPECT_EQ(state.tagWindow.id3v2Changed, c.section == 2 ? 1 : 0);
    EXPECT_TRUE(button(u"更新按钮")->isEnabled());
  }
}

TEST_F(TagWindowTest, UntickedId3v1IsRemovedSilentlyWhileId3v2IsWritten) {
  const std::string path = bothTags();
  open(path);
  // Clearing the tick does not touch the file yet. It makes the next update remove the block.
  click(u"ID3v1选择框");
  EXPECT_FALSE(widget(u"歌曲名1编辑框")->isEnabled());
  click(u"更新按钮");
  // One message for two operations: the ID3v2 write reports its success and the ID3v1 removal does
  // not.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const MessageRequest& shown = dialogs.messages[0].request;
  EXPECT_EQ(shown.text, q(u"ID3v2标签更新成功！"));
  EXPECT_EQ(shown.title, q(u"Lumo批量更名器"));
  EXPECT_EQ(shown.icon, MessageIcon::None);
  EXPECT_EQ(shown.buttons, MessageButtons::Ok);
  EXPECT_EQ(dialogs.messages[0].owner, tags.get());

  const Mp3Tags written = readMp3Tags(path, {}, {});
  EXPECT_FALSE(written.v1);
  ASSERT_TRUE(written.v2);
  EXPECT_EQ(*written.v2, chineseSong);
  const std::string file = readFile(path);
  // With the ID3v1 block gone, the audio has to be the very end of the file.
  EXPECT_TRUE(file.ends_with(silentAudio())) << "the audio is kept whole";
  // The window stays as it was: open, the update still offered.
  EXPECT_TRUE(tags->isVisible());
  EXPECT_TRUE(button(u"更新按钮")->isEnabled());
}

TEST_F(TagWindowTest, BlankId3v1TagCountsAsShownAndCanBeRemoved) {
  // Every text of the block is empty, so showing it changes no box's text.
  const std::string path = song(std::nullopt, std::pair{TagRecord{}, 255});
  open(path);
  EXPECT_TRUE(check(u"ID3v1选择框")->isChecked());
  // The flag has to be set because a tag was loaded, not because a box changed its text. Were it 0
  // here, the update would leave the section alone and the block would stay in the file.
  EXPECT_EQ(state.tagWindow.id3v1Changed, 1);
  click(u"ID3v1选择框");
  click(u"更新按钮");
  EXPECT_TRUE(dialogs.messages.empty());
  // The file held audio and the block alone, so after the removal the audio is all that is left.
  EXPECT_EQ(readFile(path), silentAudio());
}

TEST_F(TagWindowTest, CopyingId3v2ToId3v1CutsTheTextsTo30Bytes) {
  // The artist is built to miss the limit by one byte: the letter takes 1 byte and 15 Chinese
  // characters take 30 in GBK. Cutting after byte 30 would split the last character.
  const std::string path = song(record({{&TagRecord::title, "0123456789012345678901234567890123456789"},
                                        {&TagRecord::artist, "A七里香七里香七里香七里香七里香"},  // 31 bytes
                                        {&TagRecord::album, "专辑"},
                                        {&TagRecord::track, "3/12"},
                                        {&TagRecord::year, "2004"},
                                        {&TagRecord::genre, "Rock"},
                                        {&TagRecord::comment, "a comment of more than thirty bytes"}}),
                                std::nullopt);
  open(path);
  EXPECT_EQ(state.tagWindow.id3v1Changed, 0);
  click(u"v2复制到v1按钮");
  EXPECT_TRUE(check(u"ID3v1选择框")->isChecked());
  EXPECT_TRUE(widget(u"歌曲名1编辑框")->isEnabled());
  EXPECT_EQ(text(u"歌曲名1编辑框"), q(u"012345678901234567890123456789"));
  // 14 whole characters and the letter make 29 bytes. The thirtieth stays unused.
  EXPECT_EQ(text(u"艺术家1编辑框"), q(u"A七里香七里香七里香七里香七里"));  // no half character
  EXPECT_EQ(text(u"专辑1编辑框"), q(u"专辑"));
  // The box shows the full "3/12" although typing allows two digits. The cut comes with the write:
  // an ID3v1 block stores one track number, so reading it back gives "3".
  EXPECT_EQ(text(u"音轨1编辑框"), q(u"3/12"));
  EXPECT_EQ(text(u"年代1编辑框"), q(u"2004"));
  EXPECT_EQ(list(u"流派1组合框")->currentIndex(), genreListPosition(rock));
  // The cut is by length alone, so the space that happens to be the thirtieth byte is kept.
  EXPECT_EQ(text(u"注释1编辑框"), q(u"a comment of more than thirty "));
  EXPECT_EQ(state.tagWindow.id3v1Changed, 1);

  click(u"更新按钮");
  // Both tags are written, ID3v1 first. Its section counts as changed through the copy, that of
  // ID3v2 through the loading of the file.
  EXPECT_EQ(messageTexts(), (Strings{q(u"ID3v1标签更新成功！"), q(u"ID3v2标签更新成功！")}));
  const Mp3Tags written = readMp3Tags(path, {}, {});
  ASSERT_TRUE(written.v1);
  EXPECT_EQ(written.v1->title, "012345678901234567890123456789");
  EXPECT_EQ(written.v1->track, "3");
  EXPECT_EQ(written.v1->genre, "17");
}

TEST_F(TagWindowTest, CopyingId3v1ToAFileWithoutId3v2WritesOne) {
  const std::string path = fixture("id3v1-gbk.mp3");
  open(path);
  EXPECT_FALSE(check(u"ID3v2选择框")->isChecked());
  click(u"v1复制到v2按钮");
  EXPECT_TRUE(check(u"ID3v2选择框")->isChecked());
  // Switching the section on has to enable the whole of it, including 版权编辑框, which has no ID3v1
  // counterpart to copy from, and the button for the copy in the other direction.
  for (const char16_t* name : {u"歌曲名2编辑框", u"版权编辑框", u"流派2组合框", u"v2复制到v1按钮"})
    EXPECT_TRUE(widget(name)->isEnabled()) << q(name).toStdString();
  EXPECT_EQ(text(u"歌曲名2编辑框"), q(u"七里香"));
  EXPECT_EQ(text(u"音轨2编辑框"), q(u"7"));
  EXPECT_EQ(text(u"流派2组合框"), q(u"Rock"));
  EXPECT_EQ(text(u"注释2编辑框"), q(u"好听"));

  click(u"更新按钮");
  // ID3v1 is reported too, though the user changed nothing in it, because loading its tag already
  // set its flag.
  EXPECT_EQ(messageTexts(), (Strings{q(u"ID3v1标签更新成功！"), q(u"ID3v2标签更新成功！")}));
  const Mp3Tags written = readMp3Tags(path, {}, {});
  ASSERT_TRUE(written.v2);
  EXPECT_EQ(written.v2->title, "七里香");
  EXPECT_EQ(written.v2->artist, "周杰伦");
  EXPECT_EQ(written.v2->track, "7");
  EXPECT_EQ(written.v2->year, "2004");
  EXPECT_EQ(written.v2->genre, "Rock");
  ASSERT_TRUE(written.v1);
  EXPECT_EQ(written.v1->title, "七里香");
}

TEST_F(TagWindowTest, UpdatingTwiceGivesTheSameFile) {
  const std::string path = bothTags();
  open(path);
  type(u"歌曲名2编辑框", q(u"！"));
  click(u"更新按钮");
  const std::string once = readFile(path);
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "七里香！");
  click(u"更新按钮");
  // The whole file is compared, so a second update that added padding, another tag or another
  // block would show.
  EXPECT_EQ(readFile(path), once);
  EXPECT_EQ(messageTexts(), (Strings{q(u"ID3v1标签更新成功！"), q(u"ID3v2标签更新成功！"), q(u"ID3v1标签更新成功！"),
                                     q(u"ID3v2标签更新成功！")}));
}

TEST_F(TagWindowTest, CoverArtAndLyricsSurviveAnUpdate) {
  const std::string path = fixture("apic-uslt.mp3");
  // Picks out the frames that this window has no box for. They have to pass through an update as
  // they are.
  const auto kept = [](const std::vector<Id3v2Frame>& frames) {
    std::vector<Id3v2Frame> others;
    for (const Id3v2Frame& frame : frames)
      if (frame.id == "APIC" || frame.id == "USLT" || frame.id == "TXXX") others.push_back(frame);
    return others;
  };
  const std::vector<Id3v2Frame> before = kept(framesOf(path));
  // Without this check the test would also pass on two empty lists, for instance if the frames
  // were not found at all.
  ASSERT_EQ(before.size(), 3u);
  open(path);
  type(u"歌曲名2编辑框", q(u" 2"));
  click(u"更新按钮");
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新成功！")});
  // Compares the frames in their order, so neither their data nor their sequence may change.
  EXPECT_EQ(kept(framesOf(path)), before);
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "Cover 2");
}

// Written in place (by the choice of 高级设置, or because the file has a second name), the
// file keeps its inode and every name of it shows the update.
TEST_F(TagWindowTest, WrittenInPlaceTheFileStaysItselfForEachOfItsNames) {
  for (const bool byChoice : {true, false}) {
    SCOPED_TRACE(byChoice ? "by choice" : "for its second name");
    const std::string path = bothTags();
    const std::string other = music.file("same song.mp3");
    // link() fails if the name already exists, so an earlier one is removed first. The error-free
    // overload is not used: removing a file that is not there is no error.
    std::filesystem::remove(other);
    if (!byChoice) {
      ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    // In the second round the setting is off, so the second name alone has to make the update
    // write in place.
    state.settings.advanced.inPlaceTagWrites = byChoice ? 1 : 0;
    const ino_t inode = inodeOf(path);
    open(path);
    type(u"歌曲名2编辑框", q(u"！"));
    dialogs.messages.clear();
    click(u"更新按钮");
    EXPECT_EQ(messageTexts(), (Strings{q(u"ID3v1标签更新成功！"), q(u"ID3v2标签更新成功！")}));
    // A new file moved over the old one would have another inode, and the second name would go on
    // showing the old bytes.
    EXPECT_EQ(inodeOf(path), inode);
    // Reads through the other name in the second round, which shows that both names still lead to
    // one file.
    EXPECT_EQ(readMp3Tags(byChoice ? path : other, {}, {}).v2->title, "七里香！");
    for (const auto& entry : std::filesystem::directory_iterator(stateDirectory()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("in-place-")) << "the saved bytes go again";
  }
}

// Every failure says why, as the rename statuses do.
TEST_F(TagWindowTest, FileThatCannotBeWrittenShowsEveryFailureAndStaysAsItWas) {
  // Each row expects two messages, since a failure with the first tag must not keep the second
  // from being tried and reported.
  const struct {
    const char* name;
    bool readOnly;  // otherwise another writer holds it
    bool ticked;    // write both tags, or remove both
    Strings shown;
  } cases[] = {
      {"read-only/write",
       true,
       true,
       {q(u"ID3v1标签更新失败！\n原因：没有权限"), q(u"ID3v2标签更新失败！\n原因：没有权限")}},
      {"read-only/remove",
       true,
       false,
       {q(u"删除ID3v1标签失败！\n原因：没有权限"), q(u"删除ID3v2标签失败！\n原因：没有权限")}},
      {"locked/write",
       false,
       true,
       {q(u"ID3v1标签更新失败！\n原因：另一个程序正在写入这个文件"),
        q(u"ID3v2标签更新失败！\n原因：另一个程序正在写入这个文件")}},
      {"locked/remove",
       false,
       false,
       {q(u"删除ID3v1标签失败！\n原因：另一个程序正在写入这个文件"),
        q(u"删除ID3v2标签失败！\n原因：另一个程序正在写入这个文件")}},
  };
  // Lets the switched user enter the directory but not write in it. The failure then comes from
  // the song's own permissions and not from a path that cannot be reached.
  ASSERT_EQ(::chmod(music.path().c_str(), 0755), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = bothTags();
    const std::string original = readFile(path);
    open(path);
    if (!c.ticked) {
      click(u"ID3v1选择框");
      click(u"ID3v2选择框");
    } else {
      // A plain load leaves the update button disabled, so an edit is needed before it can be
      // clicked. In the other rows, clearing the ticks does that.
      type(u"歌曲名1编辑框", q(u"x"));
    }
    dialogs.messages.clear();
    if (c.readOnly) {
      // Done after open, so the window has loaded the file as usual and the update alone meets the
      // missing permission.
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      // Lives until the end of this block, so the checks and the chmod after it run with the
      // rights of the test process again.
      const OrdinaryFileAccess ordinary;
      click(u"更新按钮");
    } else {
      // Holds the file open for writing during the click. The handle goes out of scope with the
      // block, so the next round can write the song again.
      const Mp3File otherWriter = openMp3File(path, Mp3Access::readWrite);
      ASSERT_TRUE(otherWriter.isOpen());
      click(u"更新按钮");
    }
    EXPECT_EQ(messageTexts(), c.shown);
    for (const auto& shown : dialogs.messages) {
      EXPECT_EQ(shown.request.icon, MessageIcon::Error);
      EXPECT_EQ(shown.request.title, q(u"Lumo批量更名器"));
    }
    EXPECT_EQ(readFile(path), original);
    ::chmod(path.c_str(), 0644);
  }
}

// A full disk and a file system mounted read-only are named as the cause. The test mounts a
// small file system of its own, so it runs as root (as CI does) and skips otherwise.
TEST_F(TagWindowTest, AFullOrReadOnlyFileSystemIsNamedAsTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  TempDir mountPoint;
  if (::mount("lumo-test", mountPoint.path().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  // Declared after mountPoint, so it is destroyed first, and the directory is removed once nothing
  // is mounted on it. This also holds when an assertion leaves the test early. MNT_DETACH lets the
  // unmount succeed even if something still uses the file system.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{mountPoint.path()};
  // 40 KiB, so that a second copy of it does not fit beside it.
  const std::string path = mountPoint.file("song.mp3");
  // The mount holds 64 KiB. The song takes over 40 of them, so a rewritten copy of the same size
  // would need more than 80 while both exist.
  writeFile(path, mp3Bytes(chineseSong, std::nullopt) + std::string(40 * 1024, '\0'));
  open(path);
  // A tag that outgrows its room takes a new file beside the old one.
  find<QLineEdit>(q(u"歌曲名2编辑框"))->setText(QString(4000, u'x'));
  dialogs.messages.clear();
  click(u"更新按钮");
  // The failed write must have closed its files, because Linux refuses the remount below as long
  // as a file is open for writing.
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新失败！\n原因：磁盘空间不足")});

  ASSERT_EQ(::mount(nullptr, mountPoint.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  dialogs.messages.clear();
  click(u"更新按钮");
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新失败！\n原因：文件系统只读")});
  // The title on disk is still the first one after both failures, although the box holds 4000
  // letters.
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2->title, "七里香");
}

TEST_F(TagWindowTest, EachFileStartsWithCleanChangeFlags) {
  // A file without tags: ticking a section alone changes none of its texts.
  const std::string bare = song(std::nullopt, std::nullopt, "bare.mp3");
  open(bare);
  click(u"ID3v1选择框");
  click(u"更新按钮");
  // The section is ticked but its flag is 0, so the update passes over it: no empty tag is written
  // and no message is shown.
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(readMp3Tags(bare, {}, {}).v1);

  // After a file with both tags, a file with only an ID3v2 tag that cannot be written:
  // editing its title reports the failure of that update alone.
  open(bothTags());
  // The flag lives in state.tagWindow, which outlasts the window. Closing the window below does
  // not clear it by itself, so opening the next file has to start from 0.
  EXPECT_EQ(state.tagWindow.id3v1Changed, 1);
  tags.reset();
  const std::string v2Only = song(chineseSong, std::nullopt, "v2.mp3");
  const std::string original = readFile(v2Only);
  open(v2Only);
  EXPECT_EQ(state.tagWindow.id3v1Changed, 0);
  EXPECT_EQ(state.tagWindow.id3v1GenreSelection, -1);
  type(u"歌曲名2编辑框", q(u"x"));
  ASSERT_EQ(::chmod(music.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(v2Only.c_str(), 0444), 0);
  {
    const OrdinaryFileAccess ordinary;
    click(u"更新按钮");
  }
  // The ID3v1 section is unticked here, so a flag left over from the file before would have added
  // a failed removal of an ID3v1 tag in front of this message.
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新失败！\n原因：没有权限")});
  EXPECT_EQ(readFile(v2Only), original);
  ::chmod(v2Only.c_str(), 0644);

  // Written, it gets its ID3v2 tag and still no ID3v1 tag.
  dialogs.messages.clear();
  // The update is still offered after the failure, so the same window can try again without
  // another edit.
  click(u"更新按钮");
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新成功！")});
  const Mp3Tags written = readMp3Tags(v2Only, {}, {});
  EXPECT_FALSE(written.v1);
  ASSERT_TRUE(written.v2);
  EXPECT_EQ(written.v2->title, "七里香x");
}

// Enter in this window never presses a button: not in a box just typed into, not on a
// button that has the focus.
TEST_F(TagWindowTest, EnterRunsNoCopyUpdateOrClose) {
  const std::string path = bothTags();
  const std::string original = readFile(path);
  open(path);
  // Push buttons in a QDialog are autoDefault unless told otherwise, and Enter then presses one of
  // them. Both properties have to be off.
  for (QPushButton* b : tags->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
  }
  // Enables the update button, since Enter on a disabled button would do nothing and prove
  // nothing.
  type(u"歌曲名2编辑框", q(u"新"));
  ASSERT_TRUE(button(u"更新按钮")->isEnabled());
  for (const char16_t* target : {u"歌曲名2编辑框", u"歌曲名1编辑框", u"音轨2编辑框", u"流派2组合框", u"ID3v2选择框",
                                 u"v1复制到v2按钮", u"v2复制到v1按钮", u"更新按钮", u"关闭按钮"}) {
    // The main Return key and the Enter key of the number pad are different key codes in Qt, and a
    // dialog reacts to both.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(q(target).toStdString() + (key == Qt::Key_Enter ? " Enter" : " Return"));
      QWidget* receiver = widget(target);
      if (auto* genres = qobject_cast<QComboBox*>(receiver)) receiver = genres->lineEdit();
      QTest::keyClick(receiver, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_TRUE(tags->isVisible());
      EXPECT_TRUE(dialogs.messages.empty());
      // The two titles would differ from this if Enter had run one of the copies, which overwrite
      // the target section.
      EXPECT_EQ(text(u"歌曲名2编辑框"), q(u"七里香新"));
      EXPECT_EQ(text(u"歌曲名1编辑框"), q(u"七里香"));
    }
  }
  EXPECT_EQ(readFile(path), original);

  // In a line box it moves on to the next one.
  tags->activateWindow();
  // focusWidget() tells about the active window, so the focus check below needs the tag window to
  // be active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(tags.get()));
  widget(u"歌曲名2编辑框")->setFocus();
  QTest::keyClick(widget(u"歌曲名2编辑框"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), widget(u"艺术家2编辑框"));
}

TEST_F(TagWindowTest, ClosingWritesNothing) {
  const std::string path = bothTags();
  const std::string original = readFile(path);
  open(path);
  // The edit makes sure that there is something to lose, so an untouched file shows that closing
  // does not save it.
  type(u"歌曲名1编辑框", q(u"x"));
  click(u"关闭按钮");
  EXPECT_FALSE(tags->isVisible());
  EXPECT_EQ(tags->result(), QDialog::Rejected);
  EXPECT_EQ(readFile(path), original);
}

// Without the converter of its code page the texts would be written as Latin-1: a write
// is refused with the reason, as the main window's commands are, and a removal, which
// reads no text, goes ahead.
TEST_F(TagWindowTest, WithoutTheConverterOfTheCodePageNoTagIsWritten) {
  const std::string path = bothTags();
  const std::string original = readFile(path);
  open(path);
  // Set after the file was opened, so the texts were read with a working code page and the update
  // is the first to meet the unknown one.
  state.settings.advanced.codePage = "NO-SUCH-PAGE";
  type(u"歌曲名2编辑框", q(u"新的"));
  click(u"更新按钮");
  // One refusal stands for the whole update: both tags were due, but neither is tried and the
  // reason is not repeated.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].request.text.startsWith(q(u"无法载入代码页 NO-SUCH-PAGE 的转换器")))
      << dialogs.messages[0].request.text.toStdString();
  EXPECT_EQ(dialogs.messages[0].request.icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.messages[0].owner, tags.get());
  EXPECT_EQ(readFile(path), original);

  // With both ticks cleared, the same click becomes two removals, and those need no converter.
  click(u"ID3v1选择框");
  click(u"ID3v2选择框");
  click(u"更新按钮");
  EXPECT_EQ(dialogs.messages.size(), 1u) << "a removal says nothing";
  EXPECT_EQ(readMp3Tags(path, {}, {}).v1, std::nullopt);
  EXPECT_EQ(readMp3Tags(path, {}, {}).v2, std::nullopt);
}

// The frame of a field in the file's ID3v2 tag, as stored.
std::string frameData(const std::string& path, const char* id) {
  for (const Id3v2Frame& frame : framesOf(path))
    if (frame.id == id) return frame.data;
  // Differs from an empty frame, so a field that is absent and one that is stored empty cannot be
  // confused in a comparison.
  return "(none)";
}

TEST_F(TagWindowTest, TextsBeyondAsciiAreWrittenInUnicodeOrInTheCodePageAsSet) {
  const std::string path = song(std::nullopt, std::nullopt);
  open(path);
  click(u"ID3v2选择框");
  type(u"歌曲名2编辑框", q(u"青花瓷"));
  type(u"艺术家2编辑框", q(u"Jay"));
  click(u"更新按钮");
  EXPECT_EQ(frameData(path, "TIT2"), bytes("\x01\xFF\xFE\x52\x97\xB1\x82\xF7\x74"));
  // A text of plain ASCII keeps the one-byte form even when the setting asks for Unicode.
  EXPECT_EQ(frameData(path, "TPE1"), bytes("\0Jay"));

  state.settings.advanced.v2Encoding = V2TextEncoding::Legacy;
  // Opens the file again, so the title now comes from the stored frame and counts as untouched.
  open(path);
  type(u"专辑2编辑框", q(u"青花瓷"));
  click(u"更新按钮");
  EXPECT_EQ(frameData(path, "TALB"), bytes("\0\xC7\xE0\xBB\xA8\xB4\xC9"));
  // The new setting applies to the field that was edited. Fields left alone keep the encoding they
  // were stored in, so one tag can hold both.
  EXPECT_EQ(frameData(path, "TIT2"), bytes("\x01\xFF\xFE\x52\x97\xB1\x82\xF7\x74")) << "untouched, kept";
}

TEST_F(TagWindowTest, AskedBeforeACodePageLosesCharacters) {
  const std::string path = bothTags();
  const std::string original = readFile(path);
  // With Unicode frames the ID3v2 artist would lose nothing. The legacy setting puts both tags
  // under the limits of the code page, so the question has to name fields of both.
  state.settings.advanced.v2Encoding = V2TextEncoding::Legacy;
  open(path);
  type(u"歌曲名1编辑框", q(u"ö"));
  type(u"艺术家2编辑框", q(u"한국"));
  dialogs.messages.clear();
  // Queues the reply to the next question. It has to be in place before the click, because the
  // update asks while the click is still being handled.
  dialogs.messageAnswers.push_back(MessageAnswer::No);
  click(u"更新按钮");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const MessageRequest& question = dialogs.messages[0].request;
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.title, QString::fromUtf8(softwareName().data(), qsizetype(softwareName().size())));
  EXPECT_TRUE(question.text.contains(q(u"GBK"))) << question.text.toStdString();
  EXPECT_TRUE(question.text.contains(q(u"ID3v1 歌曲名：“ö”"))) << question.text.toStdString();
  // The question names the tag, the field and each character that would be lost, not just the
  // field.
  EXPECT_TRUE(question.text.contains(q(u"ID3v2 艺术家：“한” “국”"))) << question.text.toStdString();
  EXPECT_EQ(readFile(path), original) << "no: nothing is written";

  dialogs.messages.clear();
  dialogs.messageAnswers.push_back(MessageAnswer::Yes);
  click(u"更新按钮");
  // The question itself is recorded as a message, so it comes first and the two successes follow
  // it.
  EXPECT_EQ(messageTexts().size(), 3u);
  EXPECT_EQ(messageTexts()[1], q(u"ID3v1标签更新成功！"));
  const Mp3Tags written = readMp3Tags(path, {}, {});
  // Each character that the code page does not have becomes one question mark: one in the title,
  // two in the artist. The rest of each text stays.
  EXPECT_EQ(written.v1->title, "七里香?");
  EXPECT_EQ(written.v2->artist, "周杰伦??");
}

// An update writes the fields the user did not touch as the file stored them: in the code
// page they were read in, with bytes that code page cannot decode, and in their own encoding.
TEST_F(TagWindowTest, UntouchedFieldsKeepTheirBytes) {
  const std::string path = fixture("big5-both.mp3");  // read in GBK, which decodes Big5 to other characters
  const std::string original = readFile(path);
  // An ID3v1 block is the last 128 bytes of a file, so this takes the stored block without
  // decoding it.
  const std::string v1 = original.substr(original.size() - 128);
  const std::string storedTitle = frameData(path, "TIT2");
  open(path);
  type(u"专辑2编辑框", q(u"!"));
  click(u"更新按钮");
  // ID3v1 reports success as well, because it was loaded and counts as changed. The next check
  // shows that its bytes are the same all the same.
  EXPECT_EQ(messageTexts(), (Strings{q(u"ID3v1标签更新成功！"), q(u"ID3v2标签更新成功！")}));
  const std::string written = readFile(path);
  EXPECT_EQ(written.substr(written.size() - 128), v1) << "only ID3v2 changed: ID3v1 stays byte for byte";
  EXPECT_EQ(frameData(path, "TIT2"), storedTitle);
  // A genre stored as a number alone stays so. The name is added when the user picks or types a
  // genre, not by an update of another field.
  EXPECT_EQ(frameData(path, "TCON"), bytes("\0(13)"));
  EXPECT_EQ(frameData(path, "TALB").substr(0, 3), bytes("\x01\xFF\xFE")) << "the edited album is Unicode now";

  // A multi-line box gives its text back with "\n" for "\r\n"; a comment nobody touched
  // keeps its "\r\n".
  const std::string windows = song(record({{&TagRecord::comment, "one\r\ntwo"}}), std::nullopt, "crlf.mp3");
  open(windows);
  type(u"歌曲名2编辑框", q(u"t"));
  click(u"更新按钮");
  EXPECT_EQ(readMp3Tags(windows, {}, {}).v2->comment, "one\r\ntwo");
}

// The code page of the settings decides how the window reads legacy texts.
TEST_F(TagWindowTest, LegacyTextsInTheCodePageOfTheSettings) {
  const struct {
    const char* fixture;
    const char* codePage;
    const char16_t* title1;
    const char16_t* title2;
  } cases[] = {
      {"id3v1-ffmpeg-utf8.mp3", "GBK", u"七里香", u""},
      {"id3v1-windows1252.mp3", "WINDOWS-1252", u"Café Müller", u""},
      {"big5-both.mp3", "BIG5", u"七里香", u"七里香"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Has to come before open, since the texts are decoded while the file is loaded.
    state.settings.advanced.codePage = c.codePage;
    open(fixture(c.fixture));
    EXPECT_EQ(text(u"歌曲名1编辑框"), q(c.title1));
    EXPECT_EQ(text(u"歌曲名2编辑框"), q(c.title2));
  }
  // Still looks at the window of the last case, so the Big5 file has to stay at the end of the
  // table.
  EXPECT_EQ(text(u"艺术家2编辑框"), q(u"周杰倫"));
  // "at most 30" counts the bytes of the code page: 30 letters of Latin-1 in Windows-1252.
  state.settings.advanced.codePage = "WINDOWS-1252";
  open(fixture("id3v1-windows1252.mp3"));
  auto* title = find<QLineEdit>(q(u"歌曲名1编辑框"));
  title->clear();
  // This letter takes one byte in Windows-1252, so 30 of the 31 fit. The limit follows the code
  // page set when this window was opened.
  type(title, QString(31, QChar(u'é')));
  EXPECT_EQ(title->text(), QString(30, QChar(u'é')));
}

TEST_F(TagWindowTest, OpenedFromTheListForMp3FilesOnly) {
  // The mixed case of the extension shows that the check for MP3 files does not depend on it.
  const std::string path = song(chineseSong, std::nullopt, "Song.Mp3");
  writeFile(music.file("notes.txt"), "text");
  writeFile(music.file("lossless.flac"), "fLaC");
  // The rows follow this order: 0 is the text file, 1 the song, 2 a name with no file behind it, 3
  // the FLAC file. The row numbers below and the 4 in selectRow depend on it.
  addEntries({"notes.txt", "Song.Mp3", "gone.mp3", "lossless.flac"}, music.path());
  const auto selectRow = [this](int row) { window->listView()->selectRowsWhere(4, [row](int r) { return r == row; }); };

  selectRow(0);
  window->openTagWindow();
  // No dialog was run, so the refusal came before any window was shown.
  EXPECT_EQ(dialogs.modalRuns, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].request.text, q(u"抱歉，该文件不是MP3文件！"));
  EXPECT_EQ(dialogs.messages[0].request.title, QString::fromStdString(productTitle()));
  EXPECT_EQ(dialogs.messages[0].request.icon, MessageIcon::Warning);
  // A file of another audio format: the window says it opens MP3 files only.
  dialogs.messages.clear();
  selectRow(3);
  window->openTagWindow();
  EXPECT_EQ(dialogs.modalRuns, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].request.text, q(u"抱歉，标签窗口只能打开MP3文件！"));

  dialogs.messages.clear();
  selectRow(1);
  // The choice of 高级设置 reaches the window's update.
  state.settings.advanced.inPlaceTagWrites = 1;
  const ino_t inode = inodeOf(path);
  // Runs in place of the user while the dialog is modal, and its return value becomes the dialog's
  // result. The checks have to sit in here, because the window belongs to openTagWindow and is not
  // the one in tags.
  dialogs.modalScripts.push_back([this, path](QDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), window.get());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(q(u"MP3文件名编辑框"))->text(), QString::fromStdString(path));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(q(u"歌曲名2编辑框"))->text(), q(u"七里香"));
    // Loading leaves the button disabled and click() does nothing on a disabled button. Enabling
    // it by hand runs an update without changing any text.
    dialog.findChild<QPushButton*>(q(u"更新按钮"))->setEnabled(true);
    dialog.findChild<QPushButton*>(q(u"更新按钮"))->click();
    return int(QDialog::Rejected);
  });
  window->openTagWindow();
  EXPECT_EQ(dialogs.modalRuns, 1);
  EXPECT_EQ(messageTexts(), Strings{q(u"ID3v2标签更新成功！")});
  // The same inode shows that the setting passed through the main window to the write.
  EXPECT_EQ(inodeOf(path), inode);
  dialogs.messages.clear();

  // A file that cannot be read is reported, and no window is shown.
  selectRow(2);
  // Uses the double click instead of the command, so both ways of opening the window are covered.
  window->listDoubleClicked();
  // Still the one run from before: for a file that cannot be loaded, the dialog is not run at all.
  EXPECT_EQ(dialogs.modalRuns, 1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const MessageRequest& failure = dialogs.messages[0].request;
  EXPECT_EQ(failure.text, q(u"打开文件：") + QString::fromStdString(music.file("gone.mp3")) + q(u"失败！"));
  EXPECT_EQ(failure.title, q(u"错误"));
  EXPECT_EQ(failure.icon, MessageIcon::Error);
  EXPECT_EQ(failure.buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace lumo::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tag_window.h"
#include "ui/code_page_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <span>

#include "app/settings_options.h"
#include "tags/id3/genre_table.h"
#include "tags/id3/id3v1.h"
#include "tags/mp3_tags.h"
#include "tags/tag_update.h"
#include "text/encoded_length.h"
#include "text/number.h"
#include "ui/colours.h"
#include "ui/converter_refusal.h"
#include "ui/core_texts.h"
#include "ui/dialogs.h"
#include "ui/gbk_byte_limit.h"
#include "ui/kit/controls.h"
#include "ui/qt_text.h"
#include "ui/tag_fault_text.h"
#include "ui/wait_cursor.h"

namespace lumo {

namespace {

constexpr int windowWidth = 564;
constexpr int windowHeight = 384;
constexpr Colour enabledBackground = 0xFFFFFF;
constexpr Colour disabledBackground = 0xC0C0C0;

// One row of a section's design: a label and the edit box beside it.
struct FieldRow {
  const char16_t* labelName;
  const char* caption;  // for TagWindow::tr
  DesignRect label;
  const char16_t* boxName;
  DesignRect box;
  const char16_t* tag;
  std::string TagRecord::*text;
  std::size_t byteLimit;  // 0: none
  bool multiLine;
};

// clang-format off
const FieldRow id3v1Rows[] = {
    {u"歌曲名1标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "歌曲名"), {13, 39, 36, 12}, u"歌曲名1编辑框", {59, 37, 190, 18}, u"1", &TagRecord::title, id3v1TextWidth, false},
    {u"艺术家1标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "艺术家"), {13, 64, 36, 12}, u"艺术家1编辑框", {59, 62, 190, 18}, u"2", &TagRecord::artist, id3v1TextWidth, false},
    {u"专辑1标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "专辑"), {13, 89, 24, 12}, u"专辑1编辑框", {59, 87, 190, 18}, u"3", &TagRecord::album, id3v1TextWidth, false},
    {u"年代1标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "年代"), {13, 114, 24, 12}, u"年代1编辑框", {59, 112, 48, 18}, u"4", &TagRecord::year, id3v1YearWidth, false},
    {u"注释1标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "注释"), {13, 138, 24, 12}, u"注释1编辑框", {59, 138, 190, 40}, u"5", &TagRecord::comment, id3v1TextWidth, true},
};

const FieldRow id3v2Rows[] = {
    {u"歌曲名2标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "歌曲名"), {13, 39, 36, 12}, u"歌曲名2编辑框", {59, 37, 210, 18}, u"10", &TagRecord::title, 0, false},
    {u"艺术家2标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "艺术家"), {13, 64, 36, 12}, u"艺术家2编辑框", {59, 62, 210, 18}, u"11", &TagRecord::artist, 0, false},
    {u"专辑2标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "专辑"), {13, 89, 24, 12}, u"专辑2编辑框", {59, 87, 210, 18}, u"12", &TagRecord::album, 0, false},
    {u"年代2标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "年代"), {13, 114, 24, 12}, u"年代2编辑框", {59, 112, 48, 18}, u"13", &TagRecord::year, 0, false},
    {u"注释2标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "注释"), {13, 141, 24, 12}, u"注释2编辑框", {59, 138, 210, 48}, u"14", &TagRecord::comment, 0, true},
    {u"版权标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "版权"), {13, 194, 24, 12}, u"版权编辑框", {59, 192, 210, 18}, u"15", &TagRecord::copyright, 0, false},
    {u"作曲家标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "作曲家"), {13, 219, 36, 12}, u"作曲家编辑框", {59, 217, 210, 18}, u"16", &TagRecord::composer, 0, false},
    {u"原创者标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "原创者"), {13, 244, 36, 12}, u"原创者编辑框", {59, 242, 210, 18}, u"17", &TagRecord::originalArtist, 0, false},
    {u"URL标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "URL"), {13, 269, 24, 12}, u"URL编辑框", {59, 267, 210, 18}, u"18", &TagRecord::url, 0, false},
    {u"编码者标签", QT_TRANSLATE_NOOP("lumo::TagWindow", "编码者"), {13, 296, 36, 12}, u"编码者编辑框", {59, 292, 210, 18}, u"19", &TagRecord::encoder, 0, false},
};
// clang-format on

// What the update says of each tag's step.
struct StepMessages {
  const char* written;
  const char* writeFailed;
  const char* removeFailed;
};
constexpr StepMessages id3v1Messages{QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v1标签更新成功！"),
                                     QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v1标签更新失败！"),
                                     QT_TRANSLATE_NOOP("lumo::TagWindow", "删除ID3v1标签失败！")};
constexpr StepMessages id3v2Messages{QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v2标签更新成功！"),
                                     QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v2标签更新失败！"),
                                     QT_TRANSLATE_NOOP("lumo::TagWindow", "删除ID3v2标签失败！")};

QLineEdit* makeLineBox(QWidget* parent, const char16_t* name, DesignRect r, std::size_t limit,
                       const std::string& codePage,
                       GbkByteLimitValidator::Input input = GbkByteLimitValidator::Input::anyText) {
  auto* box = makeEditBox(parent, name, r);
  if (limit > 0) box->setValidator(new GbkByteLimitValidator(limit, input, box, codePage));
  return box;
}

// The caption a field has in the window, for messages that name it.
QString fieldCaption(std::string TagRecord::*text) {
  if (text == &TagRecord::track) return TagWindow::tr("音轨");
  if (text == &TagRecord::genre) return TagWindow::tr("流派");
  for (const auto& rows : {std::span<const FieldRow>(id3v1Rows), std::span<const FieldRow>(id3v2Rows)})
    for (const FieldRow& row : rows)
      if (row.text == text) return TagWindow::tr(row.caption);
  return {};
}

// "ID3v1 歌曲名：“𠀀”", one line per text that loses characters.
QString lossLines(const char* tag, const std::vector<TextLoss>& losses) {
  QString lines;
  for (const TextLoss& loss : losses) {
    QStringList characters;
    for (const std::string& character : loss.characters)
      characters << QStringLiteral("“") + toQString(character) + QStringLiteral("”");
    lines += TagWindow::tr("%1 %2：%3")
                 .arg(QString::fromLatin1(tag), fieldCaption(loss.field), characters.join(QStringLiteral(" "))) +
             QStringLiteral("\n");
  }
  return lines;
}

QComboBox* makeGenreList(QWidget* parent, const char16_t* name, DesignRect r, bool editable) {
  auto* list = makeControl<QComboBox>(parent, name, r);
  list->setMaxVisibleItems(20);
  if (editable) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
  }
  for (const std::uint8_t number : genreListOrder) list->addItem(toQString(genreNames[number]), int(number));
  fitOpenListToItems(list);
  // A section switched off still shows what the tag holds.
  keepDisabledTextReadable(list);
  list->setCurrentIndex(-1);  // a list starts with no item chosen
  return list;
}

QString boxText(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  return static_cast<const MultiLineEditBox*>(box)->text();
}

// A long value shows its start, as a text being read does.
void setBoxText(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
    line->setCursorPosition(0);
  } else {
    static_cast<MultiLineEditBox*>(box)->setText(text);
  }
}

// The text in the edit field of an editable list, shown from its start.
void showEditText(QComboBox* list, const QString& text) {
  list->setEditText(text);
  list->lineEdit()->setCursorPosition(0);
}

// Selects an item (-1: none); the edit field of an editable list then shows its text.
void selectGenreItem(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  if (list->isEditable()) showEditText(list, index >= 0 ? list->itemText(index) : QString());
}

}  // namespace

// A section's group box and the controls of its first rows.
struct SectionDesign {
  const char16_t* groupName;
  const char16_t* groupCaption;
  DesignRect group;
  const char16_t* checkName;
  const char* checkCaption;  // for TagWindow::tr
  DesignRect check;
  const char16_t* trackLabelName;
  DesignRect trackLabel;
  const char16_t* trackBoxName;
  DesignRect trackBox;
  const char16_t* genreLabelName;
  DesignRect genreLabel;
  const char16_t* genreName;
  DesignRect genre;
  bool genreEditable;
  std::span<const FieldRow> rows;
};

// clang-format off
const SectionDesign id3v1Design{
    .groupName = u"分组框1", .groupCaption = u"ID3v1", .group = {8, 32, 260, 190},
    .checkName = u"ID3v1选择框", .checkCaption = QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v1 标签"), .check = {59, 16, 88, 12},
    .trackLabelName = u"音轨1标签", .trackLabel = {178, 16, 36, 12},
    .trackBoxName = u"音轨1编辑框", .trackBox = {217, 13, 32, 18},
    .genreLabelName = u"流派1标签", .genreLabel = {113, 114, 24, 12},
    .genreName = u"流派1组合框", .genre = {144, 111, 105, 20}, .genreEditable = false,
    .rows = id3v1Rows};

const SectionDesign id3v2Design{
    .groupName = u"分组框2", .groupCaption = u"ID3v2", .group = {272, 32, 280, 320},
    .checkName = u"ID3v2选择框", .checkCaption = QT_TRANSLATE_NOOP("lumo::TagWindow", "ID3v2 标签"), .check = {59, 16, 80, 12},
    .trackLabelName = u"音轨2标签", .trackLabel = {198, 16, 36, 12},
    .trackBoxName = u"音轨2编辑框", .trackBox = {237, 14, 32, 18},
    .genreLabelName = u"流派2标签", .genreLabel = {131, 114, 24, 12},
    .genreName = u"流派2组合框", .genre = {164, 110, 105, 20}, .genreEditable = true,
    .rows = id3v2Rows};
// clang-format on

QWidget* TagWindow::Section::box(std::string TagRecord::*text) const {
  for (const Field& field : fields)
    if (field.text == text) return field.box;
  return nullptr;
}

void TagWindow::Section::markEdited(std::string TagRecord::*text) {
  if (std::find(edited.begin(), edited.end(), text) == edited.end()) edited.push_back(text);
}

bool TagWindow::Section::keepsLoaded(std::string TagRecord::*text) const {
  return loaded && std::find(edited.begin(), edited.end(), text) == edited.end();
}

TagWindow::TagWindow(TagWindowState& state, const AdvancedSettings& settings, Dialogs& dialogs, std::string filePath,
                     QWidget* owner)
    : QDialog(owner), state_(state), settings_(settings), dialogs_(dialogs) {
  setUpDesignWindow(*this, u"TagWindow", tr("MP3标签信息"), {windowWidth, windowHeight});
  buildControls();
  // No button of this window is pressed by Enter: a default button would run its copy,
  // its update or its close on the edits just typed.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connectHandlers();
  loaded_ = loadTagWindow(filePath);
}

void TagWindow::keyPressEvent(QKeyEvent* event) {
  // Enter that reaches the window (line boxes, check boxes and buttons pass it on; the
  // comment boxes keep it for a new line) moves on to the next control, as Tab does.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TagWindow::buildControls() {
  makeLabel(this, u"标签1", tr("文件："), {8, 11, 36, 12});
  pathBox_ = makeEditBox(this, u"MP3文件名编辑框", {56, 8, 493, 18});
  pathBox_->setReadOnly(true);

  buildSection(id3v1_, id3v1Design);
  id3v1_.copy = makeButton(this, u"v1复制到v2按钮", tr("ID3v1 复制到 ID3v2"), {32, 235, 192, 24});
  id3v2_.copy = makeButton(this, u"v2复制到v1按钮", tr("ID3v2 复制到 ID3v1"), {32, 279, 192, 24});
  updateButton_ = makeButton(this, u"更新按钮", tr("更新"), {32, 323, 88, 25});
  closeButton_ = makeButton(this, u"关闭按钮", tr("关闭"), {136, 323, 88, 25});
  buildSection(id3v2_, id3v2Design);
}

void TagWindow::buildSection(Section& section, const SectionDesign& design) {
  section.group = makeGroupBox(this, design.groupName, design.groupCaption, design.group);
  section.enabled = makeCheckBox(section.group, design.checkName, tr(design.checkCaption), design.check);
  QLabel* trackLabel = makeLabel(section.group, design.trackLabelName, tr("音轨 #"), design.trackLabel);
  QLineEdit* trackBox = makeLineBox(section.group, design.trackBoxName, design.trackBox, 2, settings_.codePage,
                                    GbkByteLimitValidator::Input::digits);
  // A track of a set ("01/10", as taggers write it) shows whole: the box grows to the left of
  // its design place, where the row has room, and its label moves with it.
  if (const int grow = editBoxWidthFor(trackBox, QStringLiteral("00/00")) - trackBox->width(); grow > 0) {
    trackBox->setGeometry(trackBox->geometry().adjusted(-grow, 0, 0, 0));
    trackLabel->move(trackLabel->x() - grow, trackLabel->y());
  }
  section.fields.push_back({&TagRecord::track, trackBox});
  std::vector<QLabel*> rowLabels;
  QLabel* genreLabel = nullptr;
  for (const FieldRow& row : design.rows) {
    rowLabels.push_back(makeLabel(section.group, row.labelName, tr(row.caption), row.label));
    if (row.text == &TagRecord::comment) {
      // The genre list stands in the year's row; it comes before the comment in the
      // order of the keyboard focus.
      genreLabel = makeLabel(section.group, design.genreLabelName, tr("流派"), design.genreLabel);
      section.genre = makeGenreList(section.group, design.genreName, design.genre, design.genreEditable);
    }
    QWidget* box = nullptr;
    if (row.multiLine) {
      auto* multiLine = makeControl<MultiLineEditBox>(section.group, row.boxName, row.box);
      multiLine->setByteLimit(row.byteLimit, settings_.codePage);
      box = multiLine;
    } else {
      box = makeLineBox(section.group, row.boxName, row.box, row.byteLimit, settings_.codePage);
    }
    setTag(box, row.tag);
    section.fields.push_back({row.text, box});
  }
  widenLabelColumn(rowLabels, section, genreLabel);
}

// The designs' column of captions is as wide as their longest Chinese caption. One that
// needs more room (in another language) widens it: the boxes of the rows give up as much
// from their left and keep their right edges, and the genre list of the year's row moves
// on behind the year box. A caption that fits leaves the design as it is.
void TagWindow::widenLabelColumn(const std::vector<QLabel*>& labels, Section& section, QLabel* genreLabel) {
  constexpr int gap = 8;
  int needed = 0;
  for (const QLabel* label : labels) needed = std::max(needed, label->x() + label->sizeHint().width() + gap);
  QWidget* year = section.box(&TagRecord::year);
  const int grow = needed - year->x();
  if (grow <= 0) return;
  for (const Section::Field& field : section.fields) {
    if (field.text == &TagRecord::track) continue;
    // The year keeps its width, which four digits fill.
    const int keep = field.text == &TagRecord::year ? field.box->width() : field.box->width() - grow;
    field.box->setGeometry(field.box->x() + grow, field.box->y(), keep, field.box->height());
  }
  genreLabel->move(std::max(genreLabel->x(), year->geometry().right() + 1 + gap), genreLabel->y());
  const int genreLeft = std::max(section.genre->x(), genreLabel->x() + genreLabel->sizeHint().width() + gap / 2);
  section.genre->setGeometry(genreLeft, section.genre->y(), section.genre->geometry().right() + 1 - genreLeft,
                             section.genre->height());
}

void TagWindow::connectHandlers() {
  // Every box of a section reaches the one change handler of its section, and marks its
  // own field edited unless the window is showing the file.
  const auto connectBoxes = [this](Section& section, void (TagWindow::*handler)()) {
    for (const Section::Field& field : section.fields) {
      const auto edited = [this, &section, text = field.text] {
        if (!showing_) section.markEdited(text);
      };
      if (auto* line = qobject_cast<QLineEdit*>(field.box)) {
        connect(line, &QLineEdit::textChanged, this, edited);
        connect(line, &QLineEdit::textChanged, this, handler);
      } else {
        connect(static_cast<MultiLineEditBox*>(field.box), &QPlainTextEdit::textChanged, this, edited);
        connect(static_cast<MultiLineEditBox*>(field.box), &QPlainTextEdit::textChanged, this, handler);
      }
    }
  };
  connectBoxes(id3v1_, &TagWindow::markId3v1Changed);
  connectBoxes(id3v2_, &TagWindow::markId3v2Changed);
  connect(id3v2_.genre, &QComboBox::editTextChanged, this, [this] {
    if (!showing_) id3v2_.markEdited(&TagRecord::genre);
  });
  connect(id3v2_.genre, &QComboBox::editTextChanged, this, &TagWindow::markId3v2Changed);
  // A choice of the user, also of the item already chosen; changes from code pass by.
  connect(id3v1_.genre, &QComboBox::activated, this, &TagWindow::genre1Selected);
  connect(id3v2_.genre, &QComboBox::activated, this, &TagWindow::genre2Selected);

  connect(id3v1_.enabled, &QCheckBox::clicked, this, &TagWindow::applyId3v1Enabled);
  connect(id3v2_.enabled, &QCheckBox::clicked, this, &TagWindow::applyId3v2Enabled);
  connect(id3v1_.copy, &QPushButton::clicked, this, &TagWindow::copyId3v1ToId3v2);
  connect(id3v2_.copy, &QPushButton::clicked, this, &TagWindow::copyId3v2ToId3v1);
  connect(updateButton_, &QPushButton::clicked, this, &TagWindow::updateTags);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TagWindow::loadTagWindow(const std::string& filePath) {
  // What was changed in the window of an earlier file is not changed in this one: the
  // flags start clean, and only showing this file's tags sets them.
  state_.id3v1Changed = 0;
  state_.id3v2Changed = 0;
  state_.tagFilePath = filePath;
  const QString shownPath = displayFileName(filePath, settings_.codePage);
  pathBox_->setText(shownPath);
  pathBox_->setCursorPosition(0);
  // What the file holds once a write of it that was cut short is settled is what it is;
  // a file that cannot be written is read as it stands.
  const Mp3Tags tags = readMp3Tags(filePath, tagCodingOf(settings_).legacy,
                                   CutShortEdits::find(tagWriteOptionsOf(settings_).savedDirectory));
  // A tag that could not be read would show as none, and an update would then remove it.
  if (!tags.opened || tags.readFault.failed()) {
    // The window is not shown yet, so the message stands over its owner.
    dialogs_.showMessage(parentWidget(),
                         {tr("打开文件：%1失败！").arg(shownPath), tr("错误"), MessageIcon::Error, MessageButtons::Ok});
    return false;
  }
  id3v1_.loaded = tags.v1;
  id3v2_.loaded = tags.v2;
  showing_ = true;
  id3v1_.enabled->setChecked(tags.v1.has_value());
  if (tags.v1)
    showId3v1Fields(*tags.v1);
  else
    applyId3v1Enabled();
  id3v2_.enabled->setChecked(tags.v2.has_value());
  if (tags.v2)
    showId3v2Fields(*tags.v2);
  else
    applyId3v2Enabled();
  showing_ = false;
  state_.id3v1GenreSelection = id3v1_.genre->currentIndex();
  state_.id3v2GenreSelection = id3v2_.genre->currentIndex();
  updateButton_->setEnabled(false);
  return true;
}

// A line box stays silent when its text does not change, but the comment box raises its
// change at every setting; so showing or copying a section always counts as its change,
// even for a tag whose texts are all empty.
void TagWindow::showId3v1Fields(const TagRecord& record) {
  for (const Section::Field& field : id3v1_.fields) setBoxText(field.box, toQString(record.*field.text));
  selectGenreItem(id3v1_.genre, genreListPosition(readNumber32(record.genre)));
}

void TagWindow::showId3v2Fields(const TagRecord& record) {
  for (const Section::Field& field : id3v2_.fields) setBoxText(field.box, toQString(record.*field.text));
  // The item of that name is chosen when there is one, so that writing back keeps the
  // genre; any other text stays in the edit field as it is.
  const QString genre = toQString(record.genre);
  const int item = id3v2_.genre->findText(genre);
  selectGenreItem(id3v2_.genre, item);
  if (item < 0) showEditText(id3v2_.genre, genre);
}

void TagWindow::applyId3v1Enabled() { applyEnabled(id3v1_); }
void TagWindow::applyId3v2Enabled() { applyEnabled(id3v2_); }

void TagWindow::applyEnabled(const Section& section) {
  const bool on = section.enabled->isChecked();
  for (const Section::Field& field : section.fields) {
    setBackgroundColour(field.box, on ? enabledBackground : disabledBackground);
    field.box->setEnabled(on);
  }
  section.genre->setEnabled(on);
  section.copy->setEnabled(on);
  updateButton_->setEnabled(true);
}

// Only what ID3v1 holds is copied, either way; its genre through the lists.
void TagWindow::copyId3v1ToId3v2() {
  id3v2_.enabled->setChecked(true);
  applyId3v2Enabled();
  for (const auto text : id3v1Fields) {
    if (text == &TagRecord::genre)
      selectGenreItem(id3v2_.genre, id3v1_.genre->currentIndex());
    else
      setBoxText(id3v2_.box(text), boxText(id3v1_.box(text)));
  }
}

void TagWindow::copyId3v2ToId3v1() {
  id3v1_.enabled->setChecked(true);
  applyId3v1Enabled();
  for (const auto text : id3v1Fields) {
    if (text == &TagRecord::genre) {
      // A choice made by code raises no selection of the user: the copy marks it itself.
      selectGenreItem(id3v1_.genre, shownId3v2GenreItem());
      id3v1_.markEdited(text);
      continue;
    }
    // The texts of the wide slots are cut to what the slot holds; track and year are not.
    const QString value = boxText(id3v2_.box(text));
    const bool cut = text != &TagRecord::track && text != &TagRecord::year;
    setBoxText(id3v1_.box(text),
               cut ? toQString(cutToEncodedBytes(toUtf8(value), id3v1TextWidth, settings_.codePage)) : value);
  }
}

void TagWindow::markId3v1Changed() {
  if (!updateButton_->isEnabled()) updateButton_->setEnabled(true);
  state_.id3v1Changed = 1;
}

void TagWindow::markId3v2Changed() {
  if (!updateButton_->isEnabled()) updateButton_->setEnabled(true);
  state_.id3v2Changed = 1;
}

void TagWindow::genre1Selected() {
  const int index = id3v1_.genre->currentIndex();
  if (index == state_.id3v1GenreSelection) return;
  state_.id3v1GenreSelection = index;
  id3v1_.markEdited(&TagRecord::genre);
  markId3v1Changed();
}

void TagWindow::genre2Selected() {
  const int index = id3v2_.genre->currentIndex();
  if (index == state_.id3v2GenreSelection) return;
  state_.id3v2GenreSelection = index;
  id3v2_.markEdited(&TagRecord::genre);
  markId3v2Changed();
}

int TagWindow::shownId3v2GenreItem() const {
  // The current index of an editable list lags behind what is typed until the edit is
  // confirmed, so the text shown decides.
  const QString shown = id3v2_.genre->currentText();
  const int current = id3v2_.genre->currentIndex();
  if (current >= 0 && id3v2_.genre->itemText(current) == shown) return current;
  return id3v2_.genre->findText(shown);
}

// A field the user has not touched is written as it was read, whatever its box made of
// it (a line box drops nothing, but a multi-line box turns "\r\n" into "\n"), so that the
// update keeps its stored bytes.
TagRecord TagWindow::collectId3v1Fields() const {
  TagRecord record;
  for (const Section::Field& field : id3v1_.fields)
    record.*field.text = id3v1_.keepsLoaded(field.text) ? (*id3v1_.loaded).*field.text : toUtf8(boxText(field.box));
  return record;
}

TagRecord TagWindow::collectId3v2Fields() const {
  TagRecord record;
  for (const Section::Field& field : id3v2_.fields)
    record.*field.text = id3v2_.keepsLoaded(field.text) ? (*id3v2_.loaded).*field.text : toUtf8(boxText(field.box));
  // A listed genre is written as its number and name; any other text as it stands, so
  // that a genre the list does not know survives an update.
  const int item = shownId3v2GenreItem();
  if (id3v2_.keepsLoaded(&TagRecord::genre))
    record.genre = id3v2_.loaded->genre;
  else if (item >= 0)
    record.genre = genreReferenceText(id3v2_.genre->itemData(item).toInt());
  else
    record.genre = toUtf8(id3v2_.genre->currentText());
  return record;
}

bool TagWindow::confirmLosses(const TagLosses& losses) {
  const QString text = tr("代码页 %1 无法保存以下文字中的字符：\n\n").arg(codePageShown(settings_.codePage)) +
                       lossLines("ID3v1", losses.id3v1) + lossLines("ID3v2", losses.id3v2) +
                       tr("\n是否以“?”代替这些字符写入？");
  return dialogs_.showMessage(this, {text, softwareNameText(), MessageIcon::Warning, MessageButtons::YesNo}) ==
         MessageAnswer::Yes;
}

void TagWindow::report(const QString& text, bool failed) {
  dialogs_.showMessage(this,
                       {text, softwareNameText(), failed ? MessageIcon::Error : MessageIcon::None, MessageButtons::Ok});
}

void TagWindow::updateTags() {
  TagUpdate update;
  update.coding = tagCodingOf(settings_);
  update.writing = tagWriteOptionsOf(settings_);
  if (isOn(state_.id3v1Changed)) {
    update.id3v1 = id3v1_.enabled->isChecked() ? TagChange::write : TagChange::remove;
    if (update.id3v1 == TagChange::write) {
      const int item = id3v1_.genre->currentIndex();
      update.id3v1Record = collectId3v1Fields();
      // A genre byte the list has no item for (126 to 254) stays as it was unless changed.
      if (id3v1_.keepsLoaded(&TagRecord::genre))
        update.id3v1Genre = readNumber32(id3v1_.loaded->genre);
      else
        update.id3v1Genre = item >= 0 ? id3v1_.genre->itemData(item).toInt() : id3v1NoGenre;
    }
  }
  if (isOn(state_.id3v2Changed)) {
    update.id3v2 = id3v2_.enabled->isChecked() ? TagChange::write : TagChange::remove;
    if (update.id3v2 == TagChange::write) update.id3v2Record = collectId3v2Fields();
  }
  // A tag written in the code page without its converter would hold Latin-1 for good; a
  // removal reads no text and goes ahead.
  if ((update.id3v1 == TagChange::write || update.id3v2 == TagChange::write) &&
      refuseWithoutConverter(dialogs_, this, settings_.codePage))
    return;

  // The busy cursor shows while the file is written, never over a message.
  std::optional<WaitCursor> busy;
  TagUpdateProgress progress;
  progress.confirmLosses = [this](const TagLosses& losses) { return confirmLosses(losses); };
  progress.starting = [&](TagStep) {
    if (!busy) busy.emplace();
  };
  // Both tags reach the file in one write, under one handle that shuts other writers out;
  // when it cannot be had (the file is read-only, gone, or being written), or anything the
  // write depends on cannot be read, every step fails and the file stays as it was.
  const TagUpdateOutcome outcome = lumo::updateTags(state_.tagFilePath, update, progress);
  busy.reset();
  // Each step says how it went, ID3v1 first; a failure says why. A removal that worked
  // says nothing.
  for (const TagStep step : {TagStep::id3v1, TagStep::id3v2}) {
    const bool v1 = step == TagStep::id3v1;
    const StepOutcome stepOutcome = v1 ? outcome.id3v1 : outcome.id3v2;
    if (stepOutcome == StepOutcome::notAsked) continue;
    const StepMessages& messages = v1 ? id3v1Messages : id3v2Messages;
    const bool failed = stepOutcome == StepOutcome::failed;
    const bool writing = (v1 ? update.id3v1 : update.id3v2) == TagChange::write;
    if (!failed && !writing) continue;
    QString text = tr(failed ? (writing ? messages.writeFailed : messages.removeFailed) : messages.written);
    if (failed) {
      const QString cause = tagFaultText(v1 ? outcome.id3v1Fault : outcome.id3v2Fault);
      if (!cause.isEmpty()) text += tr("\n原因：%1").arg(cause);
    }
    report(text, failed);
  }
}

}  // namespace lumo

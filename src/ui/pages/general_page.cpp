// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/general_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "text/number.h"
#include "ui/colours.h"
#include "ui/kit/controls.h"
#include "ui/kit/number_box.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

std::int64_t numberIn(const QLineEdit* box) { return readNumber(toUtf8(box->text())); }

}  // namespace

// Keeps a reference to the settings, not a copy, so they must outlive the page. Signals are
// connected only after the boxes have their first texts and places, so building the page emits no
// optionsChanged.
GeneralPage::GeneralPage(AppSettings& settings, QWidget* parent) : ModePage(parent), settings_(settings) {
  makeLabel(this, QStringLiteral("标签13"), tr("作用于："), {6, 32, 45, 12});
  QGroupBox* applyTo = makeGroupBox(this, QStringLiteral("分组框3"), {}, {52, 22, 228, 27});
  fileNameButton_ = makeRadioButton(applyTo, QStringLiteral("常规文件名单选框"), tr("文件名"), {12, 10, 56, 12}, true);
  extensionButton_ =
      makeRadioButton(applyTo, QStringLiteral("常规扩展名单选框"), tr("扩展名", "作用于"), {88, 10, 56, 12}, false);
  bothButton_ = makeRadioButton(applyTo, QStringLiteral("常规全部单选框"), tr("全部"), {165, 10, 56, 12}, false);
  makeLabel(this, QStringLiteral("标签1"), tr("起始量："), {289, 32, 44, 12});
  startBox_ = makeNumberBox(this, QStringLiteral("起始量编辑框"), {342, 29, 48, 18}, {0, 9999, 8}, QStringLiteral("0"),
                            QStringLiteral("1"));
  makeLabel(this, QStringLiteral("标签2"), tr("增量"), {414, 32, 24, 12});
  incrementBox_ = makeNumberBox(this, QStringLiteral("增量编辑框"), {446, 29, 48, 18}, {1, 9999, 6},
                                QStringLiteral("1"), QStringLiteral("9"));
  QPushButton* clear = makeButton(this, QStringLiteral("常规清空按钮"), tr("清空"), {519, 27, 60, 20});

  QGroupBox* names = makeGroupBox(this, QStringLiteral("文件名分组框"), tr("文件名"), {6, 50, 578, 37});
  // The order of the four boxes is fixed for both groups: 0 prefix, 1 main name or new extension,
  // 2 digits, 3 suffix. options(), setModeOptions() and the date tooltips address the boxes by
  // these indices, so a change of order must be made in all of them.
  nameGroup_ = {names,
                {makeLabel(names, QStringLiteral("前缀1标签"), tr("前缀"), {6, 17, 32, 12}),
                 makeLabel(names, QStringLiteral("文件名标签"), tr("主文件名"), {100, 17, 48, 12}),
                 makeLabel(names, QStringLiteral("文件名位数调节标签"), tr("位数"), {286, 17, 25, 12}),
                 makeLabel(names, QStringLiteral("后缀1标签"), tr("后缀"), {396, 17, 32, 12})},
                {makeEditBox(names, QStringLiteral("文件名前缀编辑框"), {38, 14, 56, 18}),
                 makeEditBox(names, QStringLiteral("文件名编辑框"), {153, 14, 125, 18}, QStringLiteral("2")),
                 makeNumberBox(names, QStringLiteral("文件名位数调节编辑框"), {316, 14, 56, 18}, {1, 255, 3},
                               QStringLiteral("1"), QStringLiteral("3")),
                 makeEditBox(names, QStringLiteral("文件名后缀编辑框"), {428, 14, 56, 18}, QStringLiteral("4"))}};

  QGroupBox* exts = makeGroupBox(this, QStringLiteral("扩展名分组框"), tr("扩展名"), {6, 89, 578, 37});
  extGroup_ = {exts,
               {makeLabel(exts, QStringLiteral("前缀2标签"), tr("前缀"), {6, 17, 24, 12}),
                makeLabel(exts, QStringLiteral("新扩展名标签"), tr("新扩展名"), {100, 17, 54, 12}),
                makeLabel(exts, QStringLiteral("扩展名位数标签"), tr("位数"), {286, 17, 24, 12}),
                makeLabel(exts, QStringLiteral("后缀2标签"), tr("后缀"), {396, 17, 32, 12})},
               {makeEditBox(exts, QStringLiteral("扩展名前缀编辑框"), {38, 14, 56, 18}, QStringLiteral("5")),
                makeEditBox(exts, QStringLiteral("新扩展名编辑框"), {153, 14, 125, 18}, QStringLiteral("6")),
                makeNumberBox(exts, QStringLiteral("扩展名位数调节编辑框"), {316, 14, 56, 18}, {0, 100, 3}, {},
                              QStringLiteral("7")),
                makeEditBox(exts, QStringLiteral("扩展名后缀编辑框"), {428, 14, 56, 18}, QStringLiteral("8"))}};
  setEditTextColour(extGroup_.boxes[1], 0x0000FF);  // the new extension in red
  // The texts of the main name may hold dates (date_fields.h); the boxes say how.
  const QString dateHelp =
      tr("可插入日期：<taken> 拍摄日期（照片的EXIF拍摄时间，没有时为修改时间），<mtime> 修改时间，"
         "均为 yyyyMMdd_HHmmss；<taken:格式>、<mtime:格式> 自定格式：yyyy 年、yy 年的后两位、MM 月、"
         "dd 日、HH 时、mm 分、ss 秒（M、d、H、m、s 不补零），其他字符照写。<< 表示字符 <。");
  // As rich text, so that a "<" of the help is never taken for a tag.
  const QString dateTip = QStringLiteral("<qt>") + dateHelp.toHtmlEscaped() + QStringLiteral("</qt>");
  // Box 2 is left out, as it holds the number of digits and takes no date.
  for (const std::size_t box : {0, 1, 3}) nameGroup_.boxes[box]->setToolTip(dateTip);

  // Has to come after both groups are filled: it measures the captions and moves the labels and
  // boxes from the places they have now.
  widenColumnsToCaptions();

  // Every box asks for a preview when its text changes, also when code changes it.
  for (const Group* group : {&nameGroup_, &extGroup_})
    for (QLineEdit* box : group->boxes) connect(box, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  for (QLineEdit* box : {startBox_, incrementBox_})
    connect(box, &QLineEdit::textChanged, this, &ModePage::optionsChanged);
  // A radio button emits clicked for the user's click but not for setChecked(), so
  // setModeOptions() has to switch the groups itself.
  connect(fileNameButton_, &QRadioButton::clicked, this, [this] { applyToClicked(true, false); });
  connect(extensionButton_, &QRadioButton::clicked, this, [this] { applyToClicked(false, true); });
  connect(bothButton_, &QRadioButton::clicked, this, [this] { applyToClicked(true, true); });
  connect(clear, &QPushButton::clicked, this, &GeneralPage::clearGeneralFields);
  // "作用于" starts at "文件名".
  setFieldGroupEnabled(FieldGroup::Extension, false);
}

// The two groups are rows of a caption and its box, four times over, in columns. A caption
// that needs more room than designed (in another language) widens its column in both rows,
// and the columns after it move into the room the groups leave at their right end, so that
// every caption ends clear of its box and the rows stay aligned. Captions that fit leave
// the design as it is.
void GeneralPage::widenColumnsToCaptions() {
  // Example: a caption 60 wide whose box starts 53 to its right gives wider = 60 + 3 - 53 = 10.
  // Its box moves 10 to the right, and so do the labels and boxes of all later columns, in both
  // rows.
  constexpr int gap = 3;
  int shift = 0;
  for (std::size_t column = 0; column < nameGroup_.labels.size(); ++column) {
    // Starting from 0 means that a column is never made narrower than designed. Both rows are
    // measured before either is moved, since the longer caption of the two decides for both.
    int wider = 0;
    for (const Group* group : {&nameGroup_, &extGroup_}) {
      const QLabel* label = group->labels[column];
      wider = std::max(wider, label->sizeHint().width() + gap - (group->boxes[column]->x() - label->x()));
    }
    for (const Group* group : {&nameGroup_, &extGroup_}) {
      // The label moves only by what the earlier columns gained; its box moves by this column's
      // gain as well, which opens the room between them.
      group->labels[column]->move(group->labels[column]->pos() + QPoint(shift, 0));
      group->boxes[column]->move(group->boxes[column]->pos() + QPoint(shift + wider, 0));
    }
    shift += wider;
  }
}

// The file name is the answer whenever neither of the other two buttons is checked, so its own
// button need not be asked.
ApplyTo GeneralPage::applyTo() const {
  if (extensionButton_->isChecked()) return ApplyTo::Extension;
  if (bothButton_->isChecked()) return ApplyTo::Both;
  return ApplyTo::FileName;
}

// Reads every box, those of a disabled group too; applyTo tells which part the options are meant
// for.
GeneralOptions GeneralPage::options() const {
  GeneralOptions options;
  options.applyTo = applyTo();
  options.namePrefix = toUtf8(nameGroup_.boxes[0]->text());
  options.nameBase = toUtf8(nameGroup_.boxes[1]->text());
  options.nameDigits = numberIn(nameGroup_.boxes[2]);
  options.nameSuffix = toUtf8(nameGroup_.boxes[3]->text());
  options.extPrefix = toUtf8(extGroup_.boxes[0]->text());
  options.newExt = toUtf8(extGroup_.boxes[1]->text());
  // The extension's digits go out as text and as a number. setModeOptions() writes the text back,
  // so a box that was empty comes back empty instead of showing a number.
  options.extDigitsText = toUtf8(extGroup_.boxes[2]->text());
  options.extDigits = numberIn(extGroup_.boxes[2]);
  options.extSuffix = toUtf8(extGroup_.boxes[3]->text());
  options.start = numberIn(startBox_);
  options.increment = numberIn(incrementBox_);
  return options;
}

// Options of another mode leave the page as it is. Each setText() that alters a box emits
// optionsChanged at once, while the controls set further down still hold their former values.
void GeneralPage::setModeOptions(const ModeOptions& modeOptions) {
  const auto* options = std::get_if<GeneralOptions>(&modeOptions);
  if (!options) return;
  const auto number = [](std::int64_t value) { return QString::number(value); };
  // Both arrays follow the box order of Group, so one index serves the two rows in the loop below.
  const std::array<QString, 4> nameTexts{toQString(options->namePrefix), toQString(options->nameBase),
                                         number(options->nameDigits), toQString(options->nameSuffix)};
  const std::array<QString, 4> extTexts{toQString(options->extPrefix), toQString(options->newExt),
                                        toQString(options->extDigitsText), toQString(options->extSuffix)};
  for (std::size_t i = 0; i < nameTexts.size(); ++i) {
    nameGroup_.boxes[i]->setText(nameTexts[i]);
    extGroup_.boxes[i]->setText(extTexts[i]);
  }
  startBox_->setText(number(options->start));
  incrementBox_->setText(number(options->increment));
  // Turns the three choices into two flags: FileName gives name only, Extension gives ext only,
  // Both gives the two. The flags pick the button to check and then say which groups are usable.
  const bool name = options->applyTo != ApplyTo::Extension;
  const bool ext = options->applyTo != ApplyTo::FileName;
  (name && ext ? bothButton_ : name ? fileNameButton_ : extensionButton_)->setChecked(true);
  // Checking a button from code runs no click handler, so the groups are brought into line with it
  // here.
  setFieldGroupEnabled(FieldGroup::FileName, name);
  setFieldGroupEnabled(FieldGroup::Extension, ext);
}

// Only the edit boxes are disabled; the group box and its labels stay enabled and merely change
// colour.
void GeneralPage::setFieldGroupEnabled(FieldGroup which, bool usable) {
  const Group& group = which == FieldGroup::FileName ? nameGroup_ : extGroup_;
  const Colour colour = usable ? blackColour : greyColour;
  setTextColour(group.box, colour);
  for (QLabel* label : group.labels) setTextColour(label, colour);
  for (QLineEdit* box : group.boxes) box->setEnabled(usable);
}

// Both groups are switched before the signal goes out, so whoever handles it finds the page in its
// new state.
void GeneralPage::applyToClicked(bool nameUsable, bool extUsable) {
  setFieldGroupEnabled(FieldGroup::FileName, nameUsable);
  setFieldGroupEnabled(FieldGroup::Extension, extUsable);
  emit optionsChanged();
}

// Relies on the boxes' signals being delivered inside clear(), while the setting is still 0. The
// former value is put back rather than a fixed 1, so a preview the user had switched off stays
// off.
void GeneralPage::clearGeneralFields() {
  // Each emptying asks for a preview through its box's handler; with the automatic
  // preview off for the moment, only the one at the end runs.
  const std::int32_t autoPreview = settings_.autoPreview;
  settings_.autoPreview = 0;
  for (QLineEdit* box : nameGroup_.boxes) box->clear();
  for (QLineEdit* box : extGroup_.boxes) box->clear();
  startBox_->clear();
  // Must come before the last signal, or that one would also find the automatic preview off.
  settings_.autoPreview = autoPreview;
  // Needed even if every box was empty already, because clearing an empty box emits no
  // textChanged.
  emit optionsChanged();
}

}  // namespace lumo

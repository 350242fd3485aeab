// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_texts_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace lumo::test {

namespace {

// Reads the texts of a window's widget tree and reports on them, one line per finding, with the
// widget named in it. `shownTexts` gathers pairs of place and text, which `chineseTexts` filters
// through `holdsChinese`. `cutTexts` measures instead: it walks the widgets, passes those it does
// not skip to the checks that suit their class, and the checks append to one shared list.
// `repeatedAccelerators` compares the mnemonics of captions. The measuring needs a window that is
// shown and laid out, since it reads current geometry and some checks pass over whatever
// `isVisible()` denies.
QString nameOf(const QObject* object) {
  return (object->objectName().isEmpty() ? QStringLiteral("(unnamed)") : object->objectName()) + QStringLiteral(" (") +
         QString::fromLatin1(object->metaObject()->className()) + QStringLiteral(")");
}

// A label's text as it reads: rich text without its markup.
QString plainText(const QLabel* label) {
  // With `Qt::PlainText` the label draws any tags as they stand, so they belong to the text;
  // otherwise "<b>Hi</b>" is read as "Hi".
  if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())) return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText();
}

// Drops a text that is empty or only blanks, so callers pass on whatever a widget returns without
// asking first. The text itself is stored untrimmed.
void addText(QList<ShownText>& texts, const QObject* object, const char* what, const QString& text) {
  if (!text.trimmed().isEmpty()) texts.push_back({nameOf(object) + QLatin1Char(' ') + QLatin1String(what), text});
}

// Walks submenus depth first. There is no test for visibility here, so hidden actions are listed
// too.
void addActions(QList<ShownText>& texts, const QObject* owner, const QList<QAction*>& actions) {
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString where = nameOf(owner) + QStringLiteral(" item ");
    // Pushed directly, not through `addText`, so an item with an empty text still gets an entry.
    texts.push_back({where + QStringLiteral("text"), action->text()});
    // An action without a tip of its own returns its text as the tip. For "&Open" that is "Open",
    // which would only list the same words twice.
    if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
      addText(texts, owner, "item tip", action->toolTip());
    addText(texts, owner, "item status tip", action->statusTip());
    // The submenu becomes the owner, so its items are reported under its name and not under the
    // menu above it.
    if (action->menu()) addActions(texts, action->menu(), action->menu()->actions());
  }
}

// Reads the model and not the painted view, so cells scrolled out of sight or under a collapsed
// branch are included. Of the headers only the horizontal one is read.
void addModelTexts(QList<ShownText>& texts, const QAbstractItemView* view) {
  const QAbstractItemModel* model = view->model();
  // A view may have no model set, and then it has no texts to give.
  if (!model) return;
  for (int column = 0; column < model->columnCount(); ++column)
    addText(texts, view, "header", model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  // Rows and their children, as far as a tree has them.
  std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
    for (int row = 0; row < model->rowCount(parent); ++row)
      for (int column = 0; column < model->columnCount(parent); ++column) {
        // A role the model has no data for comes back as an invalid variant, whose string is empty
        // and so is dropped by `addText`.
        const QModelIndex index = model->index(row, column, parent);
        addText(texts, view, "cell", model->data(index, Qt::DisplayRole).toString());
        addText(texts, view, "cell tip", model->data(index, Qt::ToolTipRole).toString());
        // By Qt's convention children hang from column 0. Descending from every column could visit
        // the same subtree several times in a model that ignores the column of the parent.
        if (column == 0) rows(index);
      }
  };
  // The invalid index stands for the root, so the walk begins at the top-level rows.
  rows({});
}

}  // namespace

// Tests UTF-16 units against the blocks for CJK punctuation, ideographs, compatibility ideographs
// and full-width forms, so a lone "，" (U+FF0C) counts as well. Characters beyond U+FFFF arrive as
// two surrogates; any surrogate counts, which takes in the rarer ideographs but also emoji.
// Japanese kana (from U+3040) lie outside the ranges.
bool holdsChinese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
        (u >= 0xFF00 && u <= 0xFFEF) || c.isSurrogate())
      return true;
  }
  return false;
}

// Visits the window, then its descendants, and last the menus that nothing else leads to: those
// with no menu as parent and whose own action is attached to no object. The other menus are left
// to `addActions`, which reaches them through the bar or menu that holds them.
QList<ShownText> shownTexts(QWidget& window) {
  QList<ShownText> texts;
  addText(texts, &window, "title", window.windowTitle());
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  // `findChildren` returns descendants only, so the window's own tips would be missed without
  // this.
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    // `isVisibleTo` asks whether the widget would show if the window did, so the texts can be read
    // before the window is on screen. The window itself is exempt because it counts as hidden
    // until then.
    if (widget != &window && !widget->isVisibleTo(&window)) continue;
    addText(texts, widget, "tip", widget->toolTip());
    addText(texts, widget, "status tip", widget->statusTip());
    if (const auto* label = qobject_cast<QLabel*>(widget)) addText(texts, widget, "text", plainText(label));
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) addText(texts, widget, "text", button->text());
    if (const auto* group = qobject_cast<QGroupBox*>(widget)) addText(texts, widget, "caption", group->title());
    if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
      addText(texts, widget, "placeholder", edit->placeholderText());
      // What the user typed is theirs; what the program writes into a box is its own.
      if (edit->isReadOnly()) addText(texts, widget, "text", edit->text());
    }
    // Every item is read, not just the current one, since the user sees them all on opening the
    // list.
    if (const auto* list = qobject_cast<QComboBox*>(widget))
      for (int item = 0; item < list->count(); ++item) addText(texts, widget, "item", list->itemText(item));
    if (const auto* tabs = qobject_cast<QTabBar*>(widget))
      for (int tab = 0; tab < tabs->count(); ++tab) {
        addText(texts, widget, "tab", tabs->tabText(tab));
        addText(texts, widget, "tab tip", tabs->tabToolTip(tab));
      }
    // A header is itself an item view on its table's model, so without this test the table's cells
    // would be listed again under the header. The items of a drop-down list have been read above.
    if (const auto* view = qobject_cast<QAbstractItemView*>(widget);
        view && !qobject_cast<const QHeaderView*>(view) && !qobject_cast<const QComboBox*>(view->parent()))
      addModelTexts(texts, view);
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget))
      addActions(texts, widget, widget->actions());
  }
  // A pop-up menu is hidden until it is asked for.
  for (const QMenu* menu : window.findChildren<QMenu*>())
    if (!qobject_cast<QMenu*>(menu->parent()) && menu->menuAction()->associatedObjects().isEmpty())
      addActions(texts, menu, menu->actions());
  return texts;
}

// Without an `allowed` function every text with a Chinese character is reported. The function is
// tested before it is called, because calling an empty `std::function` throws.
QStringList chineseTexts(const QList<ShownText>& texts, const std::function<bool(const ShownText&)>& allowed) {
  QStringList found;
  for (const ShownText& text : texts)
    if (holdsChinese(text.text) && !(allowed && allowed(text))) found << text.where + QStringLiteral(": ") + text.text;
  return found;
}

namespace {

// Width of the widest line in the widget's own font. With `TextShowMnemonic` the mark of an
// accelerator takes no room: "&File" is as wide as "File".
int textWidth(const QWidget* widget, const QString& text) {
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    width = std::max(width, widget->fontMetrics().size(Qt::TextShowMnemonic, line).width());
  return width;
}

// The part of a captioned control that its caption takes: from its left edge to the end
// of what it needs.
QRect captionArea(const QWidget* widget) {
  // A label stretched to 300 pixels whose hint is 80 yields an area 80 wide at full height, so a
  // control lying over its blank part is no overlap. The result is in the parent's coordinates,
  // like `geometry()`.
  return {widget->geometry().topLeft(), QSize(std::min(widget->width(), widget->sizeHint().width()), widget->height())};
}

// Word-wrapped labels are left out because their size hint says little about the width they were
// given; `cutTexts` lets them into `checkCaptioned` by a condition of its own.
bool isCaptioned(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return !label->text().isEmpty() && !label->wordWrap();
  return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

void checkCaptioned(QStringList& cut, QWidget* widget) {
  const QString where = nameOf(widget);
  const auto* wrapping = qobject_cast<QLabel*>(widget);
  // From here on `wrapping` doubles as a flag: it is non-null only for a label that wraps its
  // words.
  if (wrapping && !wrapping->wordWrap()) wrapping = nullptr;
  // A wrapped label can be narrow without loss as long as it is tall enough for the lines that its
  // present width makes.
  if (wrapping && wrapping->heightForWidth(wrapping->width()) > wrapping->height())
    cut << where + QStringLiteral(": its lines need %1 pixels, it has %2 (%3)")
                       .arg(wrapping->heightForWidth(wrapping->width()))
                       .arg(wrapping->height())
                       .arg(wrapping->text());
  // Width must be met exactly, while height may fall short by two pixels: a hint of 20 passes at
  // 18 and is reported at 17.
  const QSize needed = widget->sizeHint();
  if (!wrapping && (needed.width() > widget->width() || needed.height() > widget->height() + 2))
    cut << where + QStringLiteral(": needs %1×%2, has %3×%4")
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(widget->width())
                       .arg(widget->height());
  // Its caption stays inside its parent, and clear of the controls beside it.
  QWidget* parent = widget->parentWidget();
  // Wrapped lines may fill the whole width, so all of the label's geometry counts as its caption.
  const QRect area = wrapping ? widget->geometry() : captionArea(widget);
  if (!parent) return;
  // In a group box, clear of its frame.
  const QRect room = qobject_cast<QGroupBox*>(parent) ? parent->rect().adjusted(0, 0, -3, 0) : parent->rect();
  // Both rectangles are in the parent's coordinates. In a group box 200 pixels wide the last
  // allowed column is 196, in another parent of that width 199.
  if (!room.contains(area))
    cut << where + QStringLiteral(": runs out of %1 (%2 to %3 of %4)")
                       .arg(nameOf(parent))
                       .arg(area.left())
                       .arg(area.right())
                       .arg(parent->width());
  // Only siblings are compared, since their geometries share one coordinate system.
  for (QObject* child : parent->children()) {
    auto* other = qobject_cast<QWidget*>(child);
    // `children()` also holds layouts and other objects that are no widgets, and a child that is a
    // window has its position on the screen, not in this parent.
    if (!other || other == widget || !other->isVisible() || other->isWindow()) continue;
    // A captioned neighbour that starts further left is passed over below, because its own check
    // measures the pair from its caption area. Two captions with the same left edge are not told
    // apart that way and can be reported from both sides.
    const QRect overlap = area.intersected(other->geometry());
    // A pixel or two where frames meet is nothing a reader sees.
    if (overlap.width() > 2 && overlap.height() > 2 && !(isCaptioned(other) && other->x() < widget->x()))
      cut << where + QStringLiteral(": runs into %1 by %2 pixels").arg(nameOf(other)).arg(overlap.width());
  }
}

void checkButton(QStringList& cut, QAbstractButton* button) {
  // Check boxes and radio buttons are measured by `checkCaptioned`, whose size hint includes their
  // indicator.
  if (button->text().isEmpty() || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return;
  int available = button->width();
  if (auto* push = qobject_cast<QPushButton*>(button)) {
    QStyleOptionButton option;
    // `initFrom` fills in the rectangle, font metrics and state that the style works from, so it
    // has to come before the style is asked.
    option.initFrom(push);
    option.text = push->text();
    // The style takes off its frame and padding, so the room differs from one style to another.
    available = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
  } else if (qobject_cast<QToolButton*>(button)) {
    available = button->width() - 4;
  }
  // A caption that touches the frame reads as cut: two pixels clear of it on either side.
  int needed = textWidth(button, button->text()) + 4;
  // A 60 pixel caption with a 16 pixel icon needs 60 + 4 + 16 + 4 = 84. A tool button 88 wide has
  // exactly 84 and passes; one of 87 is reported.
  if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
  if (needed > available)
    cut << nameOf(button) +
               QStringLiteral(": \"%1\" needs %2 pixels, it has %3").arg(button->text()).arg(needed).arg(available);
}

void checkGroupBox(QStringList& cut, QGroupBox* group) {
  if (group->title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  // Two ways to be cut: the style puts the caption past the box's right edge, or it keeps it
  // inside by giving it less width than the text needs. The last column inside is `width() - 1`,
  // hence `>=`.
  if (caption.right() >= group->width() || textWidth(group, group->title()) > caption.width())
    cut << nameOf(group) + QStringLiteral(": its caption \"%1\" does not fit").arg(group->title());
}

// A box's placeholder shows while it is empty, in the room its text has.
void checkPlaceholder(QStringList& cut, const QLineEdit* box, const QWidget* named) {
  if (!box->text().isEmpty() || box->placeholderText().isEmpty()) return;
  QStyleOptionFrame option;
  option.initFrom(box);
  // A box without a frame loses no room to one, so the style must not be told of a line width.
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  // QLineEdit keeps two pixels clear on either side of its text.
  const int room = contents.marginsRemoved(box->textMargins()).width() - 4;
  // With contents 120 pixels wide and no text margins the room is 116, and a placeholder of
  // exactly 116 still fits.
  if (textWidth(box, box->placeholderText()) > room)
    cut << nameOf(named) + QStringLiteral(": its placeholder \"%1\" needs %2 pixels, it has %3")
                               .arg(box->placeholderText())
                               .arg(textWidth(box, box->placeholderText()))
                               .arg(room);
}

void checkComboBox(QStringList& cut, QComboBox* list) {
  // `cutTexts` skips widgets inside a drop-down list, so the inner line edit is checked from here
  // and reported under the list's name.
  if (list->isEditable() && list->lineEdit()) checkPlaceholder(cut, list->lineEdit(), list);
  // The text of an editable list is not judged, and an index of -1 means no item is chosen.
  if (list->isEditable() || list->currentIndex() < 0) return;
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.currentText = list->currentText();
  // The edit field is what remains beside the arrow and within the frame, so the full width of the
  // list would be too generous.
  const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
  if (textWidth(list, list->currentText()) > field.width())
    cut << nameOf(list) + QStringLiteral(": its item \"%1\" is cut").arg(list->currentText());
}

void checkTabBar(QStringList& cut, QTabBar* tabs) {
  // Ends as the right edge of the furthest tab, in the tab bar's coordinates. It is compared with
  // the bar's width and then, mapped to the tab control, with the left edge of a visible corner
  // widget, whose geometry is in the control's coordinates.
  int right = 0;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    const QRect rect = tabs->tabRect(tab);
    right = std::max(right, rect.right());
    // Eight pixels of the tab are kept for its edges: a tab 60 wide holds a text of up to 52.
    if (textWidth(tabs, tabs->tabText(tab)) > rect.width() - 8)
      cut << nameOf(tabs) + QStringLiteral(": the tab \"%1\" is cut").arg(tabs->tabText(tab));
  }
  if (right >= tabs->width()) cut << nameOf(tabs) + QStringLiteral(": its tabs do not all show");
  // The corner of a tab control begins where the tabs must end.
  if (auto* control = qobject_cast<QTabWidget*>(tabs->parentWidget()))
    if (QWidget* corner = control->cornerWidget(Qt::TopRightCorner); corner && corner->isVisible())
      if (tabs->mapTo(control, QPoint(right, 0)).x() >= corner->geometry().left())
        cut << nameOf(tabs) + QStringLiteral(": its tabs run under %1 (they end at %2, it begins at %3)")
                                  .arg(nameOf(corner))
                                  .arg(tabs->mapTo(control, QPoint(right, 0)).x())
                                  .arg(corner->geometry().left());
}

void checkHeader(QStringList& cut, QHeaderView* header) {
  if (header->orientation() != Qt::Horizontal || !header->isVisible() || !header->model()) return;
  // `section` is a logical index, which can differ from the position on screen once sections are
  // moved; that is why the test for the last one goes through `visualIndex`.
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    // The last section of a header that stretches it may end beyond the view.
    if (header->stretchLastSection() && header->visualIndex(section) == header->count() - 1) continue;
    // What the header itself asks for its section's text, as its style draws it.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, Qt::Horizontal).toString();
    option.textAlignment = header->defaultAlignment();
    // The empty size leaves it to the style to work out the width from the text and font metrics
    // in `option`.
    const int needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    if (needed > header->sectionSize(section))
      cut << nameOf(header->parent()) + QStringLiteral(": the column \"%1\" needs %2 pixels, it has %3")
                                            .arg(header->model()->headerData(section, Qt::Horizontal).toString())
                                            .arg(needed)
                                            .arg(header->sectionSize(section));
  }
}

void checkBar(QStringList& cut, QWidget* bar) {
  for (QAction* action : bar->actions()) {
    // Hidden actions have no place on the bar, and separators have no text.
    if (action->isSeparator() || !action->isVisible()) continue;
    QRect place;
    if (auto* menuBar = qobject_cast<QMenuBar*>(bar)) place = menuBar->actionGeometry(action);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
      QWidget* button = toolBar->widgetForAction(action);
      // A tool bar hides the buttons it has no room for while their actions stay visible, so a
      // visible action with a hidden button, or none, means it did not fit.
      if (!button || !button->isVisible()) {
        cut << nameOf(bar) + QStringLiteral(": \"%1\" is hidden for want of room").arg(action->text());
        continue;
      }
      // Relative to the bar, as is `actionGeometry`, so either can be held against `bar->rect()`.
      place = button->geometry();
    }
    if (!bar->rect().contains(place)) cut << nameOf(bar) + QStringLiteral(": \"%1\" does not fit").arg(action->text());
  }
}

}  // namespace

QStringList cutTexts(QWidget& window) {
  QStringList cut;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!widget->isVisibleTo(&window)) continue;
    // The list of a drop-down list and the parts of other controls are not laid out by us.
    if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractItemView*>(widget->parentWidget()) ||
        (widget->parentWidget() && widget->parentWidget()->inherits("QComboBoxPrivateContainer")))
      continue;
    // Wrapped labels need the second condition because `isCaptioned` refuses them. The checks
    // below do not exclude each other: a check box also reaches `checkButton`, which returns at
    // once.
    if (isCaptioned(widget) || (qobject_cast<QLabel*>(widget) && static_cast<QLabel*>(widget)->wordWrap()))
      checkCaptioned(cut, widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) checkButton(cut, button);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) checkGroupBox(cut, group);
    if (auto* list = qobject_cast<QComboBox*>(widget)) checkComboBox(cut, list);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) checkPlaceholder(cut, box, box);
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) checkTabBar(cut, tabs);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) checkHeader(cut, header);
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget)) checkBar(cut, widget);
  }
  return cut;
}

QStringList repeatedAccelerators(QWidget& window) {
  QStringList repeated;
  // Each call is one scope in which a key may be used once. The first caption keeps its key, so a
  // third use is reported against the first and not the second.
  const auto check = [&repeated](const QString& where, const QStringList& captions) {
    QHash<QString, QString> seen;
    for (const QString& caption : captions) {
      // "&File" gives "Alt+F". A caption without a mnemonic, or with only the escaped "&&", gives
      // an empty sequence and is skipped.
      const QString key = QKeySequence::mnemonic(caption).toString();
      if (key.isEmpty()) continue;
      if (seen.contains(key))
        repeated << where + QStringLiteral(": %1 in \"%2\" and \"%3\"").arg(key, seen.value(key), caption);
      else
        seen.insert(key, caption);
    }
  };
  const auto captionsOf = [](const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
      if (!action->isSeparator() && action->isVisible()) captions << action->text();
    return captions;
  };
  // Every menu is a scope of its own, so the same letter in two menus is no clash.
  for (const QMenu* menu : window.findChildren<QMenu*>()) check(nameOf(menu), captionsOf(menu->actions()));
  // Alt and a letter reach the menu bar's menus and the window's controls alike.
  QStringList captions;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Controls on a hidden page are left out and cannot clash with those in view. Menus have been
    // checked above.
    if (!widget->isVisibleTo(&window) || qobject_cast<QMenu*>(widget)) continue;
    if (const auto* bar = qobject_cast<QMenuBar*>(widget)) captions << captionsOf(bar->actions());
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) captions << button->text();
    // A label's mnemonic moves the focus to its buddy; without one it leads nowhere.
    if (const auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) captions << label->text();
    if (const auto* group = qobject_cast<QGroupBox*>(widget); group && group->isCheckable()) captions << group->title();
  }
  check(nameOf(&window), captions);
  return repeated;
}

}  // namespace lumo::test

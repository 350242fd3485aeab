// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gbk_byte_limit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <algorithm>

#include "text/encoded_length.h"
#include "ui/qt_text.h"

namespace lumo {

namespace {

// Measures text by its encoded size and trims edits to a byte limit, in one way for a line edit
// and in another for a multi-line box. The validator sees the text after an edit, so it compares
// it with previous_ to find what was inserted and shortens only that. MultiLineEditBox steps in
// before the edit instead: its handlers for keys, input methods and pastes ask room() first, then
// pass on the original event, a shortened insertion or nothing.
std::size_t encodedBytes(const QString& text, const std::string& codePage) {
  return encodedLength(toUtf8(text), codePage);
}

}  // namespace

GbkByteLimitValidator::GbkByteLimitValidator(std::size_t limit, Input input, QLineEdit* box, std::string codePage)
    : QValidator(box), limit_(limit), input_(input), codePage_(std::move(codePage)), box_(box), previous_(box->text()) {
  // QLineEdit validates an edit before it raises textChanged, so while validate() runs previous_
  // still holds the older text.
  connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
}

QValidator::State GbkByteLimitValidator::validate(QString& text, int& position) const {
  // An empty text passes, so a number box can be cleared.
  if (input_ == Input::digits &&
      !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return Invalid;
  if (encodedBytes(text, codePage_) <= limit_) return Acceptable;
  // A text the program sets comes with no undo step: it is shown whole, as it is.
  if (!box_->isUndoAvailable()) return Invalid;
  // An edit replaces a stretch of the text before it by what was inserted, which ends at the
  // cursor: after the cursor the text is as it was, and before the stretch too.
  const qsizetype after = text.size() - position;
  if (position < 0 || after < 0 || after > previous_.size() || text.right(after) != previous_.right(after))
    return Invalid;
  // With limit 10, pasting XYZ after abcd in abcdefgh gives position 7 and `after` 4: replacedEnd
  // and start are 4, the kept text uses 8 bytes, and XY goes in with the cursor at 6.
  const qsizetype replacedEnd = previous_.size() - after;
  qsizetype start = 0;
  while (start < position && start < replacedEnd && text[start] == previous_[start]) ++start;
  // Two different characters can share their high surrogate; stepping back keeps the pair whole in
  // the inserted part.
  if (start > 0 && text[start - 1].isHighSurrogate()) --start;
  const QString kept = text.left(start) + text.right(after);
  const std::size_t used = encodedBytes(kept, codePage_);
  // When start equals position nothing was inserted, so there is nothing to cut.
  if (used >= limit_ || start == position) return Invalid;
  const QString inserted =
      toQString(cutToEncodedBytes(toUtf8(text.mid(start, position - start)), limit_ - used, codePage_));
  // Happens when, say, one byte is left for a two-byte character.
  if (inserted.isEmpty()) return Invalid;
  text = text.left(start) + inserted + text.right(after);
  position = static_cast<int>(start + inserted.size());
  return Acceptable;
}

MultiLineEditBox::MultiLineEditBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Selected bytes count as free: with limit 10 and 9 bytes of which 4 are selected, 5 are left.
// std::min and the last test keep the unsigned subtractions from wrapping, so a text set longer
// than the limit leaves 0.
std::size_t MultiLineEditBox::room() const {
  const std::size_t whole = encodedBytes(toPlainText(), codePage_);
  const std::size_t selected = encodedBytes(textCursor().selectedText(), codePage_);
  const std::size_t used = whole - std::min(whole, selected);
  return limit_ > used ? limit_ - used : 0;
}

void MultiLineEditBox::keyPressEvent(QKeyEvent* event) {
  if (limit_ > 0) {
    QString typed;
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
      typed = QStringLiteral("\n");
    else if (!event->text().isEmpty() && event->text().front().isPrint() &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
      typed = event->text();
    // `typed` stays empty for Backspace, the arrows and Ctrl shortcuts, so these still work in a
    // full box.
    if (!typed.isEmpty() && encodedBytes(typed, codePage_) > room()) {
      event->accept();
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MultiLineEditBox::inputMethodEvent(QInputMethodEvent* event) {
  if (limit_ > 0 && !event->commitString().isEmpty()) {
    const std::string committed = toUtf8(event->commitString());
    const std::size_t left = room();
    if (encodedLength(committed, codePage_) > left) {
      // A new event carries the shortened commit; the preedit text and replacement range are
      // passed on so that a running composition continues.
      QInputMethodEvent cut(event->preeditString(), event->attributes());
      cut.setCommitString(toQString(cutToEncodedBytes(committed, left, codePage_)), event->replacementStart(),
                          event->replacementLength());
      QPlainTextEdit::inputMethodEvent(&cut);
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineEditBox::insertFromMimeData(const QMimeData* source) {
  if (limit_ > 0 && source->hasText()) {
    const std::string pasted = toUtf8(source->text());
    const std::size_t left = room();
    if (encodedLength(pasted, codePage_) > left) {
      // insertPlainText replaces the selection, whose bytes room() counted as free.
      insertPlainText(toQString(cutToEncodedBytes(pasted, left, codePage_)));
      return;
    }
  }
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace lumo

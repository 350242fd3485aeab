// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <cstddef>
#include <string>

namespace lumo {

// Typing limits counted in bytes of a text's form in a legacy code page (GBK unless told:
// a double-byte character counts 2), the way the tag formats count them. They hold back what
// the user types or pastes; a text the program sets may be longer and is shown whole.

// For a one-line edit box `box`: what the user types or pastes beyond `limit` bytes is cut
// from the end of what was inserted, never inside a character, so that a long paste keeps
// its first characters, as many as there is room for; a key that finds no room is refused.
// In a whole-number box an edit that leaves anything but the digits 0-9 is refused.
class GbkByteLimitValidator final : public QValidator {
  Q_OBJECT

 public:
  enum class Input { anyText, digits };
  GbkByteLimitValidator(std::size_t limit, Input input, QLineEdit* box, std::string codePage = "GBK");

  State validate(QString& text, int& position) const override;

 private:
  std::size_t limit_;
  Input input_;
  std::string codePage_;
  const QLineEdit* box_;
  QString previous_;  // the box's text before the edit being validated
};

// A multi-line edit box with an optional byte limit (0: none). Typing that would pass the
// limit is refused; a paste or an input-method text is cut to the room that is left,
// never inside a character. Tab moves the focus on, as in the window's other boxes.
class MultiLineEditBox final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit MultiLineEditBox(QWidget* parent);

  void setByteLimit(std::size_t limit, std::string codePage = "GBK") {
    limit_ = limit;
    codePage_ = std::move(codePage);
  }
  std::size_t byteLimit() const { return limit_; }

  QString text() const { return toPlainText(); }
  // Always raises textChanged, also when the text stays the same.
  void setText(const QString& text) { setPlainText(text); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Bytes left for an insertion that replaces the selected text.
  std::size_t room() const;

  std::size_t limit_ = 0;
  std::string codePage_ = "GBK";
};

}  // namespace lumo

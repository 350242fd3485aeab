// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace lumo {

// Shows the spaces at the two ends of a cell's text as "␣" (U+2423), so that a text such as
// " and " can be read as it was typed; the cell's text, and its editor, keep the spaces.
class EdgeSpaceDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace lumo

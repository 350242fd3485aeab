// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/design_look.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace lumo {

namespace {

// Where a caption begins, from the box's left edge, and the room it keeps clear of the
// line on either side.
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;
// What a layout inside a box keeps clear of its frame.
constexpr int contentsMargin = 6;

// A group box the way DesignStyle draws it; checkable ones are left to the style beneath.
const QStyleOptionGroupBox* designGroupBox(const QStyleOptionComplex* option) {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (!box || (box->subControls & QStyle::SC_GroupBoxCheckBox)) return nullptr;
  return box;
}

// The frame's top line lies in the middle of a line of text, caption or not.
int frameTop(const QStyleOptionGroupBox& box) { return box.fontMetrics.height() / 2; }

}  // namespace

DesignStyle::DesignStyle(QStyle* base) : QProxyStyle(base) {}

QRect DesignStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                  const QWidget* widget) const {
  const QStyleOptionGroupBox* box = control == CC_GroupBox ? designGroupBox(option) : nullptr;
  if (!box) return QProxyStyle::subControlRect(control, option, subControl, widget);
  const QRect& whole = box->rect;
  const int captionHeight = box->text.isEmpty() ? 0 : box->fontMetrics.height();
  switch (subControl) {
    case SC_GroupBoxFrame: return whole.adjusted(0, frameTop(*box), 0, 0);
    case SC_GroupBoxLabel: {
      if (box->text.isEmpty()) return {};
      const QSize caption(box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * captionPadding,
                          captionHeight);
      return alignedRect(box->direction, box->textAlignment & Qt::AlignHorizontal_Mask, caption,
                         whole.adjusted(captionIndent, 0, -captionIndent, 0));
    }
    case SC_GroupBoxContents: {
      const int top = std::max(captionHeight, frameTop(*box)) + contentsMargin / 2;
      return whole.adjusted(contentsMargin, top, -contentsMargin, -contentsMargin);
    }
    default: return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

void DesignStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const {
  const QStyleOptionGroupBox* box = control == CC_GroupBox ? designGroupBox(option) : nullptr;
  if (!box) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  if (box->subControls & SC_GroupBoxFrame) {
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->save();
    // The line stops on either side of the caption.
    painter->setClipRegion(QRegion(box->rect) - QRegion(caption));
    if (box->features & QStyleOptionFrame::Flat) {
      qDrawShadeLine(painter, frame.left(), frame.top(), frame.right(), frame.top(), box->palette, true, 1, 0);
    } else {
      qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    }
    painter->restore();
  }
  if ((box->subControls & SC_GroupBoxLabel) && !caption.isEmpty()) {
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!styleHint(SH_UnderlineShortcut, box, widget)) flags |= Qt::TextHideMnemonic;
    // The caption takes the box's text colour, which a window may set to grey it out.
    drawItemText(painter, caption, flags, box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
  }
}

void useDesignLook() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  QApplication::setFont(font);
  // The style the application runs under (the platform's, or the one asked for with
  // -style), wrapped.
  QApplication::setStyle(new DesignStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace lumo

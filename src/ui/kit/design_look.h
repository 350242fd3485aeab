// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace lumo {

// The look the designs were drawn for, where the style we run under differs in a way the
// designs rely on. A group box there has its frame fill the box's rectangle, with the top
// line half a text line down and the caption set into that line; the controls designed
// inside the box then sit inside its frame. Our styles put the caption above the frame
// instead, and the frame line then runs through the designed controls. Everything else
// is drawn by the style underneath.
class DesignStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  // Wraps `base` (nullptr: the platform's default style), which it then owns.
  explicit DesignStyle(QStyle* base = nullptr);

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// Sets the designs' 12-pixel text (fontconfig supplies a CJK face for the Chinese
// captions) and wraps the application's style in DesignStyle. Once, before the first
// window is built.
void useDesignLook();

}  // namespace lumo

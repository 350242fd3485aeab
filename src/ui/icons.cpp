// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace lumo {

namespace {

// Paints small pictures with QPainter and hands them out as pixmaps or icons. The draw functions
// hold only shapes, in coordinates of a 16 by 15 canvas; drawImage supplies the canvas and the
// painter, so a new picture needs just one more function to pass to it. Later shapes cover earlier
// ones, so the order of calls inside a draw function matters. Status and folder images are painted
// once and kept, while the icons are painted at each call.
constexpr int imageWidth = 16;
constexpr int imageHeight = 15;

template <typename Draw>
QPixmap drawImage(Draw draw) {
  QPixmap pixmap(imageWidth, imageHeight);
  // A new pixmap has undefined contents, so it has to be cleared before anything is painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

void drawFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  QPainterPath path;
  // Coordinates ending in .5 centre a one-pixel pen on a pixel, which keeps straight edges sharp
  // under antialiasing.
  path.moveTo(1.5, 3.5);
  path.lineTo(6.5, 3.5);
  path.lineTo(8.0, 5.0);
  path.lineTo(14.5, 5.0);
  path.lineTo(14.5, 13.5);
  path.lineTo(1.5, 13.5);
  path.closeSubpath();
  p.drawPath(path);
  // The lighter front shares the left, right and bottom edges of the path, leaving the tab and a
  // strip of the back visible above it.
  p.setBrush(QColor(250, 220, 120));
  p.drawRect(QRectF(1.5, 6.5, 13.0, 7.0));
}

void drawPage(QPainter& p, QRectF rect) {
  p.setPen(QPen(QColor(90, 90, 110), 1));
  p.setBrush(Qt::white);
  p.drawRect(rect);
  p.setPen(QPen(QColor(150, 160, 190), 1));
  // For the first page of drawFiles, with top 0.5 and bottom 11.5, the lines fall at 3.5, 6 and
  // 8.5; the next, at 11, would be too near the edge.
  for (qreal y = rect.top() + 3; y < rect.bottom() - 1; y += 2.5)
    p.drawLine(QPointF(rect.left() + 2, y), QPointF(rect.right() - 2, y));
}

void drawFiles(QPainter& p) {
  drawPage(p, QRectF(1.5, 0.5, 9, 11));
  drawPage(p, QRectF(5.5, 3.5, 9, 11));
}

void drawUndo(QPainter& p) {
  p.setPen(QPen(QColor(30, 90, 180), 2, Qt::SolidLine, Qt::RoundCap));
  // With a brush set, drawPath would fill the open arc as if it were closed.
  p.setBrush(Qt::NoBrush);
  QPainterPath arc;
  arc.moveTo(4, 6);
  arc.cubicTo(8, 2, 15, 4, 13, 10);
  arc.lineTo(9, 13);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 90, 180));
  // Painted after the arc so that the head covers the arc's start at (4, 6).
  const std::array<QPointF, 3> head{QPointF(1, 6), QPointF(6, 2), QPointF(7, 9)};
  p.drawPolygon(head.data(), static_cast<int>(head.size()));
}

void drawPreview(QPainter& p) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(1, 3.5, 14, 8));
  p.setBrush(QColor(40, 120, 200));
  p.drawEllipse(QRectF(5, 4.5, 6, 6));
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(7, 6.5, 2, 2));
}

void drawRename(QPainter& p) {
  drawPage(p, QRectF(1.5, 1.5, 9, 12));
  p.setPen(QPen(QColor(200, 60, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 12), QPointF(14, 4));
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawLine(QPointF(6, 13.5), QPointF(7, 12));
}

void drawWeb(QPainter& p) {
  p.setPen(QPen(QColor(20, 100, 60), 1));
  p.setBrush(QColor(120, 200, 230));
  const QRectF globe(1.5, 1, 13, 13);
  p.drawEllipse(globe);
  // A filled second ellipse would hide the middle of the globe.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(5, 1, 6, 13));
  p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
}

// A gear: a toothed wheel around a hole.
void drawSettings(QPainter& p) {
  const QPointF centre(8, 7.5);
  constexpr int teeth = 8;
  QPainterPath wheel;
  // Sixteen corners, 22.5 degrees apart, alternate between radius 7 and 5.2: corner 0 lies at (15,
  // 7.5), corner 1 near (12.8, 9.5).
  for (int tooth = 0; tooth < 2 * teeth; ++tooth) {
    const qreal angle = tooth * std::numbers::pi / teeth;
    const qreal radius = tooth % 2 == 0 ? 7.0 : 5.2;
    const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (tooth == 0)
      wheel.moveTo(at);
    else
      wheel.lineTo(at);
  }
  wheel.closeSubpath();
  wheel.addEllipse(centre, 2.2, 2.2);
  // The small ellipse lies inside the wheel, so its area is enclosed twice; the odd-even rule
  // leaves it unpainted whichever way the outlines run.
  wheel.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(QColor(60, 70, 90), 1));
  p.setBrush(QColor(150, 165, 190));
  p.drawPath(wheel);
}

void drawTick(QPainter& p) {
  p.setPen(QPen(QColor(20, 150, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const std::array<QPointF, 3> tick{QPointF(3, 8), QPointF(6.5, 11.5), QPointF(13, 3.5)};
  p.drawPolyline(tick.data(), static_cast<int>(tick.size()));
}

void drawCross(QPainter& p) {
  p.setPen(QPen(QColor(210, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 3.5), QPointF(12, 11.5));
  p.drawLine(QPointF(12, 3.5), QPointF(4, 11.5));
}

}  // namespace

QPixmap statusImage(StatusIcon icon) {
  // A QPixmap needs the application object to exist, so these are painted at the first call and
  // not at program start; later calls share the same pixels.
  static const QPixmap tick = drawImage(drawTick);
  static const QPixmap cross = drawImage(drawCross);
  switch (icon) {
    case StatusIcon::Success: return tick;
    case StatusIcon::Failure: return cross;
    case StatusIcon::None: break;
  }
  return {};
}

QPixmap folderImage() {
  static const QPixmap folder = drawImage(drawFolder);
  return folder;
}

QIcon settingsIcon() { return QIcon(drawImage(drawSettings)); }

// An index outside 0 to 5 gives a null icon, not an error.
QIcon toolbarIcon(int imageIndex) {
  switch (imageIndex) {
    case 0: return QIcon(drawImage(drawFolder));
    case 1: return QIcon(drawImage(drawFiles));
    case 2: return QIcon(drawImage(drawUndo));
    case 3: return QIcon(drawImage(drawPreview));
    case 4: return QIcon(drawImage(drawRename));
    case 5: return QIcon(drawImage(drawWeb));
    default: return {};
  }
}

}  // namespace lumo

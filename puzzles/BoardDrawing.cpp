#include "BoardDrawing.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace talvo::drawing {

// A point size is the device's, and the painter's transform scales it once more.
QFont FontOf(const QPainter& p, double units, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
  font.setPointSizeF(units * 72.0 / dpi);
  font.setBold(bold);
  return font;
}

void CentredText(QPainter& p, const QRectF& box, const QString& text) {
  const double width = QFontMetricsF(p.font(), p.device()).horizontalAdvance(text);
  const double room = box.width() * 0.92;
  if (width <= room || width <= 0) {
    p.drawText(box, Qt::AlignCenter, text);
    return;
  }
  const double squeeze = room / width;
  p.save();
  p.translate(box.center().x(), 0);
  p.scale(squeeze, 1.0);
  p.drawText(QRectF(-box.width() / (2 * squeeze), box.top(), box.width() / squeeze, box.height()),
             Qt::AlignCenter, text);
  p.restore();
}

void Line(QPainter& p, double x1, double y1, double x2, double y2, double width,
          const QColor& colour) {
  QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(pen);
  p.drawLine(QLineF(x1, y1, x2, y2));
}

char SolutionAt(const std::vector<std::string>* solution, int row, int column) {
  if (!solution || row > static_cast<int>(solution->size())) return 0;
  const std::string& line = (*solution)[row - 1];
  return column <= static_cast<int>(line.size()) ? line[column - 1] : 0;
}

void CursorFrame(QPainter& p, const QRectF& box, bool screenColours) {
  const double t = std::max(0.8, box.width() * 0.08);
  p.setPen(QPen(screenColours ? QColor(255, 0, 255) : QColor(Qt::black), t, Qt::SolidLine,
                Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(1.5 * t, 1.5 * t, -1.5 * t, -1.5 * t));
}

void Frame(QPainter& p, const QRectF& rect, double width) {
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect);
}

double FitCell(const BoardDrawing& drawing, QSizeF room) {
  auto fits = [&](double cell) {
    const QSizeF size = drawing.SizeAt(cell);
    return size.width() <= room.width() && size.height() <= room.height();
  };
  double high = drawing.LargestCell();
  if (fits(high)) return high;
  double low = 0.05;
  if (!fits(low)) return 0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace talvo::drawing

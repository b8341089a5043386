#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

QPixmap ProgramPicture(int side) {
  QPixmap pm(side, side);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const int n = 3;
  const qreal cell = side / qreal(n);
  const QColor colours[] = {QColor(220, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220),
                            QColor(240, 200, 30)};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      QRectF rc(c * cell, r * cell, cell, cell);
      p.fillRect(rc.adjusted(1, 1, -1, -1),
                 (r + c) % 2 ? QColor(Qt::white) : colours[(r * n + c) % 4]);
    }
  p.setPen(QPen(Qt::black, qMax(1, side / 32)));
  p.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
  QFont f(QStringLiteral("Courier New"));
  f.setBold(true);
  f.setPixelSize(qMax(6, int(cell * 0.7)));
  p.setFont(f);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if ((r + c) % 2)
        p.drawText(QRectF(c * cell, r * cell, cell, cell), Qt::AlignCenter,
                   QString::number((r * n + c) % 9 + 1));
  return pm;
}

QPixmap SuccessPicture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  const qreal outer = qMin(size.width(), size.height()) * 0.46;
  const qreal inner = outer * 0.45;
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    qreal a = -M_PI / 2 + i * M_PI / 5;
    qreal r = i % 2 ? inner : outer;
    QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(160, 110, 0), 3));
  p.setBrush(QColor(250, 200, 40));
  p.drawPath(star);
  return pm;
}

#include "MdiLayout.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace talvo::mdi {

namespace {

// The last step along one axis at which a window of this length still ends inside the
// workspace; a longer window steps down to the middle.
int LastStep(int window, int area, int stepSize) {
  if (stepSize <= 0) return 0;
  if (window <= area) return (area - window) / stepSize;
  return std::max(0, area / 2 / stepSize);
}

// The i-th of n edges dividing `total` pixels into cells of at least `minimum`.
int Edge(int i, int n, int total, int minimum) {
  if (total / n >= minimum) return int(int64_t(i) * total / n);
  return i * minimum;
}

}  // namespace

Placement NextPlacement(int step, QSize window, QSize area, int stepSize) {
  const int last = std::min(LastStep(window.width(), area.width(), stepSize),
                            LastStep(window.height(), area.height(), stepSize));
  if (step < 0 || step > last) step = 0;
  return {QPoint(step * stepSize, step * stepSize), step};
}

QList<QRect> Cascade(const QList<QSize>& sizes, QSize area, int stepSize, QSize minimum) {
  QList<QRect> out;
  if (sizes.isEmpty()) return out;
  const int n = int(sizes.size());
  int lastFitting = 0;
  if (stepSize > 0)
    lastFitting = std::max(0, std::min((area.width() - minimum.width()) / stepSize,
                                       (area.height() - minimum.height()) / stepSize));
  const int lastStep = std::min(n - 1, lastFitting);
  const QSize bound(area.width() - lastStep * stepSize, area.height() - lastStep * stepSize);
  for (int i = 0; i < n; ++i) {
    const int offset = (i % (lastFitting + 1)) * stepSize;
    out << QRect(QPoint(offset, offset), sizes[i].boundedTo(bound).expandedTo(minimum));
  }
  return out;
}

QList<QRect> Tile(int count, QSize area, QSize minimum) {
  QList<QRect> out;
  if (count <= 0) return out;
  const int columns = count <= 3 ? 1 : int(std::ceil(std::sqrt(double(count))));
  const int rows = (count + columns - 1) / columns;
  const int width = std::max(area.width(), 1);
  const int height = std::max(area.height(), 1);
  for (int r = 0; r < rows; ++r) {
    const int inRow = r == rows - 1 ? count - r * columns : columns;
    const int y0 = Edge(r, rows, height, minimum.height());
    const int y1 = Edge(r + 1, rows, height, minimum.height());
    for (int c = 0; c < inRow; ++c) {
      const int x0 = Edge(c, inRow, width, minimum.width());
      const int x1 = Edge(c + 1, inRow, width, minimum.width());
      out << QRect(x0, y0, x1 - x0, y1 - y0);
    }
  }
  return out;
}

}  // namespace talvo::mdi

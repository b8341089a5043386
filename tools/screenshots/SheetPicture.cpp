#include "SheetPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "UnConst.h"

using namespace talvo::automation;

namespace {

// The spreadsheet program's sizes on a 96 dpi screen with its default font (11 pt, a
// 7-pixel digit): a column of W characters is W digits and 5 pixels of padding wide, its
// right gridline included; a row height is in points.
constexpr double kDefaultWidth = 8.43;
constexpr double kDefaultHeight = 15;
constexpr double kDefaultFontSize = 11;
constexpr int kHeaderWidth = 32;
constexpr int kHeaderHeight = 20;
constexpr int kTabBar = 24;
const QColor kGridline(0xd4, 0xd4, 0xd4);
const QColor kHeaderFill(0xee, 0xee, 0xee);
const QColor kHeaderLine(0xb8, 0xb8, 0xb8);
const QString kFontFamily = QStringLiteral("Liberation Sans");

int ColumnPixels(double chars) {
  if (chars <= 0) return 0;
  return chars < 1 ? int(chars * 12 + 0.5) : int(chars * 7 + 0.5) + 5;
}

int RowPixels(double points) { return int(points * 96 / 72 + 0.5); }

QFont CellFont(double points) {
  QFont f(kFontFamily);
  f.setPixelSize(std::max(1, RowPixels(points > 0 ? points : kDefaultFontSize)));
  return f;
}

QColor Colour(int colorIndex, QColor automatic) {
  if (colorIndex == xlAutomatic || colorIndex == xlNone) return automatic;
  const uint32_t rgb = PaletteColour(colorIndex);
  return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

QString Text(const CellValue& v) {
  if (const double* d = std::get_if<double>(&v)) return QString::number(*d, 'g', 11);
  if (const std::string* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
  return {};
}

// How far a double line's two lines (the one before its gridline, the one after it) run on
// past one end: where a double line turns a corner its outer line runs on and its inner line
// stops short, so they meet the other's; against a double line running across they stop at
// its near line. `along` is the edge continuing it, `before` / `after` the crossing edges on
// either side.
struct Ends {
  int before = 0, after = 0;
};
Ends DoubleEnds(LineKind along, LineKind before, LineKind after) {
  const bool b = before == LineKind::Double, a = after == LineKind::Double;
  if (along == LineKind::Double) return {1, 1};
  if (b && a) return {-1, -1};
  if (b) return {-1, 1};
  if (a) return {1, -1};
  return {};
}

// One cell edge along the gridline from `from` to `to`: thin one pixel, medium two, thick
// three, double two lines with a white one between them.
void PaintEdge(QPainter& p, const Edge& e, QPoint from, QPoint to, bool horizontal,
               Ends start = {}, Ends end = {}) {
  const LineKind kind = e.Kind();
  if (kind == LineKind::None) return;
  QPen pen(Colour(e.colorIndex, Qt::black), 1, Qt::SolidLine, Qt::SquareCap);
  if (kind == LineKind::Dashed) pen.setStyle(Qt::DashLine);
  if (kind == LineKind::Dotted || kind == LineKind::Hair) pen.setStyle(Qt::DotLine);
  const QPoint step = horizontal ? QPoint(0, 1) : QPoint(1, 0);
  const QPoint grow = horizontal ? QPoint(1, 0) : QPoint(0, 1);
  auto line = [&](int offset, int before, int after) {
    p.drawLine(from + offset * step - before * grow, to + offset * step + after * grow);
  };
  if (kind == LineKind::Double) {
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap));
    line(0, 0, 0);
  }
  p.setPen(pen);
  switch (kind) {
    case LineKind::Medium: line(0, 0, 0); line(-1, 0, 0); break;
    case LineKind::Thick: line(-1, 1, 1); line(0, 1, 1); line(1, 1, 1); break;
    case LineKind::Double:
      line(-1, start.before, end.before);
      line(1, start.after, end.after);
      break;
    default: line(0, 0, 0); break;
  }
}

}  // namespace

QImage PaintSheet(const Sheet& sheet) {
  // What the sheet holds, and a spare row and column round it.
  int rows = 1, cols = 1;
  for (const auto& [at, cell] : sheet.CellMap()) {
    rows = std::max(rows, at.first);
    cols = std::max(cols, at.second);
  }
  rows += 1;
  cols += 1;
  auto cellAt = [&](int r, int c) -> const Cell* {
    const auto it = sheet.CellMap().find({r, c});
    return it == sheet.CellMap().end() ? nullptr : &it->second;
  };

  // xs[c] / ys[r]: where column c / row r ends (its right / bottom gridline is one before).
  std::vector<int> xs{kHeaderWidth}, ys{kHeaderHeight};
  const double width = sheet.DefaultColumnWidth().value_or(kDefaultWidth);
  const double height = sheet.DefaultRowHeight().value_or(kDefaultHeight);
  for (int c = 1; c <= cols; ++c)
    xs.push_back(xs.back() + ColumnPixels(sheet.ColumnWidth(c).value_or(width)));
  for (int r = 1; r <= rows; ++r)
    ys.push_back(ys.back() + RowPixels(sheet.RowHeight(r).value_or(height)));

  QImage image(xs.back() + 1, ys.back() + kTabBar, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);

  // Headers and gridlines.
  p.fillRect(0, 0, image.width(), kHeaderHeight, kHeaderFill);
  p.fillRect(0, 0, kHeaderWidth, ys.back(), kHeaderFill);
  p.setFont(CellFont(9));
  for (int c = 1; c <= cols; ++c) {
    p.setPen(kGridline);
    p.drawLine(xs[c] - 1, kHeaderHeight, xs[c] - 1, ys.back() - 1);
    p.setPen(kHeaderLine);
    p.drawLine(xs[c] - 1, 0, xs[c] - 1, kHeaderHeight - 1);
    p.setPen(Qt::black);
    p.drawText(QRect(xs[c - 1], 0, xs[c] - xs[c - 1] - 1, kHeaderHeight - 1), Qt::AlignCenter,
               ExcelColumnName(c));
  }
  for (int r = 1; r <= rows; ++r) {
    p.setPen(kGridline);
    p.drawLine(kHeaderWidth, ys[r] - 1, xs.back() - 1, ys[r] - 1);
    p.setPen(kHeaderLine);
    p.drawLine(0, ys[r] - 1, kHeaderWidth - 1, ys[r] - 1);
    p.setPen(Qt::black);
    p.drawText(QRect(0, ys[r - 1], kHeaderWidth - 1, ys[r] - ys[r - 1] - 1), Qt::AlignCenter,
               QString::number(r));
  }
  p.setPen(kHeaderLine);
  p.drawLine(kHeaderWidth - 1, 0, kHeaderWidth - 1, ys.back() - 1);
  p.drawLine(0, kHeaderHeight - 1, xs.back() - 1, kHeaderHeight - 1);

  // Fills, then values (a text runs on over empty cells to its right, as the program shows it).
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const Cell* cell = cellAt(r, c);
      const CellFormat& f = cell ? cell->format : sheet.DefaultFormat();
      if (f.pattern == xlSolid && f.fillColorIndex != xlNone)
        p.fillRect(xs[c - 1], ys[r - 1], xs[c] - xs[c - 1] - 1, ys[r] - ys[r - 1] - 1,
                   Colour(f.fillColorIndex, Qt::white));
    }
  for (const auto& [at, cell] : sheet.CellMap()) {
    const auto [r, c] = at;
    const QString text = Text(cell.value);
    if (text.trimmed().isEmpty()) continue;
    const bool number = std::holds_alternative<double>(cell.value);
    int align = Qt::AlignLeft;
    if (cell.format.horizontalAlignment == xlCenter) align = Qt::AlignHCenter;
    else if (cell.format.horizontalAlignment == xlRight ||
             (cell.format.horizontalAlignment == xlGeneral && number))
      align = Qt::AlignRight;
    int last = c;
    if (align == Qt::AlignLeft)
      while (last < cols && (!cellAt(r, last + 1) ||
                             std::holds_alternative<std::monostate>(cellAt(r, last + 1)->value)))
        ++last;
    const QRect box(xs[c - 1] + 2, ys[r - 1], xs[last] - xs[c - 1] - 5, ys[r] - ys[r - 1] - 2);
    p.setFont(CellFont(cell.format.fontSize));
    p.setPen(Qt::black);
    p.save();
    p.setClipRect(box.adjusted(-2, 0, 2, 0));
    p.drawText(box, align | Qt::AlignBottom, text);
    p.restore();
  }

  // Borders: each cell's line above and line on its left, the last row's and column's
  // closing lines from the cells beyond them. Double lines last: their white middle ends
  // the thin lines that meet them at their inner line.
  auto top = [&](int r, int c) { return sheet.TopEdge(r, c).Kind(); };
  auto left = [&](int r, int c) { return sheet.LeftEdge(r, c).Kind(); };
  for (const bool doubles : {false, true})
    for (int r = 1; r <= rows + 1; ++r)
      for (int c = 1; c <= cols + 1; ++c) {
        const int x = xs[c - 1] - 1, y = ys[r - 1] - 1;
        if (c <= cols && (top(r, c) == LineKind::Double) == doubles)
          PaintEdge(p, sheet.TopEdge(r, c), QPoint(x, y), QPoint(xs[c] - 1, y), true,
                    DoubleEnds(top(r, c - 1), left(r - 1, c), left(r, c)),
                    DoubleEnds(top(r, c + 1), left(r - 1, c + 1), left(r, c + 1)));
        if (r <= rows && (left(r, c) == LineKind::Double) == doubles)
          PaintEdge(p, sheet.LeftEdge(r, c), QPoint(x, y), QPoint(x, ys[r] - 1), false,
                    DoubleEnds(left(r - 1, c), top(r, c - 1), top(r, c)),
                    DoubleEnds(left(r + 1, c), top(r + 1, c - 1), top(r + 1, c)));
      }

  // The sheet's tab, named as the sheet.
  const int tabTop = ys.back();
  p.fillRect(0, tabTop, image.width(), kTabBar, kHeaderFill);
  p.setPen(kHeaderLine);
  p.drawLine(0, tabTop, image.width() - 1, tabTop);
  QFont tabFont = CellFont(9);
  tabFont.setBold(true);
  p.setFont(tabFont);
  const QString name = QString::fromStdString(sheet.Name());
  const QRect tab(kHeaderWidth, tabTop, QFontMetrics(tabFont).horizontalAdvance(name) + 24,
                  kTabBar - 4);
  p.fillRect(tab, Qt::white);
  p.drawRect(tab);
  p.setPen(Qt::black);
  p.drawText(tab, Qt::AlignCenter, name);
  return image;
}

#include "MapDrawing.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cstdlib>

#include "MapColours.h"

namespace talvo::fourcolour {

namespace {

using drawing::CentredText;
using drawing::FontOf;
using drawing::Frame;
using drawing::kLeastFontPoints;
using drawing::Line;

// A line of a pen two pixels wide, as the old canvas drew it: it covers the pixel before
// the line's coordinate and the one on it.
void ThickLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
  if (y1 == y2)
    p.fillRect(std::min(x1, x2) - 1, y1 - 1, std::abs(x2 - x1) + 2, 2, colour);
  else
    p.fillRect(x1 - 1, std::min(y1, y2) - 1, 2, std::abs(y2 - y1) + 2, colour);
}

// The given colours on paper: light tints, which a letter reads on.
QColor Tint(int colour) {
  switch (colour) {
    case 1: return QColor(255, 205, 205);
    case 2: return QColor(200, 240, 200);
    case 3: return QColor(205, 215, 255);
    case 4: return QColor(255, 245, 180);
    default: return Qt::white;
  }
}

}  // namespace

QColor MapDrawing::ColourOf(int code, bool colourMarks) {
  if (colourMarks) return SafeColour(code);
  switch (code) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 255, 0);
    case 3: return QColor(0, 0, 255);
    case 4: return QColor(255, 255, 0);
    default: return QColor(255, 255, 255);
  }
}

// ---------------------------------------------------------------------------------------------
// On paper: the walls where areas meet, faint cell lines, each coloured area's tint and its
// letter in the cell nearest to its middle.

MapDrawing::MapDrawing(const TNegySzinMap& map, const std::vector<std::string>* solution,
                       const drawing::BoardStyle& style, bool safeColours)
    : cols_(map.MapCols()), rows_(map.MapRows()), style_(style), safeColours_(safeColours) {
  std::vector<TAreaLabel> labels;
  for (int r = 1; r <= rows_; ++r)
    for (int c = 1; c <= cols_; ++c) {
      const TMapCell& cell = map.Cell(c, r);
      int area = 0;
      while (area < static_cast<int>(labels.size()) && !(labels[area] == cell.Area)) ++area;
      if (area == static_cast<int>(labels.size())) {
        labels.push_back(cell.Area);
        colours_.push_back(cell.Area.IsExactLetter() ? cell.Area.Chars[0] - 'A' + 1 : 0);
      }
      area_.push_back(area);
      const char ch = drawing::SolutionAt(solution, r, c);
      if (colours_[area] == 0 && ch >= '1' && ch <= '4') colours_[area] = ch - '0';
    }
  // Each area's letter stands in its cell nearest to the area's middle.
  const int areas = static_cast<int>(labels.size());
  std::vector<double> sumX(areas), sumY(areas), count(areas);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const int a = AreaAt(r, c);
      sumX[a] += c;
      sumY[a] += r;
      count[a] += 1;
    }
  letterCell_.assign(areas, -1);
  std::vector<double> best(areas, 1e18);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const int a = AreaAt(r, c);
      const double dx = c - sumX[a] / count[a];
      const double dy = r - sumY[a] / count[a];
      if (dx * dx + dy * dy < best[a]) {
        best[a] = dx * dx + dy * dy;
        letterCell_[a] = r * cols_ + c;
      }
    }
}

void MapDrawing::Draw(QPainter& p, QPointF at, double s) const {
  const double x0 = at.x();
  const double y0 = at.y();
  p.fillRect(QRectF(x0, y0, cols_ * s, rows_ * s), Qt::white);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const int colour = colours_[AreaAt(r, c)];
      if (colour == 0) continue;
      const QRectF box(x0 + c * s, y0 + r * s, s, s);
      p.fillRect(box, style_.screenColours ? ColourOf(colour, safeColours_) : Tint(colour));
      if (style_.screenColours && safeColours_ && SafePattern(colour) != Qt::NoBrush)
        p.fillRect(box, QBrush(SafeInk(colour), SafePattern(colour)));
    }
  // The cells, faintly, so that an area's size can be told.
  const double faint = std::max(0.2, s * 0.01);
  for (int c = 1; c < cols_; ++c)
    Line(p, x0 + c * s, y0, x0 + c * s, y0 + rows_ * s, faint, QColor(190, 190, 190));
  for (int r = 1; r < rows_; ++r)
    Line(p, x0, y0 + r * s, x0 + cols_ * s, y0 + r * s, faint, QColor(190, 190, 190));
  p.setFont(FontOf(p, std::max(kLeastFontPoints, 0.6 * s), true));
  for (std::size_t a = 0; a < letterCell_.size(); ++a) {
    const int colour = colours_[a];
    if (colour == 0 || letterCell_[a] < 0) continue;
    const int r = letterCell_[a] / cols_;
    const int c = letterCell_[a] % cols_;
    // On the safe palette's dark colours the letter is light, as the window has it.
    p.setPen(style_.screenColours && safeColours_ ? SafeInk(colour) : QColor(Qt::black));
    CentredText(p, QRectF(x0 + c * s, y0 + r * s, s, s), QString(QChar(kColourLetters[colour])));
  }
  const double wall = std::max(1.0, s * 0.08);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      if (c + 1 < cols_ && AreaAt(r, c) != AreaAt(r, c + 1))
        Line(p, x0 + (c + 1) * s, y0 + r * s, x0 + (c + 1) * s, y0 + (r + 1) * s, wall);
      if (r + 1 < rows_ && AreaAt(r, c) != AreaAt(r + 1, c))
        Line(p, x0 + c * s, y0 + (r + 1) * s, x0 + (c + 1) * s, y0 + (r + 1) * s, wall);
    }
  Frame(p, QRectF(x0, y0, cols_ * s, rows_ * s), wall * 1.3);
  if (style_.cursorRow >= 1 && style_.cursorRow <= rows_ && style_.cursorColumn >= 1 &&
      style_.cursorColumn <= cols_)
    drawing::CursorFrame(p, QRectF(x0 + (style_.cursorColumn - 1) * s, y0 + (style_.cursorRow - 1) * s, s, s),
                style_.screenColours);
}

// ---------------------------------------------------------------------------------------------
// In the window: whole pixels, cells of cellSize.

void MapDrawing::PaintPicture(QPainter& p, const QRect& part) const {
  // Every layer within `part` is painted as over the whole picture, so a part painted again
  // is that part of the whole.
  const Shown& s = shown_;
  const int cw = s.cellSize;
  // The cells whose fill or borders reach into the part.
  const int r0 = std::max(1, part.top() / cw), r1 = std::min(s.rows, part.bottom() / cw + 1);
  const int c0 = std::max(1, part.left() / cw), c1 = std::min(s.cols, part.right() / cw + 1);
  // A row's neighbouring cells of one colour are filled as one rectangle, and neighbouring
  // pieces of border as one line: an area is many cells of one colour.
  for (int r = r0; r <= r1; ++r) {
    const auto colour = [&](int c) { return s.grid[r][c].Colour; };
    ForEachRun(
        c0, c1, [&](int c) { return colour(c) != 0; },
        [&](int first, int c) { return colour(c) == colour(first); },
        [&](int first, int last) {
          p.fillRect((first - 1) * cw, (r - 1) * cw, (last - first + 1) * cw, cw,
                     ColourOf(colour(first), s.colourMarks));
        });
  }
  if (s.colourMarks) PaintColourMarks(p, part, r0, r1, c0, c1);
  // Thin borders between differing labels; a one-pixel line leaves out its end point.
  const auto differs = [&s](int r1, int c1, int r2, int c2) {
    return !(s.grid[r1][c1].Area == s.grid[r2][c2].Area);
  };
  for (int r = r0; r <= r1; ++r) {
    const auto below = [&](int c) { return differs(r, c, r + 1, c); };
    ForEachRun(c0, c1, below, [&](int, int c) { return below(c); }, [&](int first, int last) {
      p.fillRect((first - 1) * cw, r * cw, (last - first + 1) * cw, 1, Qt::black);
    });
  }
  for (int c = c0; c <= c1; ++c) {
    const auto right = [&](int r) { return differs(r, c, r, c + 1); };
    ForEachRun(r0, r1, right, [&](int, int r) { return right(r); }, [&](int first, int last) {
      p.fillRect(c * cw, (first - 1) * cw, 1, (last - first + 1) * cw, Qt::black);
    });
  }
  if (s.mistakes && !s.editMode) PaintClashes(p, r0, r1, c0, c1);
  // The frame, two pixels wide.
  const int right = s.width - 2, bottom = s.height - 2;
  ThickLine(p, 1, 1, right, 1, Qt::black);
  ThickLine(p, right, 1, right, bottom, Qt::black);
  ThickLine(p, right, bottom, 1, bottom, Qt::black);
  ThickLine(p, 1, bottom, 1, 1, Qt::black);
  if (s.editMode) PaintEditOverlay(p);
  // The frame ends a pixel short of the picture's right and bottom edges, where the last
  // cells, their borders and the walls would show past it: that pixel stays white.
  p.fillRect(right + 1, 0, s.width - right - 1, s.height, Qt::white);
  p.fillRect(0, bottom + 1, s.width, s.height - bottom - 1, Qt::white);
}

void MapDrawing::PaintColourMarks(QPainter& p, const QRect& part, int r0, int r1, int c0,
                                  int c1) const {
  const Shown& s = shown_;
  const int cw = s.cellSize;
  // A pattern for each colour, from the picture's corner, so a part painted again matches
  // the whole; and each cell's letter where a letter can be read.
  for (int r = r0; r <= r1; ++r)
    ForEachRun(
        c0, c1, [&](int c) { return s.grid[r][c].Colour != 0; },
        [&](int first, int c) { return s.grid[r][c].Colour == s.grid[r][first].Colour; },
        [&](int first, int last) {
          const int colour = s.grid[r][first].Colour;
          const Qt::BrushStyle style = SafePattern(colour);
          if (style != Qt::NoBrush)
            p.fillRect(QRect((first - 1) * cw, (r - 1) * cw, (last - first + 1) * cw, cw) & part,
                       QBrush(SafeInk(colour), style));
        });
  constexpr int kSmallestLetterCell = 12;
  if (cw < kSmallestLetterCell) return;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(std::max(6, cw * 11 / 20));
  p.setFont(font);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const int colour = s.grid[r][c].Colour;
      if (colour < 1 || colour > 4) continue;
      const QRect cell((c - 1) * cw, (r - 1) * cw, cw, cw);
      if (!cell.intersects(part)) continue;
      p.setPen(SafeInk(colour));
      p.drawText(cell, Qt::AlignCenter, QString(QChar(kColourLetters[colour])));
    }
}

void MapDrawing::PaintClashes(QPainter& p, int r0, int r1, int c0, int c1) const {
  const Shown& s = shown_;
  const int cw = s.cellSize;
  const QColor clash(220, 0, 0);
  const auto clashes = [&s](int ra, int ca, int rb, int cb) {
    const TMapCell& a = s.grid[ra][ca];
    const TMapCell& b = s.grid[rb][cb];
    return a.Colour != 0 && a.Colour == b.Colour && !(a.Area == b.Area);
  };
  // Three pixels across the border, on both of its sides.
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      if (r < s.rows && clashes(r, c, r + 1, c)) p.fillRect((c - 1) * cw, r * cw - 1, cw, 3, clash);
      if (c < s.cols && clashes(r, c, r, c + 1)) p.fillRect(c * cw - 1, (r - 1) * cw, 3, cw, clash);
    }
}

void MapDrawing::PaintEditOverlay(QPainter& p) const {
  const Shown& s = shown_;
  const int cw = s.cellSize;
  // The cell lines the walls are set on: grey enough to be seen on white and on the four
  // colours, and still told apart from the black walls. Filled, not stroked, so a line is
  // one whole logical pixel (at least one device pixel) at any pixel ratio.
  const QColor grid(128, 128, 128);
  for (int a = 1; a <= s.rows - 1; ++a) p.fillRect(3, a * cw, s.width - 4 - 3, 1, grid);
  for (int b = 1; b <= s.cols - 1; ++b) p.fillRect(b * cw, 3, 1, s.height - 4 - 3, grid);
  for (int r = 1; r <= s.rows; ++r) {
    for (int c = 1; c <= s.cols; ++c) {
      const TMapCell& cell = s.grid[r][c];
      if (cell.WallRight || s.grid[r][c + 1].WallLeft)
        ThickLine(p, c * cw, (r - 1) * cw, c * cw, r * cw, Qt::black);
      if (cell.WallBottom || s.grid[r + 1][c].WallTop)
        ThickLine(p, (c - 1) * cw, r * cw, c * cw, r * cw, Qt::black);
    }
  }
}

}  // namespace talvo::fourcolour

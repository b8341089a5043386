#include "MagicDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstring>

namespace talvo::magic {

namespace {
const QColor kEntryGreen(0, 192, 0);
const QColor kDiagonalGrey(224, 224, 224);
// The pencil marks: dark enough to read small, apart from both digits' colours.
const QColor kMarkColour(40, 60, 160);
const QColor kClashRed(220, 0, 0);
}  // namespace

MagicDrawing::MagicDrawing(MagicLines lines) : lines_(lines) { style_.screenColours = true; }

MagicDrawing::MagicDrawing(const MagicCore& core, MagicLines lines,
                           const std::vector<std::string>* solution, const drawing::BoardStyle& style)
    : lines_(lines), style_(style), n_(std::clamp(core.Size(), 0, kMaxSize)) {
  for (int r = 1; r <= n_; ++r)
    for (int c = 1; c <= n_; ++c) {
      const uint8_t v = core.Cell(r, c);
      if (IsGiven(v)) {
        cells_[r][c] = v;
        continue;
      }
      const char ch = drawing::SolutionAt(solution, r, c);
      if (ch >= '1' && ch <= '9') cells_[r][c] = static_cast<uint8_t>(ch - '0');
    }
}

std::unique_ptr<drawing::BoardDrawing> MakeMagicDrawing(const MagicCore& core, MagicLines lines,
                                                        const std::vector<std::string>* solution,
                                                        const drawing::BoardStyle& style) {
  if (core.Size() <= 0) return nullptr;
  return std::make_unique<MagicDrawing>(core, lines, solution, style);
}

// ---------------------------------------------------------------------------------------------
// On paper: the grid, the thick frame and region borders, the digits, given ones bold.

void MagicDrawing::Draw(QPainter& p, QPointF at, double s) const {
  const double x0 = at.x();
  const double y0 = at.y();
  const double side = n_ * s;
  p.fillRect(QRectF(x0, y0, side, side), Qt::white);
  for (int r = 1; r <= n_; ++r)
    for (int c = 1; c <= n_; ++c)
      if (OnDiagonal(r, c)) p.fillRect(QRectF(x0 + (c - 1) * s, y0 + (r - 1) * s, s, s), kDiagonalGrey);
  const QFont givenFont = drawing::FontOf(p, 0.6 * s, true);
  const QFont entryFont = drawing::FontOf(p, 0.6 * s, false);
  // Row by row, so the text reads in the board's order.
  for (int r = 1; r <= n_; ++r)
    for (int c = 1; c <= n_; ++c) {
      const uint8_t v = cells_[r][c];
      if (v == 0) continue;
      p.setFont(IsGiven(v) ? givenFont : entryFont);
      // The window's entries are green; paper tells them by their weight alone.
      p.setPen(!IsGiven(v) && style_.screenColours ? kEntryGreen : QColor(Qt::black));
      drawing::CentredText(p, QRectF(x0 + (c - 1) * s, y0 + (r - 1) * s, s, s),
                           QString::number(CellDigit(v)));
    }
  const double thin = std::max(0.3, s * 0.015);
  const double thick = std::max(1.0, s * 0.06);
  for (int i = 1; i < n_; ++i) {
    const bool region = lines_ == MagicLines::Regions && i % 3 == 0;
    drawing::Line(p, x0 + i * s, y0, x0 + i * s, y0 + side, region ? thick : thin);
    drawing::Line(p, x0, y0 + i * s, x0 + side, y0 + i * s, region ? thick : thin);
  }
  drawing::Frame(p, QRectF(x0, y0, side, side), thick);
  if (style_.cursorRow >= 1 && style_.cursorRow <= n_ && style_.cursorColumn >= 1 &&
      style_.cursorColumn <= n_)
    drawing::CursorFrame(
        p, QRectF(x0 + (style_.cursorColumn - 1) * s, y0 + (style_.cursorRow - 1) * s, s, s),
        style_.screenColours);
}

// ---------------------------------------------------------------------------------------------
// In the window: whole pixels, cell edges at i * w / n.

bool MagicDrawing::SetClashes(const bool (&clash)[kMaxSize + 1][kMaxSize + 1], bool any) {
  const bool changed = any != clashShown_ || std::memcmp(clash, clash_, sizeof clash_) != 0;
  std::memcpy(clash_, clash, sizeof clash_);
  clashShown_ = any;
  return changed;
}

int MagicDrawing::DigitPixelHeight(int h) const {
  return lines_ == MagicLines::Regions ? h / 15 : h * 2 / (std::max(1, n_) * 3);
}

bool MagicDrawing::LayOut(int w, int h, int dpi) {
  w_ = w;
  h_ = h;
  fontPointSize_ = DigitPixelHeight(h) * 72 / dpi;
  // Points back to pixels as the font is made: rounded, at the display's resolution.
  const int pixelHeight = (fontPointSize_ * dpi + 36) / 72;
  const bool changed = pixelHeight != digits_.pixelHeight;
  SetDigitFont(pixelHeight);
  return changed;
}

void MagicDrawing::SetDigitFont(int pixelHeight) {
  if (digits_.pixelHeight == pixelHeight) return;
  DigitFont& f = digits_;
  f.pixelHeight = pixelHeight;
  f.font = QFont(QStringLiteral("Courier New"));
  f.font.setBold(true);
  f.font.setPixelSize(qMax(1, pixelHeight));
  const QFontMetrics fm(f.font);
  f.ascent = fm.ascent();
  f.height = fm.height();
  f.zeroAdvance = fm.horizontalAdvance(QLatin1Char('0'));
  f.box[0] = f.reach[0] = QRect();
  for (int d = 1; d < kDigitSlots; ++d) {
    f.box[d] = QRect(0, 0, fm.horizontalAdvance(QString::number(d)), f.height);
    // The ink's box from the font is not exact to the pixel: a pixel more on every side.
    const QRect ink = fm.boundingRect(QChar(u'0' + d)).translated(0, f.ascent);
    f.reach[d] = f.box[d] | ink.adjusted(-1, -1, 1, 1);
  }
}

QRect MagicDrawing::CellRect(int row, int column) const {
  const int n = std::max(1, n_);
  const int x0 = (column - 1) * w_ / n, x1 = column * w_ / n;
  const int y0 = (row - 1) * h_ / n, y1 = row * h_ / n;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QPoint MagicDrawing::DigitPlace(int row, int column) const {
  const int cw = w_ / n_;
  const int ch = h_ / n_;
  return QPoint(cw * (column - 1) + (cw - digits_.zeroAdvance) / 2 + 1,
                ch * (row - 1) + (ch - digits_.height) / 2 + 1);
}

QColor MagicDrawing::CellBrush(int row, int column) const {
  return OnDiagonal(row, column) ? kDiagonalGrey : QColor(Qt::white);
}

void MagicDrawing::LineTo(QPainter& p, int x1, int y1, int x2, int y2) {
  // The pixels are set directly, as the old drawing set them: a 1-pixel line stops short of
  // its end point; a 2-pixel line covers the row (column) above (left of) the line and its
  // own, and its rounded ends reach one pixel past the start and include the end point, so
  // the frame's corners close.
  const QColor colour = p.pen().color();
  const bool wide = p.pen().width() >= 2;
  if (y1 == y2) {
    if (x1 == x2 && !wide) return;
    int from = x1 < x2 ? x1 : x2 + 1;
    int to = x1 < x2 ? x2 - 1 : x1;
    if (wide) {
      from = std::min(x1, x2) - 1;
      to = std::max(x1, x2);
    }
    p.fillRect(QRect(QPoint(from, wide ? y1 - 1 : y1), QPoint(to, y1)), colour);
  } else {
    int from = y1 < y2 ? y1 : y2 + 1;
    int to = y1 < y2 ? y2 - 1 : y1;
    if (wide) {
      from = std::min(y1, y2) - 1;
      to = std::max(y1, y2);
    }
    p.fillRect(QRect(QPoint(wide ? x1 - 1 : x1, from), QPoint(x1, to)), colour);
  }
}

void MagicDrawing::PaintPicture(QPainter& p, const QRegion& area, qreal dpr,
                                const std::function<void(QPainter&)>& heavierLines) const {
  const int w = w_;
  const int h = h_;
  const int n = n_;
  // The outlined white rectangle from (0, 0) to (w - 1, h - 1), right and bottom edges
  // excluded, on white. Filled rather than stroked, so the outline is a whole logical pixel
  // at any density; each pixel is filled once, as the board is large.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  if (w >= 3 && h >= 3) {
    p.fillRect(1, 1, w - 3, h - 3, Qt::white);
    p.fillRect(0, 0, w - 1, 1, Qt::black);
    p.fillRect(0, h - 2, w - 1, 1, Qt::black);
    p.fillRect(0, 1, 1, h - 3, Qt::black);
    p.fillRect(w - 2, 1, 1, h - 3, Qt::black);
    p.fillRect(w - 1, 0, 1, h, Qt::white);
    p.fillRect(0, h - 1, w - 1, 1, Qt::white);
  } else {
    p.fillRect(0, 0, w, h, Qt::white);
    p.fillRect(0, 0, w - 1, h - 1, Qt::black);
    p.fillRect(1, 1, w - 3, h - 3, Qt::white);
  }
  // The diagonals' cells, each without its right and bottom edges.
  if (lines_ == MagicLines::Diagonals) {
    auto fill = [&](int x1, int y1, int x2, int y2) {
      p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), kDiagonalGrey);
    };
    for (int b = 0; b < n; ++b) fill(b * w / n, b * h / n, (b + 1) * w / n, (b + 1) * h / n);
    for (int b = 0; b < n; ++b)
      fill(b * w / n, (n - 1 - b) * h / n, (b + 1) * w / n, (n - b) * h / n);
  }

  p.setFont(digits_.font);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const uint8_t v = cells_[r][c];
      if (v == 0) continue;
      if (area.intersects(digits_.reach[CellDigit(v)].translated(DigitPlace(r, c))))
        PaintDigit(p, r, c, v, dpr);
    }
  if (marksShown_) PaintPencilMarks(p, area);

  QPen thick(Qt::black, 2);
  p.setPen(thick);
  const int a = FrameInset();
  LineTo(p, a, a, w - 1 - a, a);
  LineTo(p, w - 1 - a, a, w - 1 - a, h - 1 - a);
  LineTo(p, w - 1 - a, h - 1 - a, a, h - 1 - a);
  LineTo(p, a, h - 1 - a, a, a);

  QPen thin(Qt::black, 1);
  p.setPen(thin);
  for (int i = 1; i < n; ++i) LineTo(p, i * w / n, 2, i * w / n, h - 3);
  for (int i = 1; i < n; ++i) LineTo(p, 2, i * h / n, w - 2, i * h / n);

  heavierLines(p);
  if (clashShown_) PaintClashes(p);
}

void MagicDrawing::PaintRegionLines(QPainter& p) const {
  if (lines_ != MagicLines::Regions) return;
  QPen pen(Qt::black, 2);
  p.setPen(pen);
  for (int i = 1; i <= 2; ++i) {
    LineTo(p, i * w_ / 3, 2, i * w_ / 3, h_ - 3);
    LineTo(p, 2, i * h_ / 3, w_ - 2, i * h_ / 3);
  }
}

void MagicDrawing::PaintClashes(QPainter& p) const {
  for (int r = 1; r <= n_; ++r)
    for (int c = 1; c <= n_; ++c) {
      if (!clash_[r][c]) continue;
      // A red ring inside the cell's lines, where the cursor's would be.
      const QRect cell = InsideCell(r, c);
      const int t = std::min(cell.width(), cell.height()) >= 12 ? 2 : 1;
      p.fillRect(QRect(cell.left(), cell.top(), cell.width(), t), kClashRed);
      p.fillRect(QRect(cell.left(), cell.bottom() - t + 1, cell.width(), t), kClashRed);
      p.fillRect(QRect(cell.left(), cell.top(), t, cell.height()), kClashRed);
      p.fillRect(QRect(cell.right() - t + 1, cell.top(), t, cell.height()), kClashRed);
    }
}

void MagicDrawing::PaintPencilMarks(QPainter& p, const QRegion& area) const {
  const int n = n_;
  if (n <= 0) return;
  // Three marks a line, each a third of the cell: the font as tall as a third allows, but
  // never under 6 pixels, where digits stop being digits.
  const int cw = w_ / n, ch = h_ / n;
  const int subW = std::max(1, (cw - 3) / 3), subH = std::max(1, (ch - 3) / 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(6, subH - 1));
  p.setFont(font);
  p.setPen(kMarkColour);
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const DigitSet m = marks_.At(r, c);
      if (m == 0) continue;
      const QRect cell = InsideCell(r, c);
      if (!area.intersects(cell)) continue;
      for (int d = 1; d <= n; ++d) {
        if (!(m & DigitBit(d))) continue;
        const QRect place(cell.left() + (d - 1) % 3 * subW, cell.top() + (d - 1) / 3 * subH,
                          subW, subH);
        p.drawText(place, Qt::AlignCenter, QString::number(d));
      }
    }
}

void MagicDrawing::PaintDigit(QPainter& p, int row, int column, uint8_t v, qreal dpr) const {
  const int d = CellDigit(v);
  const QPoint at = DigitPlace(row, column);
  const QRect box = digits_.box[d].translated(at);
  const QColor brush = CellBrush(row, column);
  const QColor pen = IsGiven(v) ? QColor(Qt::black) : kEntryGreen;
  // A digit whose ink stays inside its brush's box is the same picture wherever it stands:
  // made once, then copied. One that reaches past it is drawn over what lies around.
  if (digits_.reach[d] != digits_.box[d]) {
    p.fillRect(box, brush);
    p.setPen(pen);
    p.drawText(box.left(), box.top() + digits_.ascent, QString::number(d));
    return;
  }
  p.drawImage(box.topLeft(), DigitTile(d, IsGiven(v), brush, dpr));
}

void MagicDrawing::KeepTilesCurrent(qreal dpr) const {
  if (tiles_.dpr == dpr && tiles_.pixelHeight == digits_.pixelHeight) return;
  tiles_ = DigitTiles();
  tiles_.dpr = dpr;
  tiles_.pixelHeight = digits_.pixelHeight;
}

const QImage& MagicDrawing::DigitTile(int d, bool given, const QColor& brush, qreal dpr) const {
  KeepTilesCurrent(dpr);
  const int slot = brush == QColor(Qt::white) ? 0 : 1;
  QImage& tile = tiles_.tile[d][given ? 1 : 0][slot];
  QRgb& madeOver = tiles_.brush[d][given ? 1 : 0][slot];
  if (tile.isNull() || madeOver != brush.rgb()) {
    madeOver = brush.rgb();
    const QSize size = digits_.box[d].size();
    tile = QImage((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
    tile.setDevicePixelRatio(dpr);
    QPainter t(&tile);
    t.fillRect(QRect(QPoint(0, 0), size), brush);
    t.setFont(digits_.font);
    t.setPen(given ? QColor(Qt::black) : kEntryGreen);
    t.drawText(0, digits_.ascent, QString::number(d));
  }
  return tile;
}

const QImage* MagicDrawing::CellTile(int row, int column, const QColor& brush, qreal dpr) const {
  const uint8_t v = cells_[row][column];
  return v == 0 ? nullptr : &DigitTile(CellDigit(v), IsGiven(v), brush, dpr);
}

void MagicDrawing::PrepareDigitTiles(qreal dpr) const {
  KeepTilesCurrent(dpr);
  if (tiles_.preparedSize == n_) return;
  // Each digit a cell of this board can show, in both colours, over each brush of the
  // board: made when the picture is painted whole at a new size, so that the first picture
  // of a search, which shows the solver's digits, does not make them.
  const int n = n_;
  QColor brushes[2];
  int brushCount = 0;
  for (int r = 1; r <= n && brushCount < 2; ++r)
    for (int c = 1; c <= n && brushCount < 2; ++c) {
      const QColor brush = CellBrush(r, c);
      if (brushCount == 0 || brushes[0] != brush) brushes[brushCount++] = brush;
    }
  for (int d = 1; d <= n && d < kDigitSlots; ++d) {
    if (digits_.reach[d] != digits_.box[d]) continue;
    for (int b = 0; b < brushCount; ++b) {
      DigitTile(d, false, brushes[b], dpr);
      DigitTile(d, true, brushes[b], dpr);
    }
  }
  tiles_.preparedSize = n;
}

}  // namespace talvo::magic

#include "PelClrgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const QColor kWindow(255, 255, 255);
const QColor kBtnFace(240, 240, 240);
const QColor kBtnShadow(160, 160, 160);
const QColor kBtnHighlight(255, 255, 255);
const QColor kHighlight(0, 120, 215);
const QColor kHighlightText(255, 255, 255);
const QColor kWindowText(0, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kGray(128, 128, 128);
}  // namespace

TPelColorStringGrid::TPelColorStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent),
      color_(kWindow),
      fixedColor_(kBtnFace),
      brush_(Qt::white, Qt::SolidPattern) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  colW_.assign(colCount_, defColWidth_);
  rowH_.assign(rowCount_, defRowHeight_);
  cells_.resize(static_cast<std::size_t>(colCount_) * rowCount_);
  Relayout();
}

// ---------------------------------------------------------------- shape

void TPelColorStringGrid::SetColCount(int n) {
  n = std::max(n, 1);
  if (n == colCount_) return;
  ReshapeCells(n, rowCount_);
  colW_.resize(n, defColWidth_);
  colCount_ = n;
  fixedCols_ = std::min(fixedCols_, n - 1);
  curCol_ = std::clamp(curCol_, fixedCols_, n - 1);
  anchorCol_ = std::clamp(anchorCol_, fixedCols_, n - 1);
  leftCol_ = std::clamp(leftCol_, fixedCols_, n - 1);
  Relayout();
}

void TPelColorStringGrid::ReshapeCells(int cols, int rows) {
  std::vector<QString> cells(static_cast<std::size_t>(cols) * rows);
  for (int c = 0; c < std::min(cols, colCount_); ++c)
    for (int r = 0; r < std::min(rows, rowCount_); ++r)
      cells[static_cast<std::size_t>(c) * rows + r] = std::move(cells_[CellIndex(c, r)]);
  cells_.swap(cells);
}

void TPelColorStringGrid::SetRowCount(int n) {
  n = std::max(n, 1);
  if (n == rowCount_) return;
  ReshapeCells(colCount_, n);
  rowH_.resize(n, defRowHeight_);
  rowCount_ = n;
  fixedRows_ = std::min(fixedRows_, n - 1);
  curRow_ = std::clamp(curRow_, fixedRows_, n - 1);
  anchorRow_ = std::clamp(anchorRow_, fixedRows_, n - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, n - 1);
  Relayout();
}

void TPelColorStringGrid::SetFixedCols(int n) {
  n = std::clamp(n, 0, colCount_ - 1);
  fixedCols_ = n;
  curCol_ = anchorCol_ = leftCol_ = n;
  Relayout();
}

void TPelColorStringGrid::SetFixedRows(int n) {
  n = std::clamp(n, 0, rowCount_ - 1);
  fixedRows_ = n;
  curRow_ = anchorRow_ = topRow_ = n;
  Relayout();
}

void TPelColorStringGrid::SetDefaultColWidth(int w) {
  defColWidth_ = w;
  std::fill(colW_.begin(), colW_.end(), w);
  Relayout();
}

void TPelColorStringGrid::SetDefaultRowHeight(int h) {
  defRowHeight_ = h;
  std::fill(rowH_.begin(), rowH_.end(), h);
  Relayout();
}

void TPelColorStringGrid::SetColWidth(int col, int w) {
  if (col < 0 || col >= colCount_) return;
  colW_[col] = w;
  Relayout();
}

void TPelColorStringGrid::SetRowHeight(int row, int h) {
  if (row < 0 || row >= rowCount_) return;
  rowH_[row] = h;
  Relayout();
}

void TPelColorStringGrid::SetOptions(unsigned options) {
  options_ = options;
  if (!(options_ & goEditing)) editing_ = false;
  Relayout();
}

void TPelColorStringGrid::SetScrollBars(bool both) {
  const Qt::ScrollBarPolicy p = both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(p);
  setVerticalScrollBarPolicy(p);
  UpdateScrollBars();
}

void TPelColorStringGrid::SetScrollBarPolicies(Qt::ScrollBarPolicy horizontal,
                                               Qt::ScrollBarPolicy vertical) {
  if (horizontalScrollBarPolicy() == horizontal && verticalScrollBarPolicy() == vertical) return;
  setHorizontalScrollBarPolicy(horizontal);
  setVerticalScrollBarPolicy(vertical);
  UpdateScrollBars();
}

void TPelColorStringGrid::SetColor(const QColor& c) {
  color_ = c;
  viewport()->update();
}

void TPelColorStringGrid::SetFixedColor(const QColor& c) {
  fixedColor_ = c;
  viewport()->update();
}

QColor TPelColorStringGrid::LineColor() const { return color_ == kSilver ? kGray : kSilver; }

int TPelColorStringGrid::VLine() const { return (options_ & goVertLine) ? 1 : 0; }
int TPelColorStringGrid::HLine() const { return (options_ & goHorzLine) ? 1 : 0; }

void TPelColorStringGrid::Relayout() {
  colPos_.assign(colCount_ + 1, 0);
  for (int c = 0; c < colCount_; ++c) colPos_[c + 1] = colPos_[c] + colW_[c] + VLine();
  rowPos_.assign(rowCount_ + 1, 0);
  for (int r = 0; r < rowCount_; ++r) rowPos_[r + 1] = rowPos_[r] + rowH_[r] + HLine();
  UpdateScrollBars();
  viewport()->update();
}

// ---------------------------------------------------------------- text

const QString& TPelColorStringGrid::Cell(int col, int row) const {
  static const QString empty;
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return empty;
  return cells_[CellIndex(col, row)];
}

void TPelColorStringGrid::SetCell(int col, int row, const QString& text) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
  QString& cell = cells_[CellIndex(col, row)];
  if (cell == text) return;
  cell = text;
  InvalidateCell(col, row);
}

void TPelColorStringGrid::ClearCells() {
  editing_ = false;
  for (QString& s : cells_) s = QString();
  viewport()->update();
}

// ---------------------------------------------------------------- geometry

int TPelColorStringGrid::ColX(int col) const {
  if (col < fixedCols_) return colPos_[col];
  return colPos_[fixedCols_] + colPos_[col] - colPos_[leftCol_];
}

int TPelColorStringGrid::RowY(int row) const {
  if (row < fixedRows_) return rowPos_[row];
  return rowPos_[fixedRows_] + rowPos_[row] - rowPos_[topRow_];
}

QRect TPelColorStringGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  if (col >= fixedCols_ && col < leftCol_) return {};
  if (row >= fixedRows_ && row < topRow_) return {};
  const int x = ColX(col), y = RowY(row);
  if (x >= viewport()->width() || y >= viewport()->height()) return {};
  return QRect(x, y, colW_[col], rowH_[row]);
}

bool TPelColorStringGrid::MouseToCell(const QPoint& pos, int& col, int& row) const {
  col = row = -1;
  for (int c = 0; c < colCount_; ++c) {
    if (c >= fixedCols_ && c < leftCol_) continue;
    const int x = ColX(c);
    if (pos.x() >= x && pos.x() < x + colW_[c] + VLine()) {
      col = c;
      break;
    }
  }
  for (int r = 0; r < rowCount_; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    const int y = RowY(r);
    if (pos.y() >= y && pos.y() < y + rowH_[r] + HLine()) {
      row = r;
      break;
    }
  }
  return col >= 0 && row >= 0;
}

void TPelColorStringGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (!r.isEmpty()) viewport()->update(r.adjusted(0, 0, VLine(), HLine()));
}

void TPelColorStringGrid::InvalidateRect(const TGridRect& g) {
  // The bounding box of the rectangle's visible cells.
  const int l = std::max(g.Left, 0), t = std::max(g.Top, 0);
  const int rt = std::min(g.Right, colCount_ - 1), b = std::min(g.Bottom, rowCount_ - 1);
  if (l > rt || t > b) return;
  auto xOf = [this](int c) { return c >= fixedCols_ && c < leftCol_ ? colPos_[fixedCols_] : ColX(c); };
  auto yOf = [this](int r) { return r >= fixedRows_ && r < topRow_ ? rowPos_[fixedRows_] : RowY(r); };
  const int x0 = xOf(l), y0 = yOf(t);
  const int x1 = (rt >= fixedCols_ && rt < leftCol_) ? colPos_[fixedCols_] : ColX(rt) + colW_[rt] + VLine();
  const int y1 = (b >= fixedRows_ && b < topRow_) ? rowPos_[fixedRows_] : RowY(b) + rowH_[b] + HLine();
  const QRect box = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)) & viewport()->rect();
  if (!box.isEmpty()) viewport()->update(box);
}

void TPelColorStringGrid::InvalidateGrid() { viewport()->update(); }

// ---------------------------------------------------------------- selection

TGridRect TPelColorStringGrid::Selection() const {
  TGridRect r;
  r.Left = std::min(anchorCol_, curCol_);
  r.Right = std::max(anchorCol_, curCol_);
  r.Top = std::min(anchorRow_, curRow_);
  r.Bottom = std::max(anchorRow_, curRow_);
  return r;
}

void TPelColorStringGrid::SetSelection(const TGridRect& rect) {
  // Taken as given, like a grid's Selection property: a rectangle that runs past the last
  // column or row (the clue grids get "column 0 to the column count") reads back as set.
  // Every use of the cells checks its bounds.
  const TGridRect old = Selection();
  if (rect.Right != curCol_ || rect.Bottom != curRow_) SetEditorMode(false);
  anchorCol_ = rect.Left;
  anchorRow_ = rect.Top;
  curCol_ = rect.Right;
  curRow_ = rect.Bottom;
  if (!(old == Selection())) {
    InvalidateRect(old);
    InvalidateRect(Selection());
  }
}

void TPelColorStringGrid::SetCurrent(int col, int row) { MoveCurrent(col, row, true); }

void TPelColorStringGrid::MoveCurrent(int col, int row, bool moveAnchor) {
  col = std::clamp(col, fixedCols_, colCount_ - 1);
  row = std::clamp(row, fixedRows_, rowCount_ - 1);
  bool canSelect = true;
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  if (!canSelect) return;
  if (col != curCol_ || row != curRow_) SetEditorMode(false);
  const TGridRect old = Selection();
  curCol_ = col;
  curRow_ = row;
  if (moveAnchor || !(options_ & goRangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  InvalidateRect(old);
  InvalidateRect(Selection());
  ScrollInView(col, row);
}

// ---------------------------------------------------------------- scrolling

int TPelColorStringGrid::MaxTopRow() const {
  const int vh = viewport()->height() - rowPos_[fixedRows_];
  int t = rowCount_ - 1;
  int acc = rowH_[t] + HLine();
  while (t - 1 >= fixedRows_ && acc + rowH_[t - 1] + HLine() <= vh) {
    --t;
    acc += rowH_[t] + HLine();
  }
  return std::max(t, fixedRows_);
}

int TPelColorStringGrid::MaxLeftCol() const {
  const int vw = viewport()->width() - colPos_[fixedCols_];
  int l = colCount_ - 1;
  int acc = colW_[l] + VLine();
  while (l - 1 >= fixedCols_ && acc + colW_[l - 1] + VLine() <= vw) {
    --l;
    acc += colW_[l] + VLine();
  }
  return std::max(l, fixedCols_);
}

int TPelColorStringGrid::VisibleRowCount() const {
  const int vh = viewport()->height();
  int n = 0;
  for (int r = topRow_; r < rowCount_ && RowY(r) + rowH_[r] <= vh; ++r) ++n;
  return n;
}

int TPelColorStringGrid::VisibleColCount() const {
  const int vw = viewport()->width();
  int n = 0;
  for (int c = leftCol_; c < colCount_ && ColX(c) + colW_[c] <= vw; ++c) ++n;
  return n;
}

void TPelColorStringGrid::UpdateScrollBars() {
  syncingBars_ = true;
  // The bars count whole cells: their value is the first scrollable column or row in view.
  const bool vbar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  const bool hbar = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  // Whether a bar is needed depends on the viewport, which the other bar shrinks.
  for (int pass = 0; pass < 2; ++pass) {
    verticalScrollBar()->setRange(fixedRows_, MaxTopRow());
    horizontalScrollBar()->setRange(fixedCols_, MaxLeftCol());
  }
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
  horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
  verticalScrollBar()->setValue(topRow_);
  horizontalScrollBar()->setValue(leftCol_);
  syncingBars_ = false;
  // A direction without a bar is scrolled from outside (a clue grid follows the board) and
  // keeps its place.
  const int top = vbar ? std::min(topRow_, MaxTopRow()) : topRow_;
  const int left = hbar ? std::min(leftCol_, MaxLeftCol()) : leftCol_;
  if (top != topRow_ || left != leftCol_) MoveTopLeft(left, top);
}

void TPelColorStringGrid::MoveTopLeft(int left, int top) {
  if (left == leftCol_ && top == topRow_) return;
  leftCol_ = left;
  topRow_ = top;
  syncingBars_ = true;
  verticalScrollBar()->setValue(topRow_);
  horizontalScrollBar()->setValue(leftCol_);
  syncingBars_ = false;
  viewport()->update();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TPelColorStringGrid::SetTopRow(int row) {
  MoveTopLeft(leftCol_, std::clamp(row, fixedRows_, rowCount_ - 1));
}

void TPelColorStringGrid::SetLeftCol(int col) {
  MoveTopLeft(std::clamp(col, fixedCols_, colCount_ - 1), topRow_);
}

void TPelColorStringGrid::ScrollInView(int col, int row) {
  int top = topRow_, left = leftCol_;
  const int vw = viewport()->width(), vh = viewport()->height();
  if (row >= fixedRows_) {
    if (row < top) top = row;
    while (top < row &&
           rowPos_[fixedRows_] + rowPos_[row + 1] - rowPos_[top] - HLine() > vh)
      ++top;
  }
  if (col >= fixedCols_) {
    if (col < left) left = col;
    while (left < col &&
           colPos_[fixedCols_] + colPos_[col + 1] - colPos_[left] - VLine() > vw)
      ++left;
  }
  MoveTopLeft(left, top);
}

void TPelColorStringGrid::scrollContentsBy(int, int) {
  if (syncingBars_) return;
  // A hidden bar's value is clamped to its range and says nothing of where its direction is.
  const bool vbar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  const bool hbar = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  MoveTopLeft(hbar ? horizontalScrollBar()->value() : leftCol_,
              vbar ? verticalScrollBar()->value() : topRow_);
}

void TPelColorStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// ---------------------------------------------------------------- painting

void TPelColorStringGrid::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect dirty = event->rect();
  const int vw = viewport()->width(), vh = viewport()->height();
  // The cells area is cells and the lines between them; beyond it the grid's colour.
  int right = colPos_[fixedCols_];
  for (int c = leftCol_; c < colCount_ && right < vw; ++c) right += colW_[c] + VLine();
  int bottom = rowPos_[fixedRows_];
  for (int r = topRow_; r < rowCount_ && bottom < vh; ++r) bottom += rowH_[r] + HLine();
  const QRect area(0, 0, right, bottom);
  for (const QRect& beyond : QRegion(dirty).subtracted(QRegion(area))) p.fillRect(beyond, color_);
  // The area in line colours, where the cells leave it uncovered. At a whole pixel ratio
  // only the lines are filled, and each cell its own rectangle; a large board is then
  // filled once instead of three times over. A fractional ratio may leave slivers between the rounded
  // rectangles, so the whole area is filled first there.
  const qreal ratio = devicePixelRatioF();
  const bool linesOnly = ratio == std::floor(ratio);
  const auto fillLines = [&](bool vertical) {
    const auto lineAt = [&](const QRect& line) {
      if (!line.isEmpty()) p.fillRect(line & dirty, LineColor());
    };
    if (vertical) {
      for (int c = 0; c < fixedCols_; ++c)
        lineAt(QRect(colPos_[c] + colW_[c], 0, VLine(), bottom));
      int x = colPos_[fixedCols_];
      for (int c = leftCol_; c < colCount_ && x < vw; ++c) {
        lineAt(QRect(x + colW_[c], 0, VLine(), bottom));
        x += colW_[c] + VLine();
      }
    }
    for (int r = 0; r < fixedRows_; ++r) lineAt(QRect(0, rowPos_[r] + rowH_[r], right, HLine()));
    int y = rowPos_[fixedRows_];
    for (int r = topRow_; r < rowCount_ && y < vh; ++r) {
      lineAt(QRect(0, y + rowH_[r], right, HLine()));
      y += rowH_[r] + HLine();
    }
  };
  // Without fixed cells (whose area is black over the lines), neighbouring cells of a row
  // that each show a solid colour and nothing else are drawn, with the lines after them, in
  // one line of device pixels, and the row's height is filled from it: each line of pixels
  // is then one copy, where filling the cells and lines by themselves takes a fill per cell
  // and per line. The rows' lines are filled after every cell. Nothing a cell draws reaches
  // its lines, so the pixels are the same either way.
  const bool runs = linesOnly && fixedCols_ == 0 && fixedRows_ == 0;
  const int dpr = runs ? int(ratio) : 1;
  if (runs) {
    for (QImage& line : rowLines_)
      if (line.width() < right * dpr) line = QImage(right * dpr, 1, QImage::Format_RGB32);
  }
  const QRgb lineRgb = LineColor().rgb();
  if (!linesOnly)
    p.fillRect(area & dirty, LineColor());
  else if (!runs)
    fillLines(true);
  if (fixedCols_ > 0) p.fillRect(QRect(0, 0, colPos_[fixedCols_], bottom) & dirty, Qt::black);
  if (fixedRows_ > 0) p.fillRect(QRect(0, 0, right, rowPos_[fixedRows_]) & dirty, Qt::black);

  const TGridRect sel = Selection();
  const bool focused = hasFocus();
  const QFont& gridFont = font();
  int painted = 0;
  bool fontSet = false;
  QFont lastFont;

  // The cells of the row whose colour is still to be filled, and the stretch of the row
  // they and the lines after them cover: [runLeft, runRight), drawn in rowLines_[runLine].
  struct Pending {
    int c, x;
    TGridDrawState state;
    bool isFocus;
  };
  std::vector<Pending> pending;
  int runLeft = 0, runRight = 0, runLine = 0;
  QRgb* runPixels = nullptr;

  auto drawRow = [&](int r, int y) {
    const int h = rowH_[r];
    if (y + h + HLine() <= dirty.top() || y > dirty.bottom()) return;
    // What is drawn over a cell's colour: the handler's drawing, the bevel or focus frame.
    auto finishCell = [&](int c, const QRect& rect, TGridDrawState state, bool isFocus) {
      const bool fixed = (state & gdFixed) != 0;
      if (OnDrawCell) OnDrawCell(this, c, r, rect, state, p);
      if (fixed) {
        p.setPen(kBtnHighlight);
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(kBtnShadow);
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
      } else if (isFocus) {
        // Dots of whole logical pixels, so the focus frame is sharp at any pixel ratio.
        const int x1 = rect.right(), y1 = rect.bottom();
        for (int i = rect.left(); i <= x1; i += 2) {
          p.fillRect(i, rect.top(), 1, 1, Qt::black);
          p.fillRect(i, y1, 1, 1, Qt::black);
        }
        for (int j = rect.top(); j <= y1; j += 2) {
          p.fillRect(rect.left(), j, 1, 1, Qt::black);
          p.fillRect(x1, j, 1, 1, Qt::black);
        }
      }
    };
    auto flushRun = [&] {
      if (pending.empty()) return;
      {
        QBrush line(rowLines_[runLine]);
        if (dpr != 1) line.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
        p.fillRect(QRect(runLeft, y, runRight - runLeft, h) & dirty, line);
      }
      runLine ^= 1;
      for (const Pending& cell : pending)
        finishCell(cell.c, QRect(cell.x, y, colW_[cell.c], h), cell.state, cell.isFocus);
      pending.clear();
    };
    auto drawCell = [&](int c, int x) {
      const int w = colW_[c];
      if (x + w + VLine() <= dirty.left() || x > dirty.right()) return;
      const QRect rect(x, y, w, h);
      const bool fixed = c < fixedCols_ || r < fixedRows_;
      const bool selected =
          !fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom;
      const bool isFocus = !fixed && focused && c == curCol_ && r == curRow_;
      TGridDrawState state = 0;
      if (selected) state |= gdSelected;
      if (isFocus) state |= gdFocused;
      if (fixed) state |= gdFixed;
      const bool highlight = selected && (!isFocus || (options_ & goDrawFocusSelected));
      // The preparation every cell gets, so a handler's choice stays with its cell.
      font_.Font = gridFont;
      if (highlight) {
        brush_.setColor(kHighlight);
        font_.Color = kHighlightText;
      } else {
        brush_.setColor(fixed ? fixedColor_ : color_);
        font_.Color = kWindowText;
      }
      if (OnGetCellColor) OnGetCellColor(this, r, c, state, brush_, font_);
      ++painted;
      const bool solid =
          DefaultDrawing && brush_.style() == Qt::SolidPattern && brush_.color().alpha() == 255;
      if (runs && !fixed && solid && cells_[CellIndex(c, r)].isEmpty() &&
          !(editing_ && c == curCol_ && r == curRow_)) {
        if (!pending.empty() && x != runRight) flushRun();
        if (pending.empty()) {
          runLeft = x;
          runPixels = reinterpret_cast<QRgb*>(rowLines_[runLine].scanLine(0));
        }
        std::fill(runPixels + x * dpr, runPixels + (x + w) * dpr, brush_.color().rgb());
        runRight = x + w + VLine();
        std::fill(runPixels + (x + w) * dpr, runPixels + runRight * dpr, lineRgb);
        pending.push_back({c, x, state, isFocus});
        return;
      }
      flushRun();
      // The line after a cell drawn by itself is no run's.
      if (runs) p.fillRect(QRect(x + w, y, VLine(), h) & dirty, LineColor());
      // A cell that does not cover its rectangle shows the line colour under it (fixed
      // cells the black of their area).
      if (linesOnly && !fixed && !solid) p.fillRect(rect, LineColor());
      if (DefaultDrawing && OnDrawCellContent) {
        OnDrawCellContent(this, c, r, rect, brush_, font_, cells_[CellIndex(c, r)], p);
        fontSet = false;
      } else if (DefaultDrawing) {
        // The text rectangle is filled with the brush the handler left, text or none.
        p.fillRect(rect, brush_);
        const QString& text = cells_[CellIndex(c, r)];
        if (!text.isEmpty()) {
          if (!fontSet || !(lastFont == font_.Font)) {
            p.setFont(font_.Font);
            lastFont = font_.Font;
            fontSet = true;
          }
          p.setPen(font_.Color);
          p.save();
          p.setClipRect(rect);
          p.drawText(QPoint(x + 2, y + 2 + p.fontMetrics().ascent()), text);
          p.restore();
        }
      }
      // The cell being edited shows where typing goes on.
      if (editing_ && c == curCol_ && r == curRow_) {
        const QString& text = cells_[CellIndex(c, r)];
        p.setFont(font_.Font);
        lastFont = font_.Font;
        fontSet = true;
        const int caret =
            std::min(x + 2 + p.fontMetrics().horizontalAdvance(text), x + w - 1);
        p.fillRect(QRect(caret, y + 1, 1, std::max(1, h - 2)), font_.Color);
      }
      finishCell(c, rect, state, isFocus);
    };
    for (int c = 0; c < fixedCols_; ++c) drawCell(c, colPos_[c]);
    int x = colPos_[fixedCols_];
    for (int c = leftCol_; c < colCount_ && x < vw; ++c) {
      drawCell(c, x);
      x += colW_[c] + VLine();
    }
    flushRun();
  };
  for (int r = 0; r < fixedRows_; ++r) drawRow(r, rowPos_[r]);
  int y = rowPos_[fixedRows_];
  for (int r = topRow_; r < rowCount_ && y < vh; ++r) {
    drawRow(r, y);
    y += rowH_[r] + HLine();
  }
  if (runs) fillLines(false);
  lastPainted_ = painted;
}

// ---------------------------------------------------------------- input

bool TPelColorStringGrid::viewportEvent(QEvent* event) {
  return QAbstractScrollArea::viewportEvent(event);
}

void TPelColorStringGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  int col, row;
  if (!MouseToCell(event->position().toPoint(), col, row)) return;
  if (col < fixedCols_ || row < fixedRows_) return;
  const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
  MoveCurrent(col, row, !extend);
  selecting_ = (options_ & goRangeSelect) != 0;
}

void TPelColorStringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  int col, row;
  if (!MouseToCell(event->position().toPoint(), col, row)) return;
  if (col < fixedCols_ || row < fixedRows_) return;
  if (col != curCol_ || row != curRow_) MoveCurrent(col, row, false);
}

void TPelColorStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  selecting_ = false;
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TPelColorStringGrid::SetEditorMode(bool on) {
  on = on && (options_ & goEditing);
  if (on == editing_) return;
  if (on) editBefore_ = Cell(curCol_, curRow_);
  editing_ = on;
  InvalidateCell(curCol_, curRow_);
}

bool TPelColorStringGrid::EditKey(QKeyEvent* event) {
  const int col = curCol_, row = curRow_;
  if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_) return false;
  QString text = Cell(col, row);
  switch (event->key()) {
    case Qt::Key_F2:
      SetEditorMode(true);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!editing_) return false;
      SetEditorMode(false);
      return true;
    case Qt::Key_Escape:
      // As in any grid editor: the editing is dropped and the old text comes back.
      if (!editing_) return false;
      SetCell(col, row, editBefore_);
      SetEditorMode(false);
      InvalidateCell(col, row);
      return true;
    case Qt::Key_Delete:
      SetCell(col, row, QString());
      return true;
    case Qt::Key_Backspace:
      // As the typed key would: a cell not being edited loses its whole text.
      if (editing_)
        text.chop(1);
      else
        text.clear();
      break;
    default: {
      const QString typed = event->text();
      if (typed.isEmpty() || !typed.at(0).isPrint() ||
          (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
      text = editing_ ? text + typed : typed;
      break;
    }
  }
  SetEditorMode(true);
  SetCell(col, row, text);
  InvalidateCell(col, row);
  return true;
}

void TPelColorStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !(options_ & goEditing)) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  int col, row;
  if (!MouseToCell(event->position().toPoint(), col, row)) return;
  if (col < fixedCols_ || row < fixedRows_) return;
  MoveCurrent(col, row, true);
  if (col == curCol_ && row == curRow_) SetEditorMode(true);
}

void TPelColorStringGrid::keyPressEvent(QKeyEvent* event) {
  if ((options_ & goEditing) && EditKey(event)) return;
  int col = curCol_, row = curRow_;
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= std::max(1, VisibleRowCount()); break;
    case Qt::Key_PageDown: row += std::max(1, VisibleRowCount()); break;
    case Qt::Key_Home: col = fixedCols_; break;
    case Qt::Key_End: col = colCount_ - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
  MoveCurrent(col, row, !extend);
}

void TPelColorStringGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  InvalidateCell(curCol_, curRow_);
}

void TPelColorStringGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // A popup menu over the grid keeps the editing; anything else that takes the focus ends it.
  if (event->reason() != Qt::PopupFocusReason) SetEditorMode(false);
  InvalidateCell(curCol_, curRow_);
}

#include "PictureDrawing.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRectF>
#include <algorithm>

#include "BoardCursor.h"
#include "Cp1250.h"
#include "PlayOptions.h"

namespace talvo::picture {

namespace {

using namespace talvo::drawing;

// The picture: the row clues at the left, the column clues on top, the board with every
// fifth line thicker. Clue cells grow past the board's cells when a number needs the room,
// so that no number is smaller than the least font.

class PictureDrawing : public BoardDrawing {
public:
  PictureDrawing(const GrLogPuzzle& puzzle, const std::vector<std::string>* solution,
                 const BoardStyle& style)
      : rows_(puzzle.BoardRows()),
        cols_(puzzle.BoardCols()),
        description_(FromCp1250(puzzle.Description()).trimmed()),
        style_(style) {
    // The clues as the window shows them.
    for (int r = 1; r <= rows_; ++r) rowClues_.push_back(puzzle.RowClueLine(r));
    for (int c = 1; c <= cols_; ++c) colClues_.push_back(puzzle.ColClueLine(c));
    for (const auto& numbers : rowClues_) {
      rowSlots_ = std::max(rowSlots_, static_cast<int>(numbers.size()));
      for (int n : numbers) widest_ = std::max(widest_, n);
    }
    for (const auto& numbers : colClues_)
      colSlots_ = std::max(colSlots_, static_cast<int>(numbers.size()));
    if (solution) {
      black_.assign(static_cast<std::size_t>(rows_) * cols_, false);
      for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) black_[r * cols_ + c] = SolutionAt(solution, r + 1, c + 1) == '#';
    }
    // The position's "Itt nincs" marks, which its board lines do not show.
    if (style.moves && !solution)
      for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c)
          if (puzzle.Work(r, c) == CellNotHere) notHere_.push_back((r - 1) * cols_ + (c - 1));
  }

  QSizeF SizeAt(double cell) const override {
    const Metrics m = MetricsAt(cell);
    return {rowSlots_ * m.clueWidth + cols_ * cell, colSlots_ * m.clueHeight + rows_ * cell};
  }
  double LargestCell() const override { return 7 * kMillimetre; }
  double LeastCell() const override { return 3.0; }
  QString Description() const override { return description_; }

  void Draw(QPainter& p, QPointF at, double s) const override {
    const Metrics m = MetricsAt(s);
    const double left = at.x();
    const double top = at.y();
    const double bx = left + rowSlots_ * m.clueWidth;
    const double by = top + colSlots_ * m.clueHeight;
    const double right = bx + cols_ * s;
    const double bottom = by + rows_ * s;
    p.fillRect(QRectF(left, top, right - left, bottom - top), Qt::white);
    // The cells as the window shows them; "Itt nincs" in the window's grey, or a cross on
    // paper.
    QColor black;
    PictureLook::BoardCellBrush(CellBlack, false, black);
    if (!black_.empty())
      for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
          if (black_[r * cols_ + c]) p.fillRect(QRectF(bx + c * s, by + r * s, s, s), black);
    for (int k : notHere_) {
      const QRectF box(bx + (k % cols_) * s, by + (k / cols_) * s, s, s);
      QColor brush;
      if (style_.screenColours && PictureLook::BoardCellBrush(CellNotHere, false, brush)) {
        p.fillRect(box, brush);
        continue;
      }
      const QRectF cross = box.adjusted(0.3 * s, 0.3 * s, -0.3 * s, -0.3 * s);
      const double width = std::max(0.3, s * 0.06);
      Line(p, cross.left(), cross.top(), cross.right(), cross.bottom(), width);
      Line(p, cross.left(), cross.bottom(), cross.right(), cross.top(), width);
    }

    // The clues: each line's numbers end at the board; an empty line reads 0. Row by row,
    // then column by column, so the text reads in the clues' order. The paper shows them as
    // given, in the window's ink of a number neither crossed out nor done.
    QColor paper = Qt::white, ink = Qt::black;
    bool struck = false;
    PictureLook::ClueLook(PictureLook::ClueState(), paper, ink, struck);
    p.setFont(FontOf(p, m.font, false));
    p.setPen(ink);
    for (int r = 0; r < rows_; ++r) {
      const std::vector<int> numbers = rowClues_[r].empty() ? std::vector<int>{0} : rowClues_[r];
      const int k = static_cast<int>(numbers.size());
      for (int i = 0; i < k; ++i)
        CentredText(p, QRectF(bx - (k - i) * m.clueWidth, by + r * s, m.clueWidth, s),
                    QString::number(numbers[i]));
    }
    for (int c = 0; c < cols_; ++c) {
      const std::vector<int> numbers = colClues_[c].empty() ? std::vector<int>{0} : colClues_[c];
      const int k = static_cast<int>(numbers.size());
      for (int i = 0; i < k; ++i)
        CentredText(p, QRectF(bx + c * s, by - (k - i) * m.clueHeight, s, m.clueHeight),
                    QString::number(numbers[i]));
    }

    const double thin = std::max(0.25, s * 0.02);
    const double fifth = std::max(0.8, s * 0.07);
    const QColor clueLine(170, 170, 170);
    // The clue areas' own lines, lighter than the board's.
    for (int i = 1; i < rowSlots_; ++i)
      Line(p, left + i * m.clueWidth, by, left + i * m.clueWidth, bottom, thin, clueLine);
    for (int i = 1; i < colSlots_; ++i)
      Line(p, bx, top + i * m.clueHeight, right, top + i * m.clueHeight, thin, clueLine);
    // Every line of the board through its clue area; every fifth thicker.
    for (int c = 1; c < cols_; ++c)
      Line(p, bx + c * s, c % 5 == 0 ? top : by, bx + c * s, bottom, c % 5 == 0 ? fifth : thin);
    for (int r = 1; r < rows_; ++r)
      Line(p, r % 5 == 0 ? left : bx, by + r * s, right, by + r * s, r % 5 == 0 ? fifth : thin);
    for (int c = 1; c < cols_; ++c)
      if (c % 5 != 0) Line(p, bx + c * s, top, bx + c * s, by, thin, clueLine);
    for (int r = 1; r < rows_; ++r)
      if (r % 5 != 0) Line(p, left, by + r * s, bx, by + r * s, thin, clueLine);
    Frame(p, QRectF(bx, top, right - bx, bottom - top), fifth);
    Frame(p, QRectF(left, by, right - left, bottom - by), fifth);
    Frame(p, QRectF(bx, by, right - bx, bottom - by), fifth * 1.6);
    if (style_.cursorRow >= 1 && style_.cursorRow <= rows_ && style_.cursorColumn >= 1 &&
        style_.cursorColumn <= cols_)
      CursorFrame(p, QRectF(bx + (style_.cursorColumn - 1) * s, by + (style_.cursorRow - 1) * s, s, s),
                  style_.screenColours);
  }

private:
  struct Metrics {
    double font;
    double clueWidth;
    double clueHeight;
  };

  // The clue font follows the cell but never goes below the least font; the clue cells are
  // as wide as the widest row number and as high as the font needs.
  Metrics MetricsAt(double s) const {
    Metrics m{};
    m.font = std::max(kLeastFontPoints, 0.62 * s);
    // Liberation Sans digits are 0.556 of the font size wide.
    const int digits = widest_ >= 100 ? 3 : widest_ >= 10 ? 2 : 1;
    m.clueWidth = std::max(s, (digits * 0.556 + 0.35) * m.font);
    m.clueHeight = std::max(s, 1.15 * m.font);
    return m;
  }

  int rows_;
  int cols_;
  QString description_;
  std::vector<std::vector<int>> rowClues_;
  std::vector<std::vector<int>> colClues_;
  int rowSlots_ = 1;
  int colSlots_ = 1;
  int widest_ = 0;
  BoardStyle style_;
  std::vector<bool> black_;
  // The cells marked "Itt nincs", as row * columns + column from 0.
  std::vector<int> notHere_;
};

}  // namespace

void PictureLook::CellFigures(int step, int& width, int& fontSize) {
  switch (step) {
    case 5: width = 3; fontSize = 1; break;
    case 6: width = 4; fontSize = 2; break;
    case 7: width = 5; fontSize = 3; break;
    case 8: width = 6; fontSize = 3; break;
    case 9: width = 7; fontSize = 4; break;
    case 11: width = 9; fontSize = 5; break;
    case 14: width = 12; fontSize = 7; break;
    case 18: width = 15; fontSize = 9; break;
    default: width = 19; fontSize = 12; break;
  }
}

int PictureLook::ClueFontPixels(const QFont& font, const QString& text, int cellWidth) {
  const int room = cellWidth - 2 - std::max(1, cellWidth / 6);
  QFont f = font;
  int fitted = font.pixelSize();
  while (fitted > 1 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPixelSize(--fitted);
  return fitted;
}

bool PictureLook::BoardCellBrush(uint8_t value, bool onCursorLine, QColor& brush) {
  if (value == CellBlack)
    brush = Qt::black;
  else if (value == CellNotHere)
    brush = QColor(224, 224, 224);
  else if (onCursorLine)
    brush = QColor(222, 232, 250);
  else
    return false;
  return true;
}


void ScreenCells::Attach(TPelColorStringGrid* rowClues, TPelColorStringGrid* colClues,
                          TPelColorStringGrid* board) {
  grids_[0] = rowClues;
  grids_[1] = colClues;
  grids_[2] = board;
  rowClues->OnGetCellColor = [this](TPelColorStringGrid*, int r, int c, TGridDrawState state,
                                    QBrush& b, TGridFont& f) { ClueCellColor(true, r, c, state, b, f); };
  colClues->OnGetCellColor = [this](TPelColorStringGrid*, int r, int c, TGridDrawState state,
                                    QBrush& b, TGridFont& f) { ClueCellColor(false, r, c, state, b, f); };
  for (TPelColorStringGrid* clues : {rowClues, colClues})
    clues->OnDrawCellContent = [this](TPelColorStringGrid*, int, int, const QRect& rect,
                                      const QBrush& brush, const TGridFont& font,
                                      const QString& text, QPainter& p) {
      ClueCellContent(rect, brush, font, text, p);
    };
  board->OnGetCellColor = [this](TPelColorStringGrid*, int r, int c, TGridDrawState, QBrush& b,
                                 TGridFont&) { BoardCellColor(r, c, b); };
  // A board cell is its brush: the grid fills most of them itself, a row's run in one copy.
  board->OnDrawCellContent = [](TPelColorStringGrid*, int, int, const QRect& rect,
                                const QBrush& brush, const TGridFont&, const QString&,
                                QPainter& p) { p.fillRect(rect, brush); };
  board->OnDrawCell = [this](TPelColorStringGrid*, int c, int r, const QRect& rect,
                             TGridDrawState, QPainter& p) { BoardCellOver(c, r, rect, p); };
}

void ScreenCells::SetTip(int rows, int cols, const std::vector<int>& basis,
                          const std::vector<std::pair<int, int>>& changes) {
  tipMarks_.clear();
  tipRows_ = std::max(rows, 0);
  tipCols_ = std::max(cols, 0);
  if (basis.empty() && changes.empty()) return;
  tipMarks_.assign(std::size_t(tipRows_) * tipCols_, 0);
  for (int cell : basis)
    if (cell >= 0 && cell < int(tipMarks_.size())) tipMarks_[cell] = 1;
  for (const auto& [row, column] : changes)
    if (row >= 1 && row <= tipRows_ && column >= 1 && column <= tipCols_)
      tipMarks_[std::size_t(row - 1) * tipCols_ + (column - 1)] = 2;
}

void ScreenCells::BoardCellColor(int row, int col, QBrush& brush) const {
  if (row < 0 || col < 0 || row >= kMaxLines || col >= kMaxLines) return;
  const uint8_t v = board[row][col];
  // The cursor's lines are asked for only when they can show.
  const bool onCursorLine = v != CellBlack && v != CellNotHere && aids_.cursor() &&
                            OptionOn(PlayOption::CursorLines) &&
                            (row == grids_[2]->Row() || col == grids_[2]->Col());
  QColor colour;
  if (PictureLook::BoardCellBrush(v, onCursorLine, colour)) brush.setColor(colour);
}

void ScreenCells::BoardCellOver(int col, int row, const QRect& rect, QPainter& p) const {
  if (!tipMarks_.empty() && aids_.tip() && col < tipCols_ && row < tipRows_) {
    const uint8_t mark = tipMarks_[std::size_t(row) * tipCols_ + col];
    if (mark != 0) PaintTipFrame(p, rect, mark == 2);
  }
  if (!aids_.cursor()) return;
  if (col != grids_[2]->Col() || row != grids_[2]->Row()) return;
  PaintCursorFrame(p, rect);
}

void ScreenCells::ClueCellColor(bool rowClues, int row, int col, TGridDrawState state,
                                 QBrush& brush, TGridFont& font) {
  const TPelColorStringGrid* grid = grids_[rowClues ? 0 : 1];
  const QString& text = grid->Cell(col, row);
  PictureLook::ClueState look;
  look.crossed = !text.isEmpty() && text.at(0) == QLatin1Char(' ');
  look.selected = state & gdSelected;
  FitClueFont(text, grid->ColWidth(col), font);
  const int line = rowClues ? row : col;
  const int place = rowClues ? col : row;
  if (aids_.progress() && row >= 0 && col >= 0 && line < kMaxLines && place < 64) {
    look.bad = rowClues ? rowBad[line] : colBad[line];
    look.done = (rowClues ? rowDone[line] : colDone[line]) >> place & 1;
  }
  QColor colour;
  bool struck = false;
  if (PictureLook::ClueLook(look, colour, font.Color, struck)) brush.setColor(colour);
  if (struck) font.Font.setStrikeOut(true);
}

void ScreenCells::ClueCellContent(const QRect& rect, const QBrush& brush, const TGridFont& font,
                                   const QString& text, QPainter& p) {
  p.fillRect(rect, brush);
  if (text.isEmpty()) return;
  if (!(p.font() == font.Font)) p.setFont(font.Font);
  p.setPen(font.Color);
  p.save();
  p.setClipRect(rect);
  p.drawText(QPoint(rect.x() + 2, rect.y() + 2 + p.fontMetrics().ascent()), text);
  p.restore();
}

void ScreenCells::FitClueFont(const QString& text, int cellWidth, TGridFont& font) {
  if (text.isEmpty()) return;
  const int size = font.Font.pixelSize();
  // Two zoom steps may share a font size and not a cell width: the fit depends on both.
  if (size != fittedFontSize_ || cellWidth != fittedWidth_) {
    fittedSizes_.clear();
    fittedFontSize_ = size;
    fittedWidth_ = cellWidth;
  }
  auto found = fittedSizes_.constFind(text);
  if (found == fittedSizes_.constEnd())
    found = fittedSizes_.insert(text, PictureLook::ClueFontPixels(font.Font, text, cellWidth));
  if (*found != size) font.Font.setPixelSize(*found);
}

std::unique_ptr<drawing::BoardDrawing> MakePictureDrawing(const GrLogPuzzle& puzzle,
                                                          const std::vector<std::string>* solution,
                                                          const drawing::BoardStyle& style) {
  if (puzzle.BoardRows() <= 0 || puzzle.BoardCols() <= 0) return nullptr;
  return std::make_unique<PictureDrawing>(puzzle, solution, style);
}

}  // namespace talvo::picture

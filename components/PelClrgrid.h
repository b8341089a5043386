#pragma once
// TPelColorStringGrid: a string grid whose owner picks, cell by cell, the background
// brush and the font a cell is drawn with (OnGetCellColor). The grid itself is a plain
// string grid: fixed rows and columns, column widths and row heights, a selection with a
// focus cell, scrolling by whole cells (TopRow, LeftCol), OnSelectCell and
// OnTopLeftChanged. Painting walks only the cells inside the dirty rectangle and
// allocates nothing per cell, so a 100 x 100 board repaints quickly at any cell size.

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class TPelColorStringGrid;

// Draw state flags of one cell.
enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

// The drawing surface's font: face, size and style, and the text colour.
struct TGridFont {
  QFont Font;
  QColor Color;
};

// Sender, ARow, ACol, AState, ABrush, AFont: the row comes first here.
using TColorEvent = std::function<void(TPelColorStringGrid* Sender, int ARow, int ACol,
                                       TGridDrawState AState, QBrush& ABrush,
                                       TGridFont& AFont)>;
using TSelectCellEvent =
    std::function<void(TPelColorStringGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
using TNotifyEvent = std::function<void(TPelColorStringGrid* Sender)>;
// The grid's general per-cell drawing event: column first, after the default drawing.
using TDrawCellEvent = std::function<void(TPelColorStringGrid* Sender, int ACol, int ARow,
                                          const QRect& Rect, TGridDrawState State,
                                          QPainter& Canvas)>;
// A cell's content drawn by the owner in place of the default drawing (the brush filled,
// the text written), with the brush and font OnGetCellColor left. At a whole pixel ratio
// the grid fills the cells of one solid brush without text itself, a row's run in one copy.
using TDrawCellContentEvent =
    std::function<void(TPelColorStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                       const QBrush& ABrush, const TGridFont& AFont, const QString& AText,
                       QPainter& Canvas)>;

class TPelColorStringGrid : public QAbstractScrollArea {
  Q_OBJECT
public:
  enum Option : unsigned {
    goFixedVertLine = 1,
    goFixedHorzLine = 2,
    goVertLine = 4,
    goHorzLine = 8,
    goRangeSelect = 16,
    goDrawFocusSelected = 32,
    // Typing changes the current cell's text: a key typed in a cell that is not being
    // edited replaces its text and starts editing it; F2 or a double click edits the text
    // as it stands; moving to another cell, Enter or leaving the grid ends the editing.
    goEditing = 64,
  };
  static constexpr unsigned kDefaultOptions =
      goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

  explicit TPelColorStringGrid(QWidget* parent = nullptr);

  // The component's one addition.
  TColorEvent OnGetCellColor;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TDrawCellEvent OnDrawCell;
  TDrawCellContentEvent OnDrawCellContent;

  // ---- shape ----
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  int DefaultColWidth() const { return defColWidth_; }
  int DefaultRowHeight() const { return defRowHeight_; }
  // Setting a default gives every column (row) that size.
  void SetDefaultColWidth(int w);
  void SetDefaultRowHeight(int h);
  int ColWidth(int col) const { return colW_[col]; }
  int RowHeight(int row) const { return rowH_[row]; }
  void SetColWidth(int col, int w);
  void SetRowHeight(int row, int h);
  unsigned Options() const { return options_; }
  void SetOptions(unsigned options);
  // Both scroll bars (shown when needed) or none.
  void SetScrollBars(bool both);
  // Each bar on its own: a clue grid deeper than its room scrolls along its depth only.
  void SetScrollBarPolicies(Qt::ScrollBarPolicy horizontal, Qt::ScrollBarPolicy vertical);
  bool DefaultDrawing = true;

  // ---- colours ----
  QColor Color() const { return color_; }
  void SetColor(const QColor& c);
  QColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(const QColor& c);
  QColor LineColor() const;

  // ---- text: Cells[col][row] ----
  const QString& Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);
  void ClearCells();

  // ---- selection and focus ----
  int Col() const { return curCol_; }
  int Row() const { return curRow_; }
  // Moves the focus cell (OnSelectCell may refuse) and collapses the selection to it.
  void SetCurrent(int col, int row);
  TGridRect Selection() const;
  // The rectangle is taken as given (not clipped to the grid); its top-left becomes the
  // anchor, its bottom-right the focus cell (as a grid's Selection property does).
  void SetSelection(const TGridRect& rect);

  // ---- editing (goEditing) ----
  // Whether the current cell is being edited: typed keys go on after its text.
  bool EditorMode() const { return editing_; }
  void SetEditorMode(bool on);

  // ---- scrolling ----
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  void SetTopRow(int row);
  void SetLeftCol(int col);
  int VisibleRowCount() const;
  int VisibleColCount() const;

  // ---- geometry ----
  // The cell's rectangle in viewport coordinates (grid lines excluded); empty when the
  // cell is not in view.
  QRect CellRect(int col, int row) const;
  // The cell under a viewport point; false outside the cells.
  bool MouseToCell(const QPoint& pos, int& col, int& row) const;
  // Repaints one cell.
  void InvalidateCell(int col, int row);
  // Repaints the cells of a rectangle.
  void InvalidateRect(const TGridRect& rect);
  void InvalidateGrid();

  // Cells painted by the last paint (for tests of the partial repaint).
  int LastPaintedCells() const { return lastPainted_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

private:
  void Relayout();
  // A key for the cell's text (goEditing); true when it was taken.
  bool EditKey(QKeyEvent* event);
  // Lays the cell texts out anew for a grid of `cols` x `rows`, keeping those that still fit.
  void ReshapeCells(int cols, int rows);
  std::size_t CellIndex(int col, int row) const {
    return static_cast<std::size_t>(col) * rowCount_ + row;
  }
  void UpdateScrollBars();
  int MaxTopRow() const;
  int MaxLeftCol() const;
  void MoveTopLeft(int left, int top);
  void MoveCurrent(int col, int row, bool moveAnchor);
  void ScrollInView(int col, int row);
  int ColX(int col) const;
  int RowY(int row) const;
  int VLine() const;
  int HLine() const;

  int colCount_ = 5, rowCount_ = 5;
  int fixedCols_ = 1, fixedRows_ = 1;
  int defColWidth_ = 64, defRowHeight_ = 24;
  std::vector<int> colW_, rowH_;
  std::vector<int> colPos_, rowPos_;  // running sums of size + line, from column/row 0
  unsigned options_ = kDefaultOptions;
  QColor color_, fixedColor_;
  std::vector<QString> cells_;  // col * rowCount_ + row
  int curCol_ = 1, curRow_ = 1, anchorCol_ = 1, anchorRow_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  bool selecting_ = false;
  bool editing_ = false;
  // The cell's text when its editing began: Escape puts it back.
  QString editBefore_;
  bool syncingBars_ = false;
  int lastPainted_ = 0;
  // Reused by every cell's drawing so painting allocates nothing per cell.
  QBrush brush_;
  TGridFont font_;
  // One device pixel line of a row's single-colour cells and the lines between them, which
  // the row's height is filled from. Two, used in turn: the painter keeps the last brush
  // it filled with, and writing to its image then would copy it.
  QImage rowLines_[2];
};

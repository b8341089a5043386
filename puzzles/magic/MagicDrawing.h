#pragma once
// The one drawing of a magic square's board, for both kinds (magic square 1 with its
// regions, magic square 2 with its diagonals): as vectors on paper (the print, the PDF), and
// in whole pixels in the window, where it shows the screen's colours, the pencil marks and
// the repeated digits as well.
//
// The window keeps one drawing for its whole life and tells it what the board shows
// (SetShown, Marks, SetClashes) and how large it is (LayOut); it then paints any part of its
// picture through PaintPicture, and a changed cell alone from the cell's tile (DigitTile),
// which the drawing makes once per size, colour and pixel ratio.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "MagicCore.h"
#include "PencilMarks.h"

class QPainter;

namespace talvo::magic {

// The lines and shading a magic board has besides its grid.
enum class MagicLines { Regions, Diagonals };

class MagicDrawing final : public drawing::BoardDrawing {
public:
  // Digits 0..9 (0: an empty cell).
  static constexpr int kDigitSlots = 10;

  // An empty board, for a window to fill.
  explicit MagicDrawing(MagicLines lines);
  // The core's board: the givens, the position (style.moves) or the solution's lines.
  MagicDrawing(const MagicCore& core, MagicLines lines, const std::vector<std::string>* solution,
               const drawing::BoardStyle& style);

  // On paper, at any cell size.
  QSizeF SizeAt(double cell) const override { return {n_ * cell, n_ * cell}; }
  double LargestCell() const override { return 12 * drawing::kMillimetre; }
  double LeastCell() const override { return drawing::kLeastFontPoints / 0.6; }
  void Draw(QPainter& p, QPointF topLeft, double cell) const override;

  // What the board shows: its size, each cell's value (1..n each way), the pencil marks of
  // its empty cells, the cells whose digit repeats in one of their units.
  int Size() const { return n_; }
  void SetSize(int n) { n_ = n; }
  uint8_t Shown(int row, int column) const { return cells_[row][column]; }
  void SetShown(int row, int column, uint8_t v) { cells_[row][column] = v; }
  PencilMarks& Marks() { return marks_; }
  bool MarksShown() const { return marksShown_; }
  void SetMarksShown(bool shown) { marksShown_ = shown; }
  // False when the clashes are those shown already.
  bool SetClashes(const bool (&clash)[kMaxSize + 1][kMaxSize + 1], bool any);
  bool ClashesShown() const { return clashShown_; }

  // The window's picture, w x h logical pixels at the display's `dpi`: the digits' height
  // follows from the board's, in whole points as the font is made. False when the digits'
  // size changed (every cell is to be painted again).
  bool LayOut(int w, int h, int dpi);
  int FontPointSize() const { return fontPointSize_; }
  int PixelHeight() const { return digits_.pixelHeight; }
  // The cell (row, column) in the picture, its lines' pixels excepted at the left and top.
  QRect CellRect(int row, int column) const;
  // Inside the lines round the cell: a grid line covers its own pixel, a region line and the
  // frame the one before it as well. The cursor and the repeated digits' frames go here.
  QRect InsideCell(int row, int column) const { return CellRect(row, column).adjusted(2, 2, -1, -1); }
  // Where the digit of cell (row, column) is drawn from; the box digit d's brush fills from
  // there, and the box its ink reaches.
  QPoint DigitPlace(int row, int column) const;
  const QRect& DigitBox(int d) const { return digits_.box[d]; }
  const QRect& DigitReach(int d) const { return digits_.reach[d]; }
  // The brush under the cell's digit: the diagonals' grey or white.
  QColor CellBrush(int row, int column) const;

  // The picture's layers, in the order they cover each other, within `area`, on a picture at
  // pixel ratio `dpr`; `heavierLines` paints the lines after the grid (the regions').
  void PaintPicture(QPainter& p, const QRegion& area, qreal dpr,
                    const std::function<void(QPainter&)>& heavierLines) const;
  // Magic square 1's region lines.
  void PaintRegionLines(QPainter& p) const;
  // An axis-parallel line from (x1, y1) to (x2, y2) in the painter's pen colour and width
  // (1 or 2): a thin line leaves out its end point, a thick one has rounded ends.
  static void LineTo(QPainter& p, int x1, int y1, int x2, int y2);

  // Digit d's picture over `brush`, in the given's or the entry's colour, made at its first
  // use at this size and pixel ratio; the tile of what cell (row, column) shows, none for
  // an empty cell.
  const QImage& DigitTile(int d, bool given, const QColor& brush, qreal dpr) const;
  const QImage* CellTile(int row, int column, const QColor& brush, qreal dpr) const;
  // Each digit this board can show, in both colours, over each of its brushes, made ahead.
  void PrepareDigitTiles(qreal dpr) const;

private:
  // The digits' font at the size LayOut chose, with what each digit covers.
  struct DigitFont {
    int pixelHeight = -1;
    QFont font;
    int ascent = 0;
    int height = 0;
    // The width of a "0", which centres every digit in its cell.
    int zeroAdvance = 0;
    // [d]: the box the digit's brush fills, from the digit's place; and that box with the
    // digit's ink, where the digit's drawing reaches (empty for 0, which draws nothing).
    QRect box[kDigitSlots];
    QRect reach[kDigitSlots];
  };
  // A digit's picture over its brush: [digit][given][brush, white or the other one].
  struct DigitTiles {
    qreal dpr = 0;
    int pixelHeight = -1;
    QImage tile[kDigitSlots][2][2];
    // The brush each tile was made over.
    QRgb brush[kDigitSlots][2][2] = {};
    // The board size whose every digit was made ahead; 0 for none.
    int preparedSize = 0;
  };

  bool OnDiagonal(int row, int column) const {
    return lines_ == MagicLines::Diagonals && (row == column || row + column == n_ + 1);
  }
  // The digits' height in pixels for a board of height h.
  int DigitPixelHeight(int h) const;
  // The frame's distance from the picture's edge.
  int FrameInset() const { return lines_ == MagicLines::Regions ? 2 : 1; }
  void SetDigitFont(int pixelHeight);
  void PaintDigit(QPainter& p, int row, int column, uint8_t v, qreal dpr) const;
  void PaintPencilMarks(QPainter& p, const QRegion& area) const;
  void PaintClashes(QPainter& p) const;
  void KeepTilesCurrent(qreal dpr) const;

  MagicLines lines_;
  drawing::BoardStyle style_;
  int n_ = 0;
  uint8_t cells_[kMaxSize + 1][kMaxSize + 1] = {};
  PencilMarks marks_;
  bool marksShown_ = false;
  bool clash_[kMaxSize + 1][kMaxSize + 1] = {};
  bool clashShown_ = false;
  // The picture's layout.
  int w_ = 0;
  int h_ = 0;
  int fontPointSize_ = 0;
  DigitFont digits_;
  mutable DigitTiles tiles_;
};

// The drawing of the core's board (as the constructor above); nullptr for a core without one.
std::unique_ptr<drawing::BoardDrawing> MakeMagicDrawing(const MagicCore& core, MagicLines lines,
                                                        const std::vector<std::string>* solution,
                                                        const drawing::BoardStyle& style);

}  // namespace talvo::magic

#pragma once
// A board drawn as vectors with any painter at any size: the puzzle as a person solves it on
// paper (black on white, thick region borders, the givens, the map's walls and its given
// colours with their letters, the picture's clues with every fifth line thicker), or its
// solution. The print, the PDF, Nyomtatási kép and talvo-print draw every board through it,
// and each kind's window paints its board through the same drawing, in whole pixels.
//
// Each kind has one drawing (puzzles/<kind>/...Drawing), made through its row of the table
// of kinds. A drawing made for a page is a snapshot: it copies what it shows from the core
// when it is made, so it stays valid whatever happens to the core afterwards (and may be
// drawn on another page).

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace talvo {
class PuzzleCore;
}

namespace talvo::drawing {

// The smallest font any number or letter of a board is drawn with, in points.
constexpr double kLeastFontPoints = 5.0;

class BoardDrawing {
public:
  virtual ~BoardDrawing() = default;

  // The board's size, clue areas included, when a board cell is `cell` units wide (the
  // painter's units; the page layout uses points).
  virtual QSizeF SizeAt(double cell) const = 0;
  // The largest cell worth drawing: a small puzzle is not blown up past it.
  virtual double LargestCell() const = 0;
  // The smallest cell at which every number stays legible.
  virtual double LeastCell() const = 0;
  // Draws the board with its top left corner at `topLeft`.
  virtual void Draw(QPainter& p, QPointF topLeft, double cell) const = 0;
  // The puzzle's own description (a picture's), empty when it has none.
  virtual QString Description() const { return {}; }
};

// How a board is drawn besides its givens. Paper (the default) is black on white.
struct BoardStyle {
  // The position as the board holds it: the player's digits, colours, black cells and
  // "Itt nincs" marks, not only the givens.
  bool moves = false;
  // The window's colours (entries green, the map's colours full) instead of paper's.
  bool screenColours = false;
  // The keyboard cursor's cell (row, column from 1), framed; 0: none.
  int cursorRow = 0;
  int cursorColumn = 0;
};

// The drawing of `core`'s puzzle, made by its kind's row of the table of kinds (defined in
// PuzzleKinds.cpp): the givens alone (a blank board to solve), or the position as the style
// asks. With `solution` (board lines as the check and the solve tool give
// them), the solved board instead. Nullptr for a core that holds no board to draw.
std::unique_ptr<BoardDrawing> DrawingFor(const PuzzleCore& core,
                                         const std::vector<std::string>* solution = nullptr,
                                         const BoardStyle& style = BoardStyle());

// The largest cell (at most the drawing's LargestCell) at which the board fits in `room`;
// 0 when it fits at no cell size.
double FitCell(const BoardDrawing& drawing, QSizeF room);

// The puzzle's own description (a picture's), empty when it has none: printed as its title
// instead of the file's name. By the table of kinds, as DrawingFor.
QString PuzzleDescription(const PuzzleCore& core);

// What the kinds' drawings share on paper.
constexpr double kMillimetre = 72.0 / 25.4;
// A font whose height is `units` of the painter's units, whatever the device's resolution.
QFont FontOf(const QPainter& p, double units, bool bold);
// `text` centred in `box`, narrowed (never enlarged) when wider than the box.
void CentredText(QPainter& p, const QRectF& box, const QString& text);
void Line(QPainter& p, double x1, double y1, double x2, double y2, double width,
          const QColor& colour = Qt::black);
void Frame(QPainter& p, const QRectF& rect, double width);
// The keyboard cursor's frame inside cell `box`: the window's magenta, or black on paper.
void CursorFrame(QPainter& p, const QRectF& box, bool screenColours);
// The solution's character of cell (row, column), both from 1; 0 past its lines or with none.
char SolutionAt(const std::vector<std::string>* solution, int row, int column);

}  // namespace talvo::drawing

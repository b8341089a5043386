#pragma once
// The picture's board drawing: its grid with both clue areas, every fifth line thicker; the
// solution's black cells or the position's marks. The print, the PDF and talvo-print draw
// pictures through it, by the table of kinds.
//
// The window shows the picture in three grids that lay the cells out, scroll and repaint
// the cells that changed; what each cell shows there is decided by ScreenCells, from the
// same looks (PictureLook) the paper drawing takes its cells from.

#include <QColor>
#include <QFont>
#include <QString>
#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "GrLogCore.h"
#include "PelClrgrid.h"

namespace talvo::picture {

// The window's look of the picture: its cells' sizes, fonts and colours.
struct PictureLook {
  // The zoom steps (Nagyítás, Kicsinyítés): a board cell's size in pixels.
  static constexpr int kCellSteps[] = {5, 6, 7, 8, 9, 11, 14, 18, 23};
  static constexpr int kCellStepCount = sizeof kCellSteps / sizeof kCellSteps[0];
  // The grids' column width and the numbers' font size in points at a step.
  static void CellFigures(int step, int& width, int& fontSize);
  // The pixel size clue number `text` is drawn at in a cell `cellWidth` wide: the font's
  // own, or smaller where the text (from 2 pixels into its cell, cut at the cell's edge)
  // would leave no gap before the next cell's number.
  static int ClueFontPixels(const QFont& font, const QString& text, int cellWidth);

  // A board cell's brush: black, "Itt nincs" grey, the cursor's lines (option) light blue;
  // false for an empty cell off those lines, which keeps the grid's own brush.
  static bool BoardCellBrush(uint8_t value, bool onCursorLine, QColor& brush);
  // What a clue number's cell shows besides its number, on screen and on paper.
  struct ClueState {
    // Crossed out (Már nincs; its text starts with a blank).
    bool crossed = false;
    // With the line's progress shown (option): on a line whose marks cannot fit its clue,
    // and done.
    bool bad = false;
    bool done = false;
    // In the selection, whose colours the cell has.
    bool selected = false;
  };
  // A crossed-out number's cell is grey (true, `brush` set); a number on a line gone wrong
  // is red, a done one grey and struck through. A selected number keeps the selection's
  // ink. What the state leaves alone keeps the cell's own (paper's white and black).
  // Inline: every clue cell the window paints asks it.
  static bool ClueLook(const ClueState& state, QColor& brush, QColor& ink, bool& struck) {
    if (state.bad) {
      if (!state.selected) ink = QColor(210, 0, 0);
    } else if (state.done) {
      if (!state.selected) ink = QColor(150, 150, 150);
      struck = true;
    }
    if (state.crossed) brush = QColor(224, 224, 224);
    return state.crossed;
  }
};

// The picture window's cells as it shows them, and how each one looks: the board's marks,
// Tipp's frames, the cursor's frame and lines, the clue numbers crossed out, done or on a
// line gone wrong. The window's three grids ask it for every cell they paint.
class ScreenCells {
public:
  // What shows at the time of painting, asked of the window.
  struct Aids {
    // The keyboard cursor's frame and lines (not while the search runs, nor on a picture
    // taken of the window).
    std::function<bool()> cursor;
    // Tipp's frames.
    std::function<bool()> tip;
    // The clues' progress (options; not while the clues are edited).
    std::function<bool()> progress;
  };
  explicit ScreenCells(Aids aids) : aids_(std::move(aids)) {}

  // Sets the grids' cell hooks: the row clues', the column clues' and the board's.
  void Attach(TPelColorStringGrid* rowClues, TPelColorStringGrid* colClues,
              TPelColorStringGrid* board);

  // The marks shown, [row][column] from 0.
  uint8_t board[kMaxLines][kMaxLines] = {};
  // Tipp's step on a board `rows` x `cols`: the cells it rests on (from 0, row by row) and
  // the cells it changes (row, column from 1); none when `basis` and `changes` are empty.
  void SetTip(int rows, int cols, const std::vector<int>& basis,
              const std::vector<std::pair<int, int>>& changes);
  // By line (from 0): the clue grid's numbers done, by their place in the grid, and whether
  // the line's marks cannot fit its clue.
  uint64_t rowDone[kMaxLines] = {};
  uint64_t colDone[kMaxLines] = {};
  bool rowBad[kMaxLines] = {};
  bool colBad[kMaxLines] = {};

private:
  void BoardCellColor(int row, int col, QBrush& brush) const;
  void BoardCellOver(int col, int row, const QRect& rect, QPainter& p) const;
  void ClueCellColor(bool rowClues, int row, int col, TGridDrawState state, QBrush& brush,
                     TGridFont& font);
  // A clue cell's brush and number, from 2 pixels into the cell at the font's ascent, cut
  // at the cell's edge.
  void ClueCellContent(const QRect& rect, const QBrush& brush, const TGridFont& font,
                       const QString& text, QPainter& p);
  // A clue number's font, smaller where the text would reach its cell's edge.
  void FitClueFont(const QString& text, int cellWidth, TGridFont& font);

  Aids aids_;
  TPelColorStringGrid* grids_[3] = {};
  // Per board cell (row by row) while Tipp shows a step: 1 rests on it, 2 changes it.
  std::vector<uint8_t> tipMarks_;
  int tipRows_ = 0;
  int tipCols_ = 0;
  // The fitted pixel size of each text drawn, for the grids' font size and cell width of now.
  QHash<QString, int> fittedSizes_;
  int fittedFontSize_ = 0;
  int fittedWidth_ = 0;
};

// Nullptr for a puzzle without a board.
std::unique_ptr<drawing::BoardDrawing> MakePictureDrawing(const GrLogPuzzle& puzzle,
                                                          const std::vector<std::string>* solution,
                                                          const drawing::BoardStyle& style);

}  // namespace talvo::picture

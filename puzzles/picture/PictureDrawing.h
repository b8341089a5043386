#pragma once
// The picture's board drawing: its grid with both clue areas, every fifth line thicker; the
// solution's black cells or the position's marks. The print, the PDF and talvo-print draw
// pictures through it, by the table of kinds.
//
// The window shows the picture in three grids that lay the cells out and paint them one by
// one; what each cell looks like there (PictureLook) is the drawing's screen style, which
// the paper drawing's screen colours take too.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "GrLogCore.h"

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
  // A crossed-out clue number's brush (a cell whose text starts with a blank).
  static QColor CrossedClueBrush() { return QColor(224, 224, 224); }
  // A clue number's ink and strike-through, with the line's progress shown (option): red on
  // a line whose marks cannot fit its clue, grey and struck through when done. A selected
  // number keeps the selection's ink.
  static void ClueProgress(bool bad, bool done, bool selected, QColor& ink, bool& struck);
};

// Nullptr for a puzzle without a board.
std::unique_ptr<drawing::BoardDrawing> MakePictureDrawing(const GrLogPuzzle& puzzle,
                                                          const std::vector<std::string>* solution,
                                                          const drawing::BoardStyle& style);

}  // namespace talvo::picture

#pragma once
// The picture's board drawing: its grid with both clue areas, every fifth line thicker; the
// solution's black cells or the position's marks. The print, the PDF and talvo-print draw
// pictures through it, by the table of kinds.
//
// The window shows the picture in three grids that lay the cells out and paint them one by
// one; what each cell looks like there (PictureLook) is the drawing's screen style, which
// the paper drawing's screen colours take too.

#include <QColor>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "GrLogCore.h"

namespace talvo::picture {

// The window's colours of the picture.
struct PictureLook {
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

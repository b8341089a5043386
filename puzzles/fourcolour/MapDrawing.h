#pragma once
// The one drawing of a four-colour map: on paper (the print, the PDF) its walls between the
// areas and the given colours as light tints with their letters, so that black and white
// paper shows them; in the window, in whole pixels, the colours of the current palette (with
// the colour-blind-safe palette's letters and patterns), the borders, the frame, the clashes
// the option shows and, in edit mode, the cell lines and walls.
//
// The window keeps one drawing and records what its picture shows in Picture(); it then
// paints any part of the picture through PaintPicture, as the whole picture has it there.

#include <QColor>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "NegySzinMap.h"

class QPainter;

namespace talvo::fourcolour {

// Calls `run(first, last)` for each longest run first..last within from..to whose first
// index `starts` and whose every later index `continues(first, i)`.
template <class Starts, class Continues, class Run>
void ForEachRun(int from, int to, Starts starts, Continues continues, Run run) {
  for (int first = from; first <= to; ++first) {
    if (!starts(first)) continue;
    int last = first;
    while (last < to && continues(first, last + 1)) ++last;
    run(first, last);
    first = last;
  }
}

class MapDrawing final : public drawing::BoardDrawing {
public:
  // What the window's picture shows: the map's cells (with the blank ring round them, which
  // the borders read), the cell size, and the options it follows.
  struct Shown {
    int32_t cols = 0, rows = 0, cellSize = 0, width = 0, height = 0;
    bool editMode = false;
    bool valid = false;
    // Colours told apart by letters and patterns (the colour-blind-safe palette), and
    // touching areas of one colour marked.
    bool colourMarks = false;
    bool mistakes = false;
    TMapGrid grid;
  };

  // An empty picture, for a window to fill.
  MapDrawing() = default;
  // The map's areas with their given colours, or the solution's (board lines, a digit 1..4
  // a cell). `safeColours`: the screen colours are the colour-blind-safe palette's.
  MapDrawing(const TNegySzinMap& map, const std::vector<std::string>* solution,
             const drawing::BoardStyle& style, bool safeColours);

  QSizeF SizeAt(double cell) const override { return {cols_ * cell, rows_ * cell}; }
  double LargestCell() const override { return 10 * drawing::kMillimetre; }
  double LeastCell() const override { return drawing::kLeastFontPoints / 0.6; }
  void Draw(QPainter& p, QPointF topLeft, double cell) const override;

  Shown& Picture() { return shown_; }
  const Shown& Picture() const { return shown_; }
  // The cell (row, column from 1) in the picture.
  QRect CellRect(int row, int column) const {
    return QRect((column - 1) * shown_.cellSize, (row - 1) * shown_.cellSize, shown_.cellSize,
                 shown_.cellSize);
  }
  // The picture's layers within `part`, over white there, as the whole picture has them.
  void PaintPicture(QPainter& p, const QRect& part) const;

  // Colour code 1..4 (0 white) in the window's palette.
  static QColor ColourOf(int code, bool colourMarks);

private:
  void PaintColourMarks(QPainter& p, const QRect& part, int r0, int r1, int c0, int c1) const;
  void PaintClashes(QPainter& p, int r0, int r1, int c0, int c1) const;
  void PaintEditOverlay(QPainter& p) const;
  int AreaAt(int r, int c) const { return area_[r * cols_ + c]; }

  // On paper.
  int cols_ = 0;
  int rows_ = 0;
  drawing::BoardStyle style_;
  bool safeColours_ = false;
  // Each cell's area, row by row; each area's colour (0 none) and letter cell.
  std::vector<int> area_;
  std::vector<int> colours_;
  std::vector<int> letterCell_;
  // In the window.
  Shown shown_;
};

}  // namespace talvo::fourcolour

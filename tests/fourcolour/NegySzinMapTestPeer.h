#pragma once
// What only the tests do to a map: set its cells and size by hand and call the fills, the row
// parser and the search from a later cell directly.

#include <string_view>

#include "NegySzinMap.h"

namespace talvo::fourcolour {

class TNegySzinMapTestPeer {
public:
  static TMapCell& Cell(TNegySzinMap& m, int col, int row) { return m.MutableCell(col, row); }
  // Any size, 0 included, and without touching the cells.
  static void SetSize(TNegySzinMap& m, int cols, int rows) {
    m.mapCols_ = cols;
    m.mapRows_ = rows;
  }
  static void ParseMapRow(TNegySzinMap& m, int row, std::string_view line) {
    TNegySzinMap::ParseMapRow(m.grid_, m.mapCols_, row, line);
  }
  static void FloodColour(TNegySzinMap& m, int col, int row, int colour) {
    m.FloodColour(col, row, colour);
  }
  static void FloodArea(TNegySzinMap& m, int col, int row, int number) {
    m.FloodArea(col, row, TAreaLabel::FromNumber(number));
  }
  static void SolveFrom(TNegySzinMap& m, int k, talvo::StepHook& hook, bool& stopRequested) {
    m.SolveFrom(k, hook, stopRequested);
  }
};

}  // namespace talvo::fourcolour

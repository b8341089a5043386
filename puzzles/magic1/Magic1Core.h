#pragma once
// Magic square 1: a 9x9 board whose rows, columns and 3x3 regions each hold 1..9 once.
// File *.bv1: nine lines of nine characters.

#include "MagicCore.h"

namespace talvo::magic {

class Magic1Core : public MagicCore {
public:
  Magic1Core();
  const char* KindExtension() const override { return ".bv1"; }

  // The region of a cell, 1..9: regions 1..3 form the top band, left to right. Region k's
  // digits are the kind's own set k.
  static int Region(int row, int column) { return 3 * ((row - 1) / 3) + (column - 1) / 3 + 1; }

protected:
  ReadOutcome ReadFile(TextReader& in) override { return ReadBoardLines(in); }
  void OwnSets(int row, int column, int& first, int& second) const override {
    first = Region(row, column);
    second = 0;
  }
};

}  // namespace talvo::magic

#pragma once
// Magic square 1: a 9x9 board whose rows, columns and 3x3 regions each hold 1..9 once.
// File *.bv1: nine lines of nine characters.

#include "MagicCore.h"

namespace talvo::magic {

class Magic1Core : public MagicCore {
public:
  Magic1Core();

  // Digits present in region k (1..9): regions 1..3 form the top band, left to right.
  DigitSet (&BoxDigits)[kMaxSize + 1] = OwnDigits;

  static int Region(int row, int column) { return 3 * ((row - 1) / 3) + (column - 1) / 3 + 1; }

  std::string SaveText() const override { return BoardRowsText(); }

protected:
  LoadError ReadFile(TextReader& in) override { return ReadBoardLines(in); }
  void BindOwnSets(int row, int column, DigitSet*& first, DigitSet*& second) override;
};

}  // namespace talvo::magic

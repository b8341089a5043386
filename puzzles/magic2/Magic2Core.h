#pragma once
// Magic square 2: an NxN board (N 5..9) whose rows, columns and both diagonals each hold
// 1..N once. File *.bv2: a size line, then N lines of N characters.

#include "MagicCore.h"

namespace talvo::magic {

constexpr int kMinSize2 = 5;
// The kind's own sets: the digits on the main diagonal (row = column) and on the
// anti-diagonal (row + column = N + 1); the centre of an odd board feeds both.
constexpr int kDiagonalSet = 1;
constexpr int kAntiDiagonalSet = 2;

class Magic2Core : public MagicCore {
public:
  Magic2Core();
  const char* KindExtension() const override { return ".bv2"; }

  bool OnDiagonal(int row, int column) const { return row == column; }
  bool OnAntiDiagonal(int row, int column) const { return row + column == Size() + 1; }

  // The size of a new puzzle's board (5..9; an answer outside is brought into range).
  // Empties the board.
  void SetBoardSize(int n);

protected:
  std::string SizeLine() const override { return std::to_string(Size()) + "\r\n"; }
  ReadOutcome ReadFile(TextReader& in) override;
  void OwnSets(int row, int column, int& first, int& second) const override;
};

}  // namespace talvo::magic

#include "Magic2Core.h"

#include <algorithm>

#include "TextReader.h"

namespace talvo::magic {

Magic2Core::Magic2Core() : MagicCore(kMinSize2) { SetSize(kMinSize2); }

void Magic2Core::SetBoardSize(int n) {
  ClearBoard();
  SetSize(std::clamp(n, kMinSize2, kMaxSize));
}

void Magic2Core::OwnSets(int row, int column, int& first, int& second) const {
  first = OnDiagonal(row, column) ? kDiagonalSet : 0;
  second = OnAntiDiagonal(row, column) ? kAntiDiagonalSet : 0;
  if (!first) std::swap(first, second);
}

ReadOutcome Magic2Core::ReadFile(TextReader& in) {
  int64_t n = 0;
  if (!in.ReadInteger(n)) return ReadOutcome::Structure;
  if (n < kMinSize2 || n > kMaxSize) return ReadOutcome::DataSize;
  in.SkipLine();
  const int before = Size();
  SetSize(static_cast<int>(n));
  const ReadOutcome outcome = ReadBoardLines(in);
  if (outcome != ReadOutcome::Loaded) SetSize(before);
  return outcome;
}

}  // namespace talvo::magic

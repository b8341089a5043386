#include "Magic2Core.h"

#include <algorithm>

#include "TextReader.h"

namespace talvo::magic {

Magic2Core::Magic2Core() : MagicCore(kMinSize2) {
  SetSize(kMinSize2);
  FullDigits = DigitsUpTo(kMinSize2);
}

void Magic2Core::SetBoardSize(int n) {
  ClearBoard();
  SetSize(std::clamp(n, kMinSize2, kMaxSize));
  FullDigits = DigitsUpTo(Size());
}

void Magic2Core::BindOwnSets(int row, int column, DigitSet*& first, DigitSet*& second) {
  first = OnDiagonal(row, column) ? &DiagonalDigits : nullptr;
  second = OnAntiDiagonal(row, column) ? &AntiDiagonalDigits : nullptr;
  if (!first) std::swap(first, second);
}

LoadError Magic2Core::ReadFile(TextReader& in) {
  int64_t n = 0;
  if (!in.ReadInteger(n)) return LoadError::Structure;
  if (n < kMinSize2 || n > kMaxSize) return LoadError::DataSize;
  in.SkipLine();
  const int before = Size();
  SetSize(static_cast<int>(n));
  LoadError error = ReadBoardLines(in);
  if (error != LoadError::None) {
    SetSize(before);
    return error;
  }
  FullDigits = DigitsUpTo(Size());
  return LoadError::None;
}

std::string Magic2Core::SaveText() const {
  return std::to_string(Size()) + "\r\n" + BoardRowsText();
}

}  // namespace talvo::magic

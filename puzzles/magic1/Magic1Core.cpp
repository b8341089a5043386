#include "Magic1Core.h"

namespace talvo::magic {

Magic1Core::Magic1Core() : MagicCore(9) {
  SetSize(9);
  FullDigits = DigitsUpTo(9);
}

void Magic1Core::BindOwnSets(int row, int column, DigitSet*& first, DigitSet*& second) {
  first = &OwnDigits[Region(row, column)];
  second = nullptr;
}

}  // namespace talvo::magic

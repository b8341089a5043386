#pragma once
// The tests' view of a magic-square core's digit sets, which the program itself reads only
// through the cell tests (CellSets, Fits, PopupFor, CheckSolved).

#include "Magic1Core.h"
#include "Magic2Core.h"
#include "MagicCore.h"

namespace talvo::magic {

class MagicCoreTestPeer {
public:
  static DigitSet RowDigits(const MagicCore& core, int row) { return core.rowDigits_[row]; }
  static DigitSet ColumnDigits(const MagicCore& core, int column) {
    return core.columnDigits_[column];
  }
  // Magic square 1: region k's digits (Magic1Core::Region).
  static DigitSet BoxDigits(const MagicCore& core, int k) { return core.ownDigits_[k]; }
  // Magic square 2.
  static DigitSet DiagonalDigits(const MagicCore& core) { return core.ownDigits_[kDiagonalSet]; }
  static DigitSet AntiDiagonalDigits(const MagicCore& core) {
    return core.ownDigits_[kAntiDiagonalSet];
  }
  static DigitSet FullDigits(const MagicCore& core) { return core.fullDigits_; }
};

}  // namespace talvo::magic

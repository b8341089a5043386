#pragma once
// The rules of both magic squares as Gecode constraints, shared by the check's model and the
// generator's level probe (which varies only the all-different's strength). Included by the
// model files only.

#include <gecode/int.hh>

#include "MagicCheck.h"

namespace talvo::check {

// All different in every row and column and in each 3x3 region (magic square 1) or both
// diagonals (magic square 2) of the N x N `cells` (row by row, digits 1..N), at `strength`;
// each given fixed, and each entry too when `withEntries`.
void PostMagicRules(Gecode::Space& home, const Gecode::IntVarArray& cells, const MagicInput& in,
                    bool withEntries, Gecode::IntPropLevel strength);

}  // namespace talvo::check

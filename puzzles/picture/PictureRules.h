#pragma once
// A picture's clues as Gecode constraints, for the generator's level probe and its search.
// Included by the model files only.

#include <gecode/int.hh>

#include "PictureCheck.h"

namespace talvo::check {

// One automaton per row and per column of the rows x cols `cells` (row by row, 1 black), so
// that each line propagates as a line solver would.
void PostPictureLines(Gecode::Space& home, const Gecode::BoolVarArray& cells,
                      const PictureInput& in);

}  // namespace talvo::check

#pragma once
// A picture's clues as Gecode constraints, shared by the check's model and the generator's
// level probe. Included by the model files only.

#include <gecode/int.hh>

#include "PictureCheck.h"

namespace talvo::check {

// One automaton per row and per column of the rows x cols `cells` (row by row, 1 black), so
// that each line propagates as a line solver would.
void PostPictureLines(Gecode::Space& home, const Gecode::BoolVarArray& cells,
                      const PictureInput& in);

}  // namespace talvo::check

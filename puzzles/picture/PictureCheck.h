#pragma once
// The check of a picture-logic puzzle: how many pictures fit the clues, by a constraint
// model with one automaton per row and per column, so each line propagates as a line
// solver would.

#include <cstdint>
#include <vector>

#include "CheckResult.h"

namespace talvo::check {

struct PictureInput {
  int rows = 0;
  int cols = 0;
  // The clue of each row (top to bottom) and each column (left to right): the lengths of
  // the black groups in order; an empty line (the file's "0") has none.
  std::vector<std::vector<int>> rowClues;
  std::vector<std::vector<int>> colClues;
  // The player's marks, row by row: 1 black, -1 marked "not here", 0 none. Empty for none.
  std::vector<int8_t> marks;
};

// The count of solutions (0, 1, or 2 for two or more), stopped by the control's flag, with
// its nodes and failures published to the control's progress as the search goes.
CheckResult CheckPicture(const PictureInput& input, const CheckControl& control = {});

}  // namespace talvo::check

#pragma once
// New picture-logic puzzles with exactly one picture: from a random picture of a chosen
// density or from the cells of an image, repaired towards uniqueness by changing cells
// where a second picture differs, as few as it takes. Levels 1 and 2 ask for a puzzle that
// line propagation alone solves (line by line), level 3 for one that needs search.

#include "Generate.h"

namespace talvo::picture {

generate::Result GeneratePicture(const generate::Options& options, const check::StopFlag* stop,
                                 const generate::Progress& progress);

// The clue of each line of a picture (rows x cols cells row by row, 1 black): the lengths of
// its black groups; an empty line has none.
std::vector<std::vector<int>> RowRuns(const std::vector<uint8_t>& cells, int rows, int cols);
std::vector<std::vector<int>> ColumnRuns(const std::vector<uint8_t>& cells, int rows, int cols);

// The kind's row for the table of kinds.
const generate::Generator& PictureGenerator();

}  // namespace talvo::picture

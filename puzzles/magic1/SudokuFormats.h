#pragma once
// Sudoku files of other programs and sites, read into magic square 1's own file and written
// from its board: a line of 81 cells (digits 1..9, "0" or "." for an empty cell), a file
// of many such lines (each perhaps followed by a comment), and the 81 cells spread over
// nine lines with or without the separators "|", "-", "+" and blanks (the .sdk and .ss
// layouts). Lines starting with "#" are comments. Qt-free; failures are values.

#include <string>
#include <string_view>
#include <vector>

#include "ForeignText.h"

namespace talvo {
class PuzzleCore;
}

namespace talvo::magic {

// The puzzles a sudoku text holds, each as 81 cells ("1".."9", "." for empty), with the
// first characters of each puzzle's line for a pick list; or the error.
struct SudokuText {
  std::vector<std::string> puzzles;
  std::vector<std::string> labels;
  std::string error;
};
SudokuText ParseSudokuText(std::string_view data);

// Puzzle number `index` (from 1) of the text as a .bv1 file.
ImportResult ImportSudoku(std::string_view data, int index);
// The pick list's entries, one a puzzle (none for a text that cannot be read).
std::vector<std::string> SudokuLabels(std::string_view data);

// The givens of a magic square 1 core as one line of 81 characters, "." for empty, and as
// nine lines of nine (the .sdk layout). False for a board that is not 9 x 9.
bool WriteSudokuLine(PuzzleCore& core, std::string& bytes);
bool WriteSudokuGrid(PuzzleCore& core, std::string& bytes);

}  // namespace talvo::magic

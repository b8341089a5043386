#pragma once
// The picture's board drawing: its grid with both clue areas, every fifth line thicker; the
// solution's black cells or the position's marks. The print, the PDF and talvo-print draw
// pictures through it, by the table of kinds.

#include <memory>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "GrLogCore.h"

namespace talvo::picture {

// Nullptr for a puzzle without a board.
std::unique_ptr<drawing::BoardDrawing> MakePictureDrawing(const GrLogPuzzle& puzzle,
                                                          const std::vector<std::string>* solution,
                                                          const drawing::BoardStyle& style);

}  // namespace talvo::picture

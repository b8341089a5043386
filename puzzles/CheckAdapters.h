#pragma once
// Fills each kind's check input from the kind's core. The one place that reads the cores
// for the check, so a change of a core's tables touches only this file.

#include "fourcolour/MapCheck.h"
#include "magic/MagicCheck.h"
#include "picture/PictureCheck.h"

namespace talvo::magic {
class MagicCore;
}
namespace talvo::fourcolour {
class TNegySzinMap;
}
namespace talvo::picture {
class GrLogPuzzle;
}

namespace talvo::check {

// Givens are the black digits, entries the green ones.
MagicInput MagicInputFrom(const talvo::magic::MagicCore& core, bool diagonals);

// Areas are the cells of equal label. In edit mode the areas are those a save would write
// (the walls and colours rebuilt into labels on a copy), every coloured area a given;
// otherwise an area labelled exactly "A".."D" is given and any other coloured area a move.
MapInput MapInputFrom(const talvo::fourcolour::TNegySzinMap& map, bool editMode);

// Clue lines from the clue tables as the core's solved test reads them (the slots before the
// first 0 slot); marks from the work board.
PictureInput PictureInputFrom(const talvo::picture::GrLogPuzzle& puzzle);

// A solution's lines onto the board, as the end of Auto leaves it: the givens kept, every
// other cell from the lines. False when the lines do not fit the board.
bool FillMagic(talvo::magic::MagicCore& core, const std::vector<std::string>& lines);
bool FillMap(talvo::fourcolour::TNegySzinMap& map, const std::vector<std::string>& lines);
bool FillPicture(talvo::picture::GrLogPuzzle& puzzle, const std::vector<std::string>& lines);

}  // namespace talvo::check

#pragma once
// New four-colour maps with exactly one colouring: R x C cells in K connected areas grown
// from random seeds, a random four-colouring, given areas added until the colouring is
// unique, then taken away while it stays unique.

#include "Generate.h"

namespace talvo::fourcolour {

generate::Result GenerateMap(const generate::Options& options, const check::StopFlag* stop,
                             const generate::Progress& progress);

// Why no map of these options can be of the level asked for, or empty: in a map with one
// colouring an area left open must touch areas of the three other colours, so
//  - on one row or one column (an area touches at most two others) and with at most four
//    areas (two open areas would touch the same others and could swap colours) every area
//    but at most one is given, and the easiest tier colours the rest;
//  - with every cell an area of its own on two rows or two columns no area touches more than
//    three others and no three touch each other, so the second tier never has a step;
//  - with every cell an area of its own (a grid: at most four neighbours, no odd cycle) a map
//    with one colouring always has an open area with one colour left, so the easiest tier
//    colours every map that can be made.
std::string MapRefusal(const generate::Options& options);

// The kind's row for the table of kinds.
const generate::Generator& MapGenerator();

}  // namespace talvo::fourcolour

#pragma once
// New four-colour maps with exactly one colouring: R x C cells in K connected areas grown
// from random seeds, a random four-colouring, given areas added until the colouring is
// unique, then taken away while it stays unique.

#include "Generate.h"

namespace talvo::fourcolour {

generate::Result GenerateMap(const generate::Options& options, const check::StopFlag* stop,
                             const generate::Progress& progress);

// The kind's row for the table of kinds.
const generate::Generator& MapGenerator();

}  // namespace talvo::fourcolour

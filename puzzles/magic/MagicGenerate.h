#pragma once
// New magic squares with exactly one solution: a random complete board, then givens taken
// away in a random order (a symmetric pair together) while the check still finds one
// solution, until none more can go. Magic square 1 is 9x9 with regions, magic square 2
// N x N (5..9) with diagonals.

#include "Generate.h"

namespace talvo::magic {

generate::Result GenerateMagic1(const generate::Options& options, const check::StopFlag* stop,
                                const generate::Progress& progress);
generate::Result GenerateMagic2(const generate::Options& options, const check::StopFlag* stop,
                                const generate::Progress& progress);

// The kind's row for the table of kinds.
const generate::Generator& Magic1Generator();
const generate::Generator& Magic2Generator();

}  // namespace talvo::magic

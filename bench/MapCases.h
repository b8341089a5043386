#pragma once
// Generated 32 x 32 maps for the check's benchmark: areas grown from random seeds until
// every cell belongs to one (as make_cases.py grows its map), some of them given a colour.
// Given areas are labelled A..D as in a file, so all areas given the same colour form one.

#include <cstdint>

#include "MapCheck.h"

namespace bench {

// Given colours taken from one colouring of the map (so it has one), or drawn at random
// (so it may have none).
enum class Givens { FromColouring, Random };

talvo::check::MapInput GrownMap(int areas, int givens, Givens kind, uint32_t seed);

// `regions` regions grown as above, then put under `labels` labels drawn at random, so an
// area may lie in several places: a map that need not be a plane map, no givens.
talvo::check::MapInput ScatteredMap(int regions, int labels, uint32_t seed);

}  // namespace bench

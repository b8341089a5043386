#pragma once
// The step solver of four-colour maps: each area's colours still open, and the techniques a
// person uses on them, the easiest first:
//   tier 1 an area with one colour left;
//   tier 2 a colour that only one area of a set of mutually touching areas can take (when
//          the set's areas must between them use every colour they have open), and a colour
//          forced because each other one leads, by tier 1 alone, to an area with no colour;
//   tier 3 a guess: the solution's colour for an area of fewest colours.
// Every step colours one area.

#include <array>
#include <vector>

#include "MapCheck.h"
#include "Steps.h"

namespace talvo::steps {

struct MapStepOptions {
  // The solution: each area's colour 1..4; without it the path stops where a guess is needed.
  std::vector<int> solution;
  // End the path after this many steps; 0 for no limit.
  int maxSteps = 0;
  // Use no technique above this tier (the generator's test of a level); 0 for all.
  int maxTier = 0;
  // Only the outcome (solved, grade, the steps' techniques and colours): no step's basis or
  // reason, for the generator, which asks this hundreds of times per map.
  bool outcomeOnly = false;
};

// What a path needs of a map's areas alone, whatever is coloured: each area's neighbours
// (ascending) and the groups of three or four areas that all touch each other.
struct MapLayout {
  explicit MapLayout(const check::MapInput& map);
  std::vector<std::vector<int>> neighbours;
  std::vector<std::array<int, 4>> cliques;  // a group of three ends in -1
};

// The path from the map's given colours and the player's colours, all taken as known.
Path SolveMap(const check::MapInput& map, const MapStepOptions& options = {});
// The same on the map's layout made once, for many paths on one map (the generator's tests of
// its givens).
Path SolveMap(const check::MapInput& map, const MapLayout& layout, const MapStepOptions& options);

}  // namespace talvo::steps

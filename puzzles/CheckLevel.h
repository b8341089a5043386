#pragma once
// How hard a puzzle is for the constraint engine, measured and not guessed: whether
// propagation alone fixes every cell, with the plain (value) propagation or only with the
// strongest (domain-consistent) one, or whether the engine has to search. The generators'
// levels rest on this.

#include <cstdint>
#include <vector>

#include "CheckResult.h"
#include "fourcolour/MapCheck.h"
#include "magic/MagicCheck.h"
#include "picture/PictureCheck.h"

namespace talvo::check {

struct LevelProbe {
  bool completed = false;  // false: stopped
  // 1: value propagation alone solves it; 2: only domain-consistent propagation does;
  // 3: the engine needs search. 0: propagation fails (no solution).
  int level = 0;
  // The engine's search for every solution with the strongest propagation.
  int64_t nodes = 0;
  int64_t failures = 0;
};

// Magic squares: all different by value, then domain-consistent all different.
LevelProbe LevelMagic(const MagicInput& input, const StopFlag* stop = nullptr);
// Maps: plain difference of touching areas, then domain-consistent all different on every
// group of areas that all touch each other (three or four).
LevelProbe LevelMap(const MapInput& input, const StopFlag* stop = nullptr);
// Pictures: line propagation (each line's automaton) is already domain consistent, so the
// answer is 1 or 3.
LevelProbe LevelPicture(const PictureInput& input, const StopFlag* stop = nullptr);

// Up to two colourings of the map by the strongest model (a faster search than the plain
// check's on maps with few givens): the colour of each area, 1..4. False when stopped.
bool MapColourings(const MapInput& input, const StopFlag* stop,
                   std::vector<std::vector<int>>& found);
// Whether the map has a colouring in which `area` is not `colour` (in `found`), by the same
// model; one search that ends at the first such colouring. False when stopped.
bool MapColouringAvoids(const MapInput& input, int area, int colour, const StopFlag* stop,
                        bool& found);

// Up to two pictures of the clues, row by row, 1 black, by a plain depth-first search whose
// order depends on nothing but the clues (so the generator's repair is the same on every
// machine). False when stopped.
bool PictureSolutions(const PictureInput& input, const StopFlag* stop,
                      std::vector<std::vector<uint8_t>>& found);

// Picture cells that line propagation alone leaves open, row by row; empty when it fixes
// every cell. `failed` is set when propagation finds no picture.
std::vector<int> PictureOpenCells(const PictureInput& input, bool& failed);

}  // namespace talvo::check

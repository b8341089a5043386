#pragma once
// The check of both magic squares: how many ways the board can be completed, by a
// constraint model (all different in every row, column and 3x3 region or diagonal).

#include <cstdint>

#include "CheckResult.h"

namespace talvo::check {

struct MagicInput {
  int size = 9;             // N: digits 1..N on an N x N board
  bool diagonals = false;   // magic square 2: both diagonals too; magic square 1: the regions
  // [row][column] from 1; 0 empty, else the digit.
  uint8_t givens[10][10] = {};
  uint8_t entries[10][10] = {};  // the player's digits; 0 where none
};

// True when some entry was made.
bool HasEntries(const MagicInput& input);

CheckResult CheckMagic(const MagicInput& input, const CheckControl& control = {});

// The search the check uses (Restarts), or the plain depth-first one with the smallest
// domain first that it used before, kept to be measured against it.
enum class MagicSearch { Restarts, DepthFirst };
CheckResult CheckMagic(const MagicInput& input, const CheckControl& control, MagicSearch search);

}  // namespace talvo::check

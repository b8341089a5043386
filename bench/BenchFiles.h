#pragma once
// The largest puzzle files of each kind, written into a temporary folder for the readers'
// and the redraws' benchmarks.

#include <string>

std::string BenchFile(const std::string& name);  // path of a made-up file

// 9x9 magic square 1 with a few givens, 9x9 magic square 2, a 32 x 32 map, a 100 x 100
// picture-logic puzzle.
std::string LargestMagic1();
std::string LargestMagic2();
std::string LargestMap();
std::string LargestPicture();

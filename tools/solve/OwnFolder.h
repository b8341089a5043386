#pragma once
#include <string>

// The folder this program was started from, with its final slash; empty when unknown. The
// tool's private files are found from it (beside it in the build tree, and where the
// install puts them relative to it).
std::string OwnFolder();

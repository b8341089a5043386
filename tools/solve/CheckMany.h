#pragma once
#include <cstdint>
#include <string>
#include <vector>

// talvo-solve --check FILE...: the check of a collection in one run. Each puzzle gives one
// line, in the order of the files: "LABEL: solutions: 0|1|2|unknown seconds: S", or
// "LABEL: " and the reason the puzzle could not be read. LABEL is the file's name, and for a
// file of several puzzles (the formats the frame imports) "FILE#N" for its N-th. Then
// "summary: solutions 0: A, 1: B, 2: C, unknown: D; unreadable: E". The checks run on up
// to `jobs` worker processes, each check within its worker's thread, each stopped after
// timeoutSeconds (> 0) as --timeout stops one. The largest puzzles begin first; once none
// is left to begin, a worker that would idle checks the longest-running one again with the
// racing portfolio, and the first answer counts. With one job each check races as a single
// one does. Exit 0 when every puzzle was read, 1 when one was not.
//
// A single file of another program's format that holds one puzzle answers as a single
// file of the program's own does (RunCheck).
int RunCheckMany(const std::vector<std::string>& files, int64_t jobs, double timeoutSeconds);

#pragma once
// What a puzzle check answers, the same for every kind: how many solutions the puzzle has
// (0, 1, or 2 meaning two or more), the boards found, and whether the player's moves still
// lead to a solution. Qt-free and free of the engine's headers, so windows and tools can
// hold one without pulling in the solver.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace talvo::check {

struct CheckResult {
  // False when the stop flag ended the search: nothing below is meaningful then.
  bool completed = false;
  int solutions = 0;  // 0, 1, or 2 for two or more
  // Board lines in the solve tool's notation, up to two distinct solutions.
  std::vector<std::string> first;
  std::vector<std::string> second;
  // Set when the input held moves of the player: whether they still lead to a solution.
  bool hadMoves = false;
  bool movesLead = false;
  // A solution that keeps the player's moves (board lines), when movesLead.
  std::vector<std::string> withMoves;
};

// Raised from any thread; the engine polls it between nodes of its search.
using StopFlag = std::atomic<bool>;

// The engine's run on a copy of a puzzle, safe to call on another thread.
using CheckJob = std::function<CheckResult(const StopFlag*)>;

}  // namespace talvo::check

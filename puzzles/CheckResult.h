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
  // False when the stop flag ended the search: nothing below is meaningful then, except
  // the engine's work so far.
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
  // Maps with two or more colourings and colours that no given uses: 1 when every other
  // colouring is a swap of such colours, 2 when there is one that is not. 0: not asked.
  int apartFromSwaps = 0;
  // The engine's work over all its searches of this check.
  long long nodes = 0;
  long long failures = 0;
};

// Raised from any thread; the engine polls it between nodes of its search.
using StopFlag = std::atomic<bool>;

// The engine's work while it runs, raised by the engine and read from any thread (the
// window shows it every second). Totals over the check's searches so far.
struct CheckProgress {
  std::atomic<long long> nodes{0};
  std::atomic<long long> failures{0};
};

// What a check's run gets besides its puzzle: the stop flag, where to publish progress and
// how many threads it may use, all optional. Made from a bare flag, so `Check…(input, stop)`
// and `job(stop)` still read.
struct CheckControl {
  CheckControl() = default;
  CheckControl(const StopFlag* stopFlag, CheckProgress* progressOut = nullptr,  // NOLINT
               int threadBudget = kAnyThreads)
      : stop(stopFlag), progress(progressOut), threads(threadBudget) {}
  bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
  // A job written for a bare flag still fits a CheckJob.
  operator const StopFlag*() const { return stop; }  // NOLINT

  // The check may race helper threads of its own (one puzzle in a window, one --check).
  static constexpr int kAnyThreads = 0;
  // Only the calling thread: where many puzzles are checked at once, the parallelism is
  // across the puzzles, and racing threads of each would only contend for the cores.
  static constexpr int kCallingThread = 1;

  const StopFlag* stop = nullptr;
  CheckProgress* progress = nullptr;
  int threads = kAnyThreads;
  // How long the same check has already searched alone elsewhere: a second copy of a long
  // check in a batch, on cores that would idle. A racing check starts its helpers at once
  // then (they wait only so as to spare a quick puzzle their start) and those that wait
  // for memory's sake that much sooner.
  double searchedAlone = 0;
};

// The engine's run on a copy of a puzzle, safe to call on another thread.
using CheckJob = std::function<CheckResult(const CheckControl&)>;

}  // namespace talvo::check

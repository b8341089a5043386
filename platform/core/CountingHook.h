#pragma once
// The counting of Auto, one for the window, the solve tool and the tests: every step is
// counted, every StepInterval-th one is a redraw step, and after each step the runner gets
// its turn (the window handles its messages there, the solve tool its step limit).
//
// The step counter starts at 1, so the first redraw comes one step early; the interval is
// read at every step, so a change made during the search applies at once.

#include <cstdint>

#include "PuzzleCore.h"
#include "StepHook.h"

namespace talvo {

// Whoever runs the search: what a redraw step shows and what follows every step.
class SearchRunner {
public:
  virtual ~SearchRunner() = default;
  // A redraw: shows the board (or notes it for showing) and takes Solved from the core.
  virtual void Redraw() = 0;
  // After every counted step, redraw or not.
  virtual void AfterStep() {}
  // Once before the search starts, after the first redraw, and once when it has returned,
  // before the last redraw.
  virtual void SearchStarting() {}
  virtual void SearchEnded() {}
};

class CountingHook final : public StepHook {
public:
  // The counters live with the runner (the window shows them as its own fields).
  CountingHook(SearchRunner& runner, const int32_t& interval, int32_t& stepCounter,
               int64_t& steps, int64_t& redraws)
      : runner_(runner),
        interval_(interval),
        stepCounter_(stepCounter),
        steps_(steps),
        redraws_(redraws) {}

  // The counters as Auto starts them: two redraws (before and after the search) are counted
  // in advance.
  void Start() {
    stepCounter_ = 1;
    steps_ = 0;
    redraws_ = 2;
  }

  void Step() override {
    ++steps_;
    if (++stepCounter_ >= interval_) {
      ++redraws_;
      runner_.Redraw();
      stepCounter_ = 0;
    }
    runner_.AfterStep();
  }

private:
  SearchRunner& runner_;
  const int32_t& interval_;
  int32_t& stepCounter_;
  int64_t& steps_;
  int64_t& redraws_;
};

// The search part of Auto, after the caller's Restart: the stop flag cleared, the counters
// started, the first position, a redraw, the search, the last redraw.
inline void RunCountedSearch(PuzzleCore& core, CountingHook& hook, SearchRunner& runner,
                             bool& stopRequested) {
  stopRequested = false;
  hook.Start();
  core.PrepareSearch();
  runner.Redraw();
  runner.SearchStarting();
  core.Search(hook, stopRequested);
  runner.SearchEnded();
  runner.Redraw();
}

}  // namespace talvo

#pragma once
// The counting of Auto, one for the window, the solve tool and the tests: every step is
// counted, every StepInterval-th one is a redraw step, and the runner gets its turn between
// steps (the window handles its messages there, the solve tool its step limit).
//
// The step counter starts at 1, so the first redraw comes one step early; a change of the
// interval applies from the next step on.
//
// A step costs an increment and a countdown. The countdown ends where the runner wants its
// turn or at the next redraw step the runner wants shown; the redraw steps in between are
// counted in arrears then, so every counter is exact whenever the runner or anything it
// calls reads it. The searches run with this hook's own type (WithStepHook), so its step
// is inlined into them.

#include <cstdint>

#include "PuzzleCore.h"
#include "StepHook.h"

namespace talvo {

// Whoever runs the search: what a redraw step shows and what comes between steps.
class SearchRunner {
public:
  virtual ~SearchRunner() = default;
  // A redraw: shows the board (or notes it for showing) and takes Solved from the core.
  // During the search it runs only at the redraw steps RedrawWanted asked for.
  virtual void Redraw() = 0;
  // Whether the next redraw step is to be redrawn; the others are only counted. Asked
  // after every turn.
  virtual bool RedrawWanted() { return false; }
  // The runner's turn, after the step at which it was due (and that step's redraw): gives
  // the number of steps until the next turn, at least 1.
  virtual int64_t Turn() { return INT64_MAX; }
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
        redraws_(redraws),
        counted_(steps) {}

  // The counters as Auto starts them: two redraws (before and after the search) are counted
  // in advance. The runner's first turn comes at the first step.
  void Start() {
    stepCounter_ = 1;
    steps_ = 0;
    redraws_ = 2;
    counted_ = 0;
    turnAt_ = 1;
    countdown_ = 1;
    every_ = interval_ < 1 ? 1 : interval_;
  }

  void Step() override {
    ++steps_;
    if (--countdown_ == 0) CountdownEnded();
  }

  // Brings the counters up to the steps made so far and plans anew with the interval as it
  // is now: for a change of the interval made between the runner's turns.
  void Recount();
  // The search has returned: the counters are brought up to date, and steps made outside
  // Auto's search (a test's) are counted one by one, each followed by the runner's turn.
  void Finish();
  // The runner's next turn comes at the next step.
  void TurnAtNextStep() {
    turnAt_ = steps_ + 1;
    countdown_ = 1;
  }

private:
  void CountdownEnded();
  // Counts the redraw steps among the steps since the last count; true when the last of them
  // is one.
  bool CountSteps();
  // Sets the countdown to the runner's turn or to the next redraw step the runner wants.
  void Plan();

  SearchRunner& runner_;
  const int32_t& interval_;
  int32_t& stepCounter_;
  int64_t& steps_;
  int64_t& redraws_;
  int64_t countdown_ = 1;
  // The steps counted so far, the step of the runner's next turn, and the interval those
  // steps were made with.
  int64_t counted_;
  int64_t turnAt_ = 0;
  int32_t every_ = 1;
};

// Runs search(hook) with Auto's counting hook as its own type, so that its step is inlined
// into the search; any other hook through the interface.
template <class Search>
void WithStepHook(StepHook& hook, Search&& search) {
  if (auto* counting = dynamic_cast<CountingHook*>(&hook))
    search(*counting);
  else
    search(hook);
}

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
  hook.Finish();
  runner.SearchEnded();
  runner.Redraw();
}

}  // namespace talvo

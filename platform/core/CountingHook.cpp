#include "CountingHook.h"

#include <algorithm>

namespace talvo {

bool CountingHook::CountSteps() {
  const int64_t n = steps_ - counted_;
  counted_ = steps_;
  if (n <= 0) return false;
  // Each step adds 1 to the counter; a step that brings it to the interval is a redraw step
  // and sets it back to 0.
  const int64_t first = std::max<int64_t>(1, int64_t(every_) - stepCounter_);
  if (n < first) {
    stepCounter_ += static_cast<int32_t>(n);
    return false;
  }
  redraws_ += 1 + (n - first) / every_;
  stepCounter_ = static_cast<int32_t>((n - first) % every_);
  return stepCounter_ == 0;
}

void CountingHook::Plan() {
  // An interval below 1 makes every step a redraw step, as 1 does.
  every_ = std::max<int32_t>(interval_, 1);
  int64_t count = std::max<int64_t>(turnAt_ - steps_, 1);
  if (runner_.RedrawWanted())
    count = std::min<int64_t>(count, std::max<int64_t>(1, int64_t(every_) - stepCounter_));
  countdown_ = count;
}

void CountingHook::Recount() {
  CountSteps();
  Plan();
}

void CountingHook::Finish() {
  CountSteps();
  turnAt_ = 0;
  countdown_ = 1;
}

void CountingHook::CountdownEnded() {
  // A redraw made during the search is followed by the runner's turn at once (the window
  // paints what it captured there).
  bool redrawn = false;
  if (CountSteps() && runner_.RedrawWanted()) {
    runner_.Redraw();
    redrawn = true;
  }
  if (redrawn || steps_ >= turnAt_) {
    const int64_t next = std::max<int64_t>(runner_.Turn(), 1);
    turnAt_ = next > INT64_MAX - steps_ ? INT64_MAX : steps_ + next;
  }
  Plan();
}

}  // namespace talvo

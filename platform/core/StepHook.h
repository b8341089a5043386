#pragma once
// The search's only link to whoever runs it. A search calls Step() after every counted
// step, with the placement already on the board; the caller counts, redraws and pumps
// there. The stop flag is the window's own StopRequested, handed to the search by
// reference, so a STOP handled inside Step() is seen at once.

namespace talvo {

class StepHook {
public:
  virtual ~StepHook() = default;
  virtual void Step() = 0;
};

}  // namespace talvo

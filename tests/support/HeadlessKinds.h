#pragma once
// A puzzle kind run without any window, as the solve tool runs it: the kind's core read from
// a file through the shared reader, then Auto's steps driven by hand.

#include <memory>
#include <string>
#include <vector>

#include "PuzzleCore.h"

namespace talvo {

class HeadlessPuzzle {
public:
  explicit HeadlessPuzzle(std::unique_ptr<PuzzleCore> core) : core_(std::move(core)) {}

  // Reads the file; false with the detail line when rejected or when there is no file.
  bool Load(const std::string& path, std::string& detail) {
    const ReadOutcome outcome = LoadPuzzleFile(*core_, path);
    detail = ReadOutcomeDetail(outcome);
    return outcome == ReadOutcome::Loaded;
  }
  void Prepare() {
    core_->Restart();
    core_->PrepareSearch();
  }
  bool Redraw(bool& stopRequested) { return core_->Solved(stopRequested); }
  void Search(StepHook& hook, bool& stopRequested) { core_->Search(hook, stopRequested); }
  std::vector<std::string> BoardLines() const { return core_->BoardLines(); }
  PuzzleCore& Core() { return *core_; }

private:
  std::unique_ptr<PuzzleCore> core_;
};

template <class Core>
std::unique_ptr<HeadlessPuzzle> MakeHeadless() {
  return std::make_unique<HeadlessPuzzle>(std::make_unique<Core>());
}

}  // namespace talvo

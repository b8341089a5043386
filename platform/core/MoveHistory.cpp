#include "MoveHistory.h"

namespace talvo {

bool MoveHistory::Record(const State& before, const State& after, bool solvedBefore,
                         bool solvedAfter) {
  if (before.size() != after.size() || (!steps_.empty() && before.size() != stateSize_)) {
    Clear();
    return false;
  }
  if (before == after) return false;
  // A new move after undoing: the undone steps can no longer be made again.
  if (done_ < steps_.size()) {
    changes_.resize(steps_[done_].firstChange);
    steps_.resize(done_);
  }
  stateSize_ = before.size();
  steps_.push_back({static_cast<uint32_t>(changes_.size()), solvedBefore, solvedAfter});
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) changes_.push_back({static_cast<uint32_t>(i), before[i], after[i]});
  done_ = steps_.size();
  return true;
}

std::size_t MoveHistory::EndOf(std::size_t step) const {
  return step + 1 < steps_.size() ? steps_[step + 1].firstChange : changes_.size();
}

bool MoveHistory::Matches(const State& state, std::size_t step, bool afterSide) const {
  if (state.size() != stateSize_) return false;
  for (std::size_t i = steps_[step].firstChange; i < EndOf(step); ++i)
    if (state[changes_[i].offset] != (afterSide ? changes_[i].after : changes_[i].before))
      return false;
  return true;
}

bool MoveHistory::Undo(State& state, bool& solved) {
  if (!CanUndo()) return false;
  const std::size_t step = done_ - 1;
  if (!Matches(state, step, true)) {
    Clear();
    return false;
  }
  for (std::size_t i = steps_[step].firstChange; i < EndOf(step); ++i)
    state[changes_[i].offset] = changes_[i].before;
  solved = steps_[step].solvedBefore;
  done_ = step;
  return true;
}

bool MoveHistory::Redo(State& state, bool& solved, bool& completed) {
  if (!CanRedo()) return false;
  const std::size_t step = done_;
  if (!Matches(state, step, false)) {
    Clear();
    return false;
  }
  for (std::size_t i = steps_[step].firstChange; i < EndOf(step); ++i)
    state[changes_[i].offset] = changes_[i].after;
  solved = steps_[step].solvedAfter;
  completed = solved && !steps_[step].solvedBefore;
  done_ = step + 1;
  return true;
}

void MoveHistory::Clear() {
  steps_.clear();
  steps_.shrink_to_fit();
  changes_.clear();
  changes_.shrink_to_fit();
  done_ = 0;
  stateSize_ = 0;
}

std::size_t MoveHistory::MemoryBytes() const {
  return steps_.capacity() * sizeof(Step) + changes_.capacity() * sizeof(Change);
}

}  // namespace talvo

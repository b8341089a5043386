#pragma once
// The hand moves of one puzzle window, for Visszavonás and Újra. A window describes what
// moves change as a byte string of fixed length (its move state); a step keeps only the
// bytes that differ before and after the move, so a long session stays small: a move that
// changes one cell costs a few bytes, not a copy of the board.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talvo {

class MoveHistory {
public:
  using State = std::vector<uint8_t>;

  // A step from `before` to `after`, with the solved flag on either side. States of
  // different lengths (the board changed its shape) end the history instead; equal states
  // record nothing. Recording drops the steps that were undone. True when a step was kept.
  bool Record(const State& before, const State& after, bool solvedBefore, bool solvedAfter);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  std::size_t StepCount() const { return steps_.size(); }

  // Takes `state` back over the last step done and gives the solved flag before it. False,
  // with the history cleared and `state` untouched, when there is no step or `state` is not
  // what the step left (it was changed past the history).
  bool Undo(State& state, bool& solved);
  // Makes the last undone step again; `solved` is the flag after it, `completed` whether it
  // was the move that solved the board.
  bool Redo(State& state, bool& solved, bool& completed);

  void Clear();

  // The bytes the history holds on the heap.
  std::size_t MemoryBytes() const;

private:
  struct Change {
    uint32_t offset;
    uint8_t before;
    uint8_t after;
  };
  struct Step {
    uint32_t firstChange;  // into changes_; the step ends where the next begins
    bool solvedBefore;
    bool solvedAfter;
  };
  std::size_t EndOf(std::size_t step) const;
  // The history's own check that `state` is the one the step expects on its `after` side
  // (or `before` side when undone).
  bool Matches(const State& state, std::size_t step, bool afterSide) const;

  std::vector<Step> steps_;
  std::vector<Change> changes_;
  std::size_t done_ = 0;  // steps_[0 .. done_) are done, the rest undone
  std::size_t stateSize_ = 0;
};

}  // namespace talvo

#pragma once
// The search every kind's check shares: depth-first for at most two solutions, stopped by
// a flag another thread may raise. Included by the kinds' model files only.

#include <gecode/search.hh>

#include <memory>
#include <string>
#include <vector>

#include "CheckResult.h"

namespace talvo::check {

// Gecode asks this between nodes; raising the flag ends the search at the next one.
class FlagStop : public Gecode::Search::Stop {
public:
  explicit FlagStop(const StopFlag* flag) : flag_(flag) {}
  bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override {
    return flag_ != nullptr && flag_->load(std::memory_order_relaxed);
  }

private:
  const StopFlag* flag_;
};

// Up to `limit` solutions of `model` (which the search takes over), each as board lines.
// False when the flag stopped it.
template <class Model>
bool FindSolutions(Model* model, int limit, const StopFlag* flag,
                   std::vector<std::vector<std::string>>& found) {
  found.clear();
  std::unique_ptr<Model> root(model);
  if (root->status() == Gecode::SS_FAILED) return true;
  FlagStop stop(flag);
  Gecode::Search::Options options;
  options.threads = 1;  // the caller already runs this off the window's thread
  options.stop = &stop;
  Gecode::DFS<Model> engine(root.get(), options);
  while (static_cast<int>(found.size()) < limit) {
    std::unique_ptr<Model> s(engine.next());
    if (!s) break;
    found.push_back(s->BoardLines());
  }
  return !engine.stopped();
}

// The check on the puzzle's givens and, when the player has moved, again with the moves
// fixed. `make(withMoves)` builds a fresh model.
template <class Make>
CheckResult RunCheck(Make make, bool hasMoves, const StopFlag* flag) {
  CheckResult result;
  std::vector<std::vector<std::string>> found;
  if (!FindSolutions(make(false), 2, flag, found)) return result;
  result.solutions = static_cast<int>(found.size());
  if (!found.empty()) result.first = found[0];
  if (found.size() > 1) result.second = found[1];
  if (hasMoves) {
    result.hadMoves = true;
    if (!FindSolutions(make(true), 1, flag, found)) return result;
    result.movesLead = !found.empty();
    if (result.movesLead) result.withMoves = found[0];
  }
  result.completed = true;
  return result;
}

}  // namespace talvo::check

#pragma once
// The level probe every kind shares: propagation alone at each strength, then the engine's
// search for all solutions (at most two) for its statistics. Included by the kinds' level
// files only.

#include <gecode/search.hh>

#include <memory>

#include "CheckLevel.h"

namespace talvo::check {

// Gecode asks this between nodes; a raised flag ends the search at the next one.
class LevelStop : public Gecode::Search::Stop {
public:
  explicit LevelStop(const StopFlag* flag) : flag_(flag) {}
  bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override {
    return flag_ != nullptr && flag_->load(std::memory_order_relaxed);
  }
  // One engine, one thread: the caller already runs off the window's thread.
  Gecode::Search::Options Options() {
    Gecode::Search::Options options;
    options.threads = 1;
    options.stop = this;
    return options;
  }

private:
  const StopFlag* flag_;
};

// `make(strong)` builds a fresh model (false: plain propagation, true: the strongest) with
// its branching; the model answers Fixed() when propagation has fixed every variable.
template <class Model, class Make>
LevelProbe ProbeLevel(Make make, bool hasPlainStrength, const StopFlag* stop) {
  LevelProbe probe;
  std::unique_ptr<Model> strong(make(true));
  if (strong->status() == Gecode::SS_FAILED) {
    probe.completed = true;
    return probe;
  }
  if (strong->Fixed()) {
    probe.level = 2;
    if (hasPlainStrength) {
      std::unique_ptr<Model> plain(make(false));
      if (plain->status() != Gecode::SS_FAILED && plain->Fixed()) probe.level = 1;
    } else {
      probe.level = 1;
    }
  } else {
    probe.level = 3;
  }
  LevelStop flag(stop);
  Gecode::DFS<Model> engine(strong.get(), flag.Options());
  for (int found = 0; found < 2; ++found) {
    std::unique_ptr<Model> s(engine.next());
    if (!s) break;
  }
  if (engine.stopped()) return probe;
  probe.nodes = static_cast<int64_t>(engine.statistics().node);
  probe.failures = static_cast<int64_t>(engine.statistics().fail);
  probe.completed = true;
  return probe;
}

}  // namespace talvo::check

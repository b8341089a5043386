#pragma once
// The work of a check's searches, published as they go: the totals of nodes and failures
// over all of them, and the stop flag they poll. Free of the engine's headers, so a check
// with a solver of its own (the map's clauses) keeps the same totals without Gecode.

#include "CheckResult.h"

namespace talvo::check {

class WorkMeter {
public:
  explicit WorkMeter(const CheckControl& control) : control_(control) {}

  bool Stopped() const { return control_.Stopped(); }

  // Work counted by the model itself (propagation before any search, another engine).
  void Add(long long nodes, long long failures) {
    nodes_ += nodes;
    failures_ += failures;
    Publish(nodes_, failures_);
  }

  void Record(CheckResult& result) const {
    result.nodes = nodes_;
    result.failures = failures_;
  }

protected:
  void Publish(long long nodes, long long failures) const {
    if (!control_.progress) return;
    control_.progress->nodes.store(nodes, std::memory_order_relaxed);
    control_.progress->failures.store(failures, std::memory_order_relaxed);
  }

  CheckControl control_;
  long long nodes_ = 0;
  long long failures_ = 0;
};

}  // namespace talvo::check

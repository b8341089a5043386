#pragma once
// The search every kind's check shares: depth-first or restarted, for at most a given
// number of distinct solutions, stopped by a flag another thread may raise, its work
// published as it goes. Included by the kinds' model files only.

#include <gecode/int.hh>
#include <gecode/search.hh>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CheckMeter.h"
#include "CheckResult.h"

namespace talvo::check {

// Gecode asks this between nodes: it publishes the engine's work and ends the search at
// the next node once the flag is raised. One meter serves all searches of a check, so its
// totals run on across them.
class EngineMeter : public WorkMeter, public Gecode::Search::Stop {
public:
  explicit EngineMeter(const CheckControl& control) : WorkMeter(control) {}

  bool stop(const Gecode::Search::Statistics& s, const Gecode::Search::Options&) override {
    Publish(nodes_ + static_cast<long long>(s.node), failures_ + static_cast<long long>(s.fail));
    return control_.Stopped();
  }

  // An engine has ended: its work joins the totals.
  void EngineEnded(const Gecode::Search::Statistics& s) {
    Add(static_cast<long long>(s.node), static_cast<long long>(s.fail));
  }

  // The options every engine of a check runs with: one thread, since the caller already
  // runs off the window's thread, and this meter as its stop.
  Gecode::Search::Options Options() {
    Gecode::Search::Options options;
    options.threads = 1;
    options.stop = this;
    return options;
  }
};

// How a search explores. Restarts: Gecode's restart-based search over depth-first runs
// with a Luby cutoff of the given scale (in failures); the model must derive from
// RestartingModel, so that a restart never brings back a solution already returned.
struct Exploration {
  bool restarts = false;
  unsigned long lubyScale = 100;
};

// A model for the restarted search. After each solution the master space (the root every
// restart starts from) is made to differ from it in at least one variable.
class RestartingModel : public Gecode::Space {
public:
  RestartingModel() = default;
  RestartingModel(RestartingModel& other) : Gecode::Space(other) {}

  bool master(const Gecode::MetaInfo& mi) override {
    if (mi.type() == Gecode::MetaInfo::RESTART && mi.solution() > 0 && mi.last() != nullptr)
      ExcludeSolution(*mi.last());
    return Gecode::Space::master(mi);
  }

protected:
  // Post on this space: at least one variable differs from its value in `solution`.
  virtual void ExcludeSolution(const Gecode::Space& solution) = 0;
};

// The clause "x differs from the values of `values` somewhere", posted on `home`.
inline void PostDiffers(Gecode::Space& home, const Gecode::IntVarArray& x,
                        const Gecode::IntVarArray& values) {
  Gecode::BoolVarArgs differs;
  for (int i = 0; i < x.size(); ++i) {
    Gecode::BoolVar b(home, 0, 1);
    Gecode::rel(home, x[i], Gecode::IRT_NQ, values[i].val(), b);
    differs << b;
  }
  Gecode::rel(home, Gecode::BOT_OR, differs, 1);
}
inline void PostDiffers(Gecode::Space& home, const Gecode::BoolVarArray& x,
                        const Gecode::BoolVarArray& values) {
  Gecode::BoolVarArgs wasBlack, wasWhite;
  for (int i = 0; i < x.size(); ++i) (values[i].val() ? wasBlack : wasWhite) << x[i];
  // Some cell black before is white now, or some white one black.
  Gecode::clause(home, Gecode::BOT_OR, wasWhite, wasBlack, 1);
}

// Up to `limit` distinct solutions of `model` (which the search takes over), each as
// board lines. Two answers are the same solution when their lines are equal; a repeated
// one is never counted. False when the flag stopped it.
template <class Model>
bool FindSolutions(Model* model, int limit, EngineMeter& meter,
                   std::vector<std::vector<std::string>>& found, Exploration how = {}) {
  found.clear();
  std::unique_ptr<Model> root(model);
  if (root->status() == Gecode::SS_FAILED) {
    meter.Add(0, 1);
    return true;
  }
  Gecode::Search::Options options = meter.Options();
  auto collect = [&](auto& engine) {
    while (static_cast<int>(found.size()) < limit) {
      std::unique_ptr<Model> s(engine.next());
      if (!s) break;
      std::vector<std::string> lines = s->BoardLines();
      if (std::find(found.begin(), found.end(), lines) == found.end())
        found.push_back(std::move(lines));
    }
    meter.EngineEnded(engine.statistics());
    return !engine.stopped();
  };
  if (how.restarts) {
    if constexpr (std::is_base_of_v<RestartingModel, Model>) {
      options.cutoff = Gecode::Search::Cutoff::luby(how.lubyScale);  // the engine owns it
      Gecode::RBS<Model, Gecode::DFS> engine(root.get(), options);
      return collect(engine);
    }
  }
  Gecode::DFS<Model> engine(root.get(), options);
  return collect(engine);
}

// The check on the puzzle's givens and, when the player has moved, again with the moves
// fixed. `make(withMoves)` builds a fresh model.
template <class Make>
CheckResult RunCheck(Make make, bool hasMoves, const CheckControl& control,
                     Exploration how = {}) {
  CheckResult result;
  EngineMeter meter(control);
  std::vector<std::vector<std::string>> found;
  const bool done = [&] {
    if (!FindSolutions(make(false), 2, meter, found, how)) return false;
    result.solutions = static_cast<int>(found.size());
    if (!found.empty()) result.first = found[0];
    if (found.size() > 1) result.second = found[1];
    if (hasMoves) {
      result.hadMoves = true;
      if (!FindSolutions(make(true), 1, meter, found, how)) return false;
      result.movesLead = !found.empty();
      if (result.movesLead) result.withMoves = found[0];
    }
    return true;
  }();
  meter.Record(result);
  result.completed = done;
  return result;
}

}  // namespace talvo::check

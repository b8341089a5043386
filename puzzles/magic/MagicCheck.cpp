// The magic squares' check: one variable per cell, digits 1..N, all different (domain
// consistent) in every row, column and 3x3 region or diagonal, givens fixed.
//
// Gecode's restarted search (Luby cutoff, scale 100 failures) with the variable of the most
// failures per domain size (AFC), ties to the one in the most constraints, so answers
// repeat. (A random tie-break with a fixed seed would do as well, but Gecode 6.2 leaks the
// generator of a random tie-break, which the sanitizer build reports.)
// Measured (bench/README.md) on the samples and on 112 generated 9 x 9 boards of both kinds
// (0 to 24 givens, taken from a solution or drawn at random): with domain consistency both
// this and the plain depth-first search answer every one in a few milliseconds with under
// 100 nodes, so neither gets stuck on these; the restarts cost a fraction of a millisecond
// and keep a bad first choice from holding the search in one subtree on boards no sample
// has. A restart never brings a solution back: the root is made to differ from each one.
#include "MagicCheck.h"
#include "MagicRules.h"

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include "CheckSearch.h"

namespace talvo::check {

using namespace Gecode;

void PostMagicRules(Space& home, const IntVarArray& cells, const MagicInput& in, bool withEntries,
                    IntPropLevel strength) {
  const int n = in.size;
  Matrix<IntVarArgs> m(IntVarArgs(cells), n, n);
  for (int i = 0; i < n; ++i) {
    distinct(home, m.row(i), strength);
    distinct(home, m.col(i), strength);
  }
  if (in.diagonals) {
    IntVarArgs main, anti;
    for (int i = 0; i < n; ++i) {
      main << m(i, i);
      anti << m(n - 1 - i, i);
    }
    distinct(home, main, strength);
    distinct(home, anti, strength);
  } else {
    // A 9x9 board: the nine 3x3 regions.
    for (int br = 0; br < n; br += 3)
      for (int bc = 0; bc < n; bc += 3) distinct(home, m.slice(bc, bc + 3, br, br + 3), strength);
  }
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      int d = in.givens[r][c];
      if (d == 0 && withEntries) d = in.entries[r][c];
      // A digit above N cannot stand on the board: no completion exists.
      if (d != 0) rel(home, m(c - 1, r - 1), IRT_EQ, d);
    }
}

namespace {

class MagicModel : public RestartingModel {
public:
  MagicModel(const MagicInput& in, bool withEntries, MagicSearch search)
      : n_(in.size), cells_(*this, in.size * in.size, 1, in.size) {
    PostMagicRules(*this, cells_, in, withEntries, IPL_DOM);
    if (search == MagicSearch::DepthFirst) {
      branch(*this, cells_, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
    } else {
      branch(*this, cells_, tiebreak(INT_VAR_AFC_SIZE_MAX(0.99), INT_VAR_DEGREE_MAX()),
             INT_VAL_MIN());
    }
  }

  MagicModel(MagicModel& other) : RestartingModel(other), n_(other.n_) {
    cells_.update(*this, other.cells_);
  }
  Space* copy() override { return new MagicModel(*this); }

  std::vector<std::string> BoardLines() const {
    std::vector<std::string> lines;
    for (int r = 0; r < n_; ++r) {
      std::string line;
      for (int c = 0; c < n_; ++c) line += static_cast<char>('0' + cells_[r * n_ + c].val());
      lines.push_back(line);
    }
    return lines;
  }

protected:
  void ExcludeSolution(const Space& solution) override {
    PostDiffers(*this, cells_, static_cast<const MagicModel&>(solution).cells_);
  }

private:
  int n_;
  IntVarArray cells_;
};

}  // namespace

bool HasEntries(const MagicInput& input) {
  for (int r = 1; r <= input.size; ++r)
    for (int c = 1; c <= input.size; ++c)
      if (input.entries[r][c] != 0) return true;
  return false;
}

CheckResult CheckMagic(const MagicInput& input, const CheckControl& control) {
  return CheckMagic(input, control, MagicSearch::Restarts);
}

CheckResult CheckMagic(const MagicInput& input, const CheckControl& control, MagicSearch search) {
  if (input.size < 1 || input.size > 9 || (!input.diagonals && input.size != 9)) {
    CheckResult none;
    none.completed = true;
    return none;
  }
  const Exploration how{search == MagicSearch::Restarts, 100};
  return RunCheck([&](bool withEntries) { return new MagicModel(input, withEntries, search); },
                  HasEntries(input), control, how);
}

}  // namespace talvo::check

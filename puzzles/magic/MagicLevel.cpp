// The level of a magic square: its givens under all-different by value, then
// domain-consistent all-different, then search.

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include "LevelSearch.h"
#include "MagicCheck.h"

namespace talvo::check {

namespace {

using namespace Gecode;

class MagicLevelModel : public Space {
public:
  MagicLevelModel(const MagicInput& in, IntPropLevel strength)
      : n_(in.size), cells_(*this, in.size * in.size, 1, in.size) {
    Matrix<IntVarArray> m(cells_, n_, n_);
    for (int i = 0; i < n_; ++i) {
      distinct(*this, m.row(i), strength);
      distinct(*this, m.col(i), strength);
    }
    if (in.diagonals) {
      IntVarArgs main, anti;
      for (int i = 0; i < n_; ++i) {
        main << m(i, i);
        anti << m(n_ - 1 - i, i);
      }
      distinct(*this, main, strength);
      distinct(*this, anti, strength);
    } else {
      for (int br = 0; br < n_; br += 3)
        for (int bc = 0; bc < n_; bc += 3)
          distinct(*this, m.slice(bc, bc + 3, br, br + 3), strength);
    }
    for (int r = 1; r <= n_; ++r)
      for (int c = 1; c <= n_; ++c)
        if (const int d = in.givens[r][c]; d != 0) rel(*this, m(c - 1, r - 1), IRT_EQ, d);
    branch(*this, cells_, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
  }
  MagicLevelModel(MagicLevelModel& other) : Space(other), n_(other.n_) {
    cells_.update(*this, other.cells_);
  }
  Space* copy() override { return new MagicLevelModel(*this); }
  bool Fixed() const { return cells_.assigned(); }

private:
  int n_;
  IntVarArray cells_;
};

}  // namespace

LevelProbe LevelMagic(const MagicInput& input, const StopFlag* stop) {
  if (input.size < 1 || input.size > 9 || (!input.diagonals && input.size != 9)) {
    LevelProbe none;
    none.completed = true;
    return none;
  }
  return ProbeLevel<MagicLevelModel>(
      [&](bool strong) { return new MagicLevelModel(input, strong ? IPL_DOM : IPL_VAL); }, true,
      stop);
}

bool MagicPropagationSolves(const MagicInput& input, int level) {
  return PropagationFixes(new MagicLevelModel(input, level <= 1 ? IPL_VAL : IPL_DOM));
}

}  // namespace talvo::check

// The level of a magic square: its givens under all-different by value, then
// domain-consistent all-different, then search.

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include "LevelSearch.h"
#include "MagicCheck.h"
#include "MagicRules.h"

namespace talvo::check {

namespace {

using namespace Gecode;

class MagicLevelModel : public Space {
public:
  MagicLevelModel(const MagicInput& in, IntPropLevel strength)
      : cells_(*this, in.size * in.size, 1, in.size) {
    PostMagicRules(*this, cells_, in, false, strength);
    branch(*this, cells_, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
  }
  MagicLevelModel(MagicLevelModel& other) : Space(other) {
    cells_.update(*this, other.cells_);
  }
  Space* copy() override { return new MagicLevelModel(*this); }
  bool Fixed() const { return cells_.assigned(); }

private:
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

}  // namespace talvo::check

#include "LegacyCheck.h"

#include <algorithm>

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include "CheckSearch.h"

namespace bench {

namespace {

using namespace Gecode;
using namespace talvo::check;

class MagicModel : public Space {
public:
  MagicModel(const MagicInput& in, bool withEntries)
      : n_(in.size), cells_(*this, in.size * in.size, 1, in.size) {
    Matrix<IntVarArray> m(cells_, n_, n_);
    for (int i = 0; i < n_; ++i) {
      distinct(*this, m.row(i), IPL_DOM);
      distinct(*this, m.col(i), IPL_DOM);
    }
    if (in.diagonals) {
      IntVarArgs main, anti;
      for (int i = 0; i < n_; ++i) {
        main << m(i, i);
        anti << m(n_ - 1 - i, i);
      }
      distinct(*this, main, IPL_DOM);
      distinct(*this, anti, IPL_DOM);
    } else {
      for (int br = 0; br < n_; br += 3)
        for (int bc = 0; bc < n_; bc += 3) distinct(*this, m.slice(bc, bc + 3, br, br + 3), IPL_DOM);
    }
    for (int r = 1; r <= n_; ++r)
      for (int c = 1; c <= n_; ++c) {
        int d = in.givens[r][c];
        if (d == 0 && withEntries) d = in.entries[r][c];
        if (d != 0) rel(*this, m(c - 1, r - 1), IRT_EQ, d);
      }
    branch(*this, cells_, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
  }
  MagicModel(MagicModel& other) : Space(other), n_(other.n_) { cells_.update(*this, other.cells_); }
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

private:
  int n_;
  IntVarArray cells_;
};

class MapModel : public Space {
public:
  MapModel(const MapInput& in, bool withMoves) : input_(&in), colours_(*this, in.areaCount, 1, 4) {
    for (const auto& [a, b] : in.touching)
      if (a != b) rel(*this, colours_[a], IRT_NQ, colours_[b]);
    for (int a = 0; a < in.areaCount; ++a) {
      int c = in.given[a];
      if (c == 0 && withMoves) c = in.moves[a];
      if (c != 0) rel(*this, colours_[a], IRT_EQ, c);
    }
    branch(*this, colours_, tiebreak(INT_VAR_SIZE_MIN(), INT_VAR_DEGREE_MAX()), INT_VAL_MIN());
  }
  MapModel(MapModel& other) : Space(other), input_(other.input_) {
    colours_.update(*this, other.colours_);
  }
  Space* copy() override { return new MapModel(*this); }
  std::vector<std::string> BoardLines() const {
    std::vector<std::string> lines;
    const int cols = std::max(1, input_->cols);
    for (std::size_t k = 0; k < input_->cellArea.size(); ++k) {
      if (k % cols == 0) lines.emplace_back();
      lines.back() += static_cast<char>('0' + colours_[input_->cellArea[k]].val());
    }
    return lines;
  }

private:
  const MapInput* input_;
  IntVarArray colours_;
};

}  // namespace

CheckResult CheckMagicDepthFirst(const MagicInput& input, const CheckControl& control) {
  if (input.size < 1 || input.size > 9 || (!input.diagonals && input.size != 9)) {
    CheckResult none;
    none.completed = true;
    return none;
  }
  return RunCheck([&](bool withEntries) { return new MagicModel(input, withEntries); },
                  HasEntries(input), control);
}

CheckResult CheckMapDepthFirst(const MapInput& input, const CheckControl& control) {
  const bool hasMoves = std::any_of(input.moves.begin(), input.moves.end(),
                                    [](int c) { return c != 0; });
  return RunCheck([&](bool withMoves) { return new MapModel(input, withMoves); }, hasMoves,
                  control);
}

}  // namespace bench

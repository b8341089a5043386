#include "LegacyCheck.h"

#include <algorithm>

#include <gecode/int.hh>

#include "CheckSearch.h"

namespace bench {

namespace {

using namespace Gecode;
using namespace talvo::check;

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

CheckResult CheckMapDepthFirst(const MapInput& input, const CheckControl& control) {
  const bool hasMoves = std::any_of(input.moves.begin(), input.moves.end(),
                                    [](int c) { return c != 0; });
  return RunCheck([&](bool withMoves) { return new MapModel(input, withMoves); }, hasMoves,
                  control);
}

}  // namespace bench

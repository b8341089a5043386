#include "LegacyPictureCheck.h"

#include <algorithm>

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include "CheckSearch.h"

namespace bench {

namespace {

using namespace Gecode;
using namespace talvo::check;

// White cells, then each group of black cells separated by at least one white.
DFA LineAutomaton(const std::vector<int>& clue) {
  REG white(0), black(1);
  REG r = *white;
  bool firstGroup = true;
  for (int n : clue) {
    if (n <= 0) continue;
    if (!firstGroup) r = r + +white;
    r = r + black(n, n);
    firstGroup = false;
  }
  r = r + *white;
  return DFA(r);
}

class PictureModel : public Space {
public:
  PictureModel(const PictureInput& in, bool withMarks)
      : rows_(in.rows), cols_(in.cols), cells_(*this, in.rows * in.cols, 0, 1) {
    Matrix<BoolVarArray> m(cells_, cols_, rows_);
    for (int r = 0; r < rows_; ++r) extensional(*this, m.row(r), LineAutomaton(in.rowClues[r]));
    for (int c = 0; c < cols_; ++c) extensional(*this, m.col(c), LineAutomaton(in.colClues[c]));
    if (withMarks)
      for (int k = 0; k < rows_ * cols_ && k < static_cast<int>(in.marks.size()); ++k)
        if (in.marks[k] != 0) rel(*this, cells_[k], IRT_EQ, in.marks[k] > 0 ? 1 : 0);
    branch(*this, cells_, BOOL_VAR_AFC_MAX(), BOOL_VAL_MAX());
  }

  PictureModel(PictureModel& other) : Space(other), rows_(other.rows_), cols_(other.cols_) {
    cells_.update(*this, other.cells_);
  }
  Space* copy() override { return new PictureModel(*this); }

  std::vector<std::string> BoardLines() const {
    std::vector<std::string> lines;
    for (int r = 0; r < rows_; ++r) {
      std::string line;
      for (int c = 0; c < cols_; ++c) line += cells_[r * cols_ + c].val() ? '#' : '.';
      lines.push_back(line);
    }
    return lines;
  }

private:
  int rows_, cols_;
  BoolVarArray cells_;
};

}  // namespace

CheckResult CheckPictureGecode(const PictureInput& input, const CheckControl& control) {
  if (input.rows < 1 || input.cols < 1 || static_cast<int>(input.rowClues.size()) != input.rows ||
      static_cast<int>(input.colClues.size()) != input.cols) {
    CheckResult none;
    none.completed = true;
    return none;
  }
  const bool hasMarks = std::any_of(input.marks.begin(), input.marks.end(),
                                    [](int8_t v) { return v != 0; });
  return RunCheck([&](bool withMarks) { return new PictureModel(input, withMarks); }, hasMarks,
                  control);
}

}  // namespace bench
